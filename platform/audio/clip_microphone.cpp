/*
 * Plays a clip in place of a recording device, and makes sine tones. Start() notes the time, and
 * Read() gives out as many samples as the clock says have been heard since.
 */
#include "platform/audio/clip_microphone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pelmix {

ClipMicrophone::ClipMicrophone(const Clock& clock, const AudioClip& clip)
    : _clock(clock), _samples(Resample(ToMono(clip), SampleRate).Samples) {}

bool ClipMicrophone::Start(CaptureSource) {
    _startedAt = _clock.Now();
    _read = 0;
    return _running = IsPresent();
}

size_t ClipMicrophone::Read(std::span<float> samples) {
    if (!_running) return 0;
    // Counted from the start, so rounding does not add up. At 16000 Hz, 10 ms would be 160
    // samples; a reader that takes 100 finds the other 60 next time.
    const auto heard = static_cast<size_t>((_clock.Now() - _startedAt) / 1us * SampleRate / 1'000'000);
    const size_t count = std::min(samples.size(), heard - _read);
    // Only the index wraps: _read itself counts on, since it is compared with heard.
    for (float& sample : samples.first(count)) sample = _samples[_read++ % _samples.size()];
    return count;
}

AudioClip MakeTone(double hertz, double seconds, float amplitude, int sampleRate) {
    AudioClip tone{sampleRate, 1, std::vector<float>(std::llround(seconds * sampleRate))};
    const double step = 2 * std::numbers::pi * hertz / sampleRate;
    for (size_t i = 0; i < tone.Samples.size(); ++i)
        tone.Samples[i] = amplitude * static_cast<float>(std::sin(step * i));
    return tone;
}

}  // namespace pelmix
