/*
 * Adds the strokes of a score into one clip, where overlapping ones sum. A stroke is either a sine
 * with two overtones or smoothed noise, under the same envelope.
 */
#include "platform/audio/synthesiser.h"

#include <cmath>
#include <numbers>

#include "platform/async/random.h"
#include "platform/audio/mixer.h"

namespace pelmix {
namespace {

void AddStroke(std::vector<float>& samples, const Stroke& stroke, Random& random) {
    constexpr double AttackSeconds = 0.003;
    constexpr double Rate = Mixer::SampleRate;
    const auto first = static_cast<size_t>(stroke.Start * Rate);
    const auto count = static_cast<size_t>(stroke.Length * Rate);
    // Only ever lengthens the clip, so a short stroke leaves the tail of an earlier one alone.
    samples.resize(std::max(samples.size(), first + count));

    const double radiansPerSample = 2 * std::numbers::pi * stroke.Hertz / Rate;
    // The share of the way that the noise moves towards a new random value per sample: about 0.056
    // for 440 Hz at 48 kHz. Higher pitches follow faster and sound brighter.
    const double lowPass = 1 - std::exp(-radiansPerSample);
    double noise = 0;
    for (size_t i = 0; i < count; ++i) {
        const double left = 1 - static_cast<double>(i) / count;
        // A short linear rise avoids a click at the start. The cubic fall is down to an eighth
        // halfway through.
        const double envelope = std::min(1.0, i / (AttackSeconds * Rate)) * left * left * left;
        const double phase = radiansPerSample * i;
        noise += lowPass * (random.NextDouble(-1, 1) - noise);
        // The overtones of a struck string fade sooner than its fundamental.
        const double wave =
            stroke.Kind == Timbre::Rustle
                ? noise
                : std::sin(phase) + left * left * (0.35 * std::sin(2 * phase) + 0.15 * std::sin(3 * phase));
        samples[first + i] += static_cast<float>(stroke.Level * envelope * wave);
    }
}

}  // namespace

ClipPtr Synthesise(const std::vector<Stroke>& score) {
    AudioClip clip{.SampleRate = Mixer::SampleRate};
    Random noise(score.size());
    for (const Stroke& stroke : score) AddStroke(clip.Samples, stroke, noise);
    return ShareClip(std::move(clip));
}

}  // namespace pelmix
