// Adds up everything that sounds. Its clock is the frames it has rendered, so what is scheduled is sample-exact.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>

#include "platform/audio/audio_clip.h"

namespace pelmix {

// Something that sounds for as long as its owner keeps it.
class MixerInput {
public:
    virtual ~MixerInput() = default;

    // On the sink's thread: adds to the interleaved stereo block, which begins at that frame of the mixer's clock.
    virtual void MixInto(std::span<float> stereo, int64_t firstFrame) = 0;
};

class ClipVoice;

// Any thread may call it; one sink renders it.
class Mixer {
public:
    static constexpr int SampleRate = 48000;
    static constexpr int Channels = 2;

    // The loudest that the sum comes out, 1 dB under full scale: louder moments are turned down to it, never cut.
    static constexpr float Ceiling = 0.891f;
    // How long the gain takes to come most of the way back after it was turned down, in seconds.
    static constexpr double Release = 0.15;

    void Add(const std::shared_ptr<MixerInput>& input);
    // Plays a clip to its end, with nothing to hold on to.
    void PlayOnce(ClipPtr clip, float volume = 1);

    // Overwrites the interleaved stereo block with the next frames.
    void Render(std::span<float> stereo);

    int64_t RenderedFrames() const { return _frames; }
    // The audio clock, in seconds.
    double Now() const { return static_cast<double>(_frames) / SampleRate; }

private:
    // Turns the block down where it would pass the ceiling: at once to what keeps each frame within it, then back up
    // over the release, both channels alike, so that a loud sum keeps its shape and no sample clips.
    void Limit(std::span<float> stereo);

    std::mutex _mutex;
    float _gain = 1;
    std::vector<std::weak_ptr<MixerInput>> _inputs;
    std::vector<std::shared_ptr<ClipVoice>> _oneShots;
    std::atomic<int64_t> _frames = 0;
};

}  // namespace pelmix
