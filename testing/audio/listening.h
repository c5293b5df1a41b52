// Judging rendered sound.
#pragma once

#include <complex>
#include <numbers>
#include <span>

namespace pelmix {

// The amplitude of one frequency in the first channel of interleaved samples at 48 kHz.
inline double ToneStrength(std::span<const float> samples, double hertz, size_t channels = 1) {
    const size_t frames = samples.size() / channels;
    const std::complex<double> step = std::polar(1.0, 2 * std::numbers::pi * hertz / 48000);
    std::complex<double> sum, phase = 1;
    for (size_t i = 0; i < frames; ++i, phase *= step) sum += phase * double{samples[i * channels]};
    return frames == 0 ? 0 : 2 * std::abs(sum) / static_cast<double>(frames);
}

}  // namespace pelmix
