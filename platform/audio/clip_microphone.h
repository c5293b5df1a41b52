// A microphone that hears one clip, over and over, at the pace of a clock: for machines without a sound device.
#pragma once

#include "platform/async/clock.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/microphone.h"

namespace pelmix {

class ClipMicrophone final : public Microphone {
public:
    // With an empty clip there is no microphone. DecodeSoundFile() makes a clip of a file.
    ClipMicrophone(const Clock& clock, const AudioClip& clip);

    bool IsPresent() const override { return !_samples.empty(); }
    bool Start(CaptureSource source = CaptureSource::Microphone) override;
    void Stop() override { _running = false; }
    size_t Read(std::span<float> samples) override;

private:
    const Clock& _clock;
    std::vector<float> _samples;
    bool _running = false;
    Duration _startedAt{};
    size_t _read = 0;
};

// A sine wave, for trying out a sound path.
AudioClip MakeTone(double hertz, double seconds, float amplitude = 0.5f, int sampleRate = Microphone::SampleRate);

}  // namespace pelmix
