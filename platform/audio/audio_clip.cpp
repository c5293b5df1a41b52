/*
 * Converts clips to another sample rate or to one channel, leaving the original untouched.
 * Resampling feeds the whole clip and then a little silence through one Speex resampler, into a
 * buffer sized beforehand.
 */
#include "platform/audio/audio_clip.h"

#include <speex/speex_resampler.h>

#include <numeric>

#include "platform/log/log_helper.h"

namespace pelmix {

AudioClip Resample(const AudioClip& clip, int sampleRate) {
    if (clip.SampleRate == sampleRate) return clip;
    const std::unique_ptr<SpeexResamplerState, decltype(&speex_resampler_destroy)> resampler(
        speex_resampler_init(clip.Channels, clip.SampleRate, sampleRate, SPEEX_RESAMPLER_QUALITY_DESKTOP, nullptr),
        speex_resampler_destroy);
    if (!resampler) throw Error(fmt::format("Cannot resample from {} Hz", clip.SampleRate));
    // Must precede the first samples: it drops the filter's leading delay from the output.
    speex_resampler_skip_zeros(resampler.get());

    // Rounded down: 1000 frames from 44100 Hz to 48000 Hz make 1088.
    const size_t frames = clip.Frames() * sampleRate / clip.SampleRate;
    AudioClip result{sampleRate, clip.Channels, std::vector<float>(frames * clip.Channels)};
    size_t written = 0;
    const auto feed = [&](const std::vector<float>& samples) {
        // Both counts are per channel, and the call replaces them with what it read and wrote.
        // Capping given at the room left protects the buffer; frames not filled stay silent.
        auto taken = static_cast<spx_uint32_t>(samples.size() / clip.Channels);
        auto given = static_cast<spx_uint32_t>(frames - written);
        speex_resampler_process_interleaved_float(resampler.get(), samples.data(), &taken,
                                                  result.Samples.data() + written * clip.Channels, &given);
        written += given;
    };
    feed(clip.Samples);
    // Silence pushes the end out of the filter.
    feed(std::vector<float>(speex_resampler_get_input_latency(resampler.get()) * clip.Channels));
    return result;
}

AudioClip ToMono(const AudioClip& clip) {
    AudioClip mono{clip.SampleRate, 1, std::vector<float>(clip.Frames())};
    const float* frame = clip.Samples.data();
    for (float& sample : mono.Samples) {
        sample = std::accumulate(frame, frame + clip.Channels, 0.0f) / static_cast<float>(clip.Channels);
        frame += clip.Channels;
    }
    return mono;
}

}  // namespace pelmix
