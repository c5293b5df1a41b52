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

    void Add(const std::shared_ptr<MixerInput>& input);
    // Plays a clip to its end, with nothing to hold on to.
    void PlayOnce(ClipPtr clip, float volume = 1);

    // Overwrites the interleaved stereo block with the next frames.
    void Render(std::span<float> stereo);

    int64_t RenderedFrames() const { return _frames; }
    // The audio clock, in seconds.
    double Now() const { return static_cast<double>(_frames) / SampleRate; }

private:
    std::mutex _mutex;
    std::vector<std::weak_ptr<MixerInput>> _inputs;
    std::vector<std::shared_ptr<ClipVoice>> _oneShots;
    std::atomic<int64_t> _frames = 0;
};

}  // namespace pelmix
