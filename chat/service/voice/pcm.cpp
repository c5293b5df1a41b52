/*
 * Samples are interleaved by channel, so a frame is one sample of each. Rates, channel counts or
 * slice counts that make no sense are answered with 0, an empty list or the input itself rather
 * than an error. FitVoiceSamples shrinks a clip through ResampleLinear, and Loudest gives the
 * level by which those of SliceLevels can be scaled.
 */
#include "chat/service/voice/pcm.h"

#include "chat/service/voice/wav_voice_codec.h"

#include <algorithm>
#include <cmath>

namespace pelmix::chat {
namespace {

constexpr float FullScale = 32767.0f;
constexpr int LowestVoiceRate = 8000;

}  // namespace

std::vector<std::int16_t> FloatToShort(std::span<const float> samples) {
    std::vector<std::int16_t> converted(samples.size());
    std::ranges::transform(samples, converted.begin(), [](float sample) {
        // NaN would pass through clamp, and casting it to an integer is undefined. The scale is
        // symmetric, so -1 gives -32767; the cast drops the fraction, so 0.5 gives 16383.
        return static_cast<std::int16_t>(std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f) * FullScale);
    });
    return converted;
}

float ShortToFloat(std::int16_t sample) {
    return static_cast<float>(sample) / FullScale;
}

int DurationMsOf(std::size_t sampleCount, int sampleRate, int channels) {
    if (sampleRate < 1 || channels < 1) return 0;
    // Widened before the multiplication, which could overflow an int. 48001 stereo samples at 48
    // kHz are 24000 whole frames, so 500 ms.
    return static_cast<int>(static_cast<std::int64_t>(sampleCount) / channels * 1000 / sampleRate);
}

std::vector<float> ResampleLinear(std::span<const float> samples, int channels, int srcRate, int dstRate) {
    const std::int64_t inFrames = channels < 1 ? 0 : std::ssize(samples) / channels;
    const std::int64_t outFrames = srcRate < 1 ? 0 : inFrames * dstRate / srcRate;
    if (outFrames <= 0 || srcRate == dstRate) return {samples.begin(), samples.end()};

    std::vector<float> resampled(static_cast<std::size_t>(outFrames * channels));
    const double ratio = static_cast<double>(inFrames) / static_cast<double>(outFrames);
    for (std::int64_t frame = 0; frame < outFrames; ++frame) {
        const double position = static_cast<double>(frame) * ratio;
        const auto before = static_cast<std::int64_t>(position);
        // The last frame has no successor and is held. Four frames doubled to eight have a ratio
        // of 0.5: output frame 3 lies at 1.5, halfway between 1 and 2, while frame 7 lies at 3.5
        // and takes input frame 3 alone.
        const std::int64_t after = std::min(before + 1, inFrames - 1);
        const auto fraction = static_cast<float>(position - static_cast<double>(before));
        for (int channel = 0; channel < channels; ++channel) {
            const float from = samples[before * channels + channel];
            const float to = samples[after * channels + channel];
            resampled[frame * channels + channel] = from + (to - from) * fraction;
        }
    }
    return resampled;
}

AudioClip FitVoiceSamples(AudioClip clip, std::int64_t maxRawBytes) {
    const std::int64_t sampleBytes = std::ssize(clip.Samples) * 2;
    const std::int64_t room = maxRawBytes - WavVoiceCodec::HeaderSize;
    if (sampleBytes == 0 || clip.Channels < 1 || sampleBytes <= room) return clip;
    const double share = static_cast<double>(room) / static_cast<double>(sampleBytes);
    // The lowest rate wins over the budget, so the result can still be larger than asked.
    const int rate = std::max(LowestVoiceRate, static_cast<int>(share * clip.SampleRate));
    if (rate >= clip.SampleRate) return clip;
    return {rate, clip.Channels, ResampleLinear(clip.Samples, clip.Channels, clip.SampleRate, rate)};
}

std::vector<float> SliceLevels(std::span<const float> samples, int slices) {
    if (samples.empty() || slices < 1) return {};
    std::vector<float> levels(static_cast<std::size_t>(slices));
    // Rounded down, so a remainder is left out: 99 samples in 40 slices take 2 each, and the last
    // 19 count nowhere. With fewer samples than slices, the later levels stay 0.
    const std::size_t length = std::max<std::size_t>(1, samples.size() / levels.size());
    for (std::size_t i = 0; i < levels.size() && i * length < samples.size(); ++i) {
        double squares = 0;
        for (const double sample : samples.subspan(i * length, length)) squares += sample * sample;
        levels[i] = std::sqrt(static_cast<float>(squares / static_cast<double>(length)));
    }
    return levels;
}

float Loudest(std::span<const float> levels) {
    float loudest = 0.0001f;
    for (const float level : levels) loudest = std::max(loudest, level);
    return loudest;
}

}  // namespace pelmix::chat
