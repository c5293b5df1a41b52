// Judging rendered sound.
#pragma once

#include <algorithm>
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

// The strongest that the tone sounds in any tenth of a second of one channel's samples at 48 kHz, taken a hundredth of
// a second apart: a beep is whole for little longer than a tenth, so that coarser steps may find no tenth that lies
// wholly within it.
inline double StrongestTenth(std::span<const float> samples, double hertz) {
    constexpr size_t Tenth = 48000 / 10;
    double strongest = 0;
    for (size_t at = 0; at + Tenth <= samples.size(); at += Tenth / 10) {
        strongest = std::max(strongest, ToneStrength(samples.subspan(at, Tenth), hertz));
    }
    return strongest;
}

}  // namespace pelmix
