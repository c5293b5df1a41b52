// Plain sample arithmetic that the voice codecs, the recorder and the player share.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace pelmix::chat {

std::vector<std::int16_t> FloatToShort(std::span<const float> samples);
float ShortToFloat(std::int16_t sample);

// The length in whole milliseconds; 0 without a valid rate and channel count.
int DurationMsOf(std::size_t sampleCount, int sampleRate, int channels);

// Gives the input back as it is when there is nothing to do or the rates make no sense.
std::vector<float> ResampleLinear(std::span<const float> samples, int channels, int srcRate, int dstRate);

// Lowers the rate, though not below 8 kHz, until a 16-bit WAV of the samples fits the budget.
AudioClip FitVoiceSamples(AudioClip clip, std::int64_t maxRawBytes);

// The loudness (root mean square) of each of `slices` equal runs of the samples.
std::vector<float> SliceLevels(std::span<const float> samples, int slices);
// The greatest level, but never 0, so that it can be divided by.
float Loudest(std::span<const float> levels);

}  // namespace pelmix::chat
