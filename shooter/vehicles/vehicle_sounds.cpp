#include "shooter/vehicles/vehicle_sounds.h"

#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/async/random.h"
#include "platform/audio/mixer.h"

namespace pelmix::shooter {

namespace {

constexpr double Rate = Mixer::SampleRate;
constexpr double TwoPi = 6.283185307179586;

struct Partial {
    // Whole hertz over a loop of whole seconds, so the loop's end meets its start.
    double Hertz;
    double Level;
};

// An engine's loops peak this high: a car's at its wheel sounds well under a gun fired beside it (whose shots peak near
// full scale), and a row of them parked round a player leaves the mix its headroom.
constexpr float EnginePeak = 0.28f;
// A tank's engine idles deeper than a car's and only a little louder than a car idling at the wheel (a fifth of its
// loop), so that its cannon, and the shots round it, stand well over it in its own seat; under way its loops rise
// to a car's.
constexpr float TankIdlePeak = 0.1f;
constexpr float TankMovingPeak = 0.24f;
// The guns' loops peak as the other shots do.
constexpr float GunPeak = 0.8f;

// A loop of partials, its loudness beating at `beat` hertz by `depth`, with a little low noise under it, peaking at
// `top`.
ClipPtr Loop(double seconds, const std::vector<Partial>& partials, double beat, double depth, double noise,
             uint64_t seed, float top) {
    std::vector<float> samples(static_cast<size_t>(seconds * Rate));
    Random random(seed);
    double low = 0;
    const double smoothing = 1 - std::exp(-TwoPi * 400 / Rate);
    for (size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        double value = 0;
        for (const Partial& partial : partials) value += std::sin(TwoPi * partial.Hertz * t) * partial.Level;
        low += (random.NextDouble(-1, 1) - low) * smoothing;
        value += low * noise;
        value *= 1 - depth * 0.5 * (1 - std::cos(TwoPi * beat * t));
        samples[i] = static_cast<float>(value);
    }
    float peak = 0;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    if (peak > 0) {
        for (float& sample : samples) sample *= top / peak;
    }
    return ShareClip(AudioClip{.SampleRate = Mixer::SampleRate, .Channels = 1, .Samples = std::move(samples)});
}

// A struck sound: noise through a low-pass of that corner and a falling tone, each dying away.
ClipPtr Strike(double seconds, double corner, double noiseDecay, double hertz, double endHertz, double toneDecay,
               uint64_t seed) {
    std::vector<float> samples(static_cast<size_t>(seconds * Rate));
    Random random(seed);
    double low = 0, lower = 0, phase = 0;
    const double smoothing = 1 - std::exp(-TwoPi * corner / Rate);
    for (size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        low += (random.NextDouble(-1, 1) - low) * smoothing;
        lower += (low - lower) * smoothing;
        phase += TwoPi * (hertz + (endHertz - hertz) * t / seconds) / Rate;
        const double attack = std::min(1.0, t / 0.002);
        samples[i] = static_cast<float>(
            attack * (lower * std::exp(-t / noiseDecay) * 3 + std::sin(phase) * 0.6 * std::exp(-t / toneDecay)));
    }
    float peak = 0;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    if (peak > 0) {
        for (float& sample : samples) sample *= 0.9f / peak;
    }
    return ShareClip(AudioClip{.SampleRate = Mixer::SampleRate, .Channels = 1, .Samples = std::move(samples)});
}

ClipPtr Make(std::string_view name) {
    if (name == "engine idle") return Loop(1, {{45, 1}, {90, 0.5}, {135, 0.25}}, 15, 0.3, 0.2, 41, EnginePeak);
    if (name == "engine moving") {
        return Loop(1, {{60, 1}, {120, 0.6}, {180, 0.35}, {240, 0.15}}, 30, 0.2, 0.3, 42, EnginePeak);
    }
    // The tank's four: its diesel's low rumble idling and pulling, and the same an octave up at high revs, with the
    // tracks' clatter in the noise.
    if (name == "tank low decel") return Loop(1, {{30, 1}, {60, 0.45}, {90, 0.2}}, 10, 0.25, 0.35, 54, TankIdlePeak);
    if (name == "tank low accel") {
        return Loop(1, {{34, 1}, {68, 0.55}, {102, 0.3}, {136, 0.12}}, 17, 0.2, 0.45, 55, TankMovingPeak);
    }
    if (name == "tank high decel") return Loop(1, {{60, 1}, {120, 0.4}, {180, 0.2}}, 20, 0.25, 0.35, 56, TankIdlePeak);
    if (name == "tank high accel") {
        return Loop(1, {{68, 1}, {136, 0.55}, {204, 0.3}, {272, 0.12}}, 34, 0.2, 0.45, 57, TankMovingPeak);
    }
    if (name == "rotor") return Loop(1, {{22, 0.6}, {44, 0.3}}, 6, 0.85, 1, 43, EnginePeak);
    if (name == "crash") return Strike(0.9, 900, 0.18, 70, 35, 0.25, 44);
    if (name == "blade strike") return Strike(0.35, 5000, 0.05, 1400, 900, 0.08, 45);
    if (name == "heli gun") return Loop(1, {{55, 1}, {110, 0.5}, {220, 0.2}}, 16, 0.9, 0.8, 49, GunPeak);
    // The hot barrel's hiss, falling as it gives up.
    if (name == "gun overheat") return Strike(0.9, 7000, 0.35, 900, 380, 0.2, 50);
    if (name == "turret shot") return Strike(0.3, 4000, 0.04, 140, 70, 0.04, 46);
    if (name == "cannon") return Strike(1.6, 600, 0.35, 50, 25, 0.5, 47);
    // A shot on the body's plates: a short ping of noise and a ringing tone, three of them a little apart.
    if (name == "bullet hit 1") return Strike(0.28, 6000, 0.015, 2100, 1800, 0.06, 51);
    if (name == "bullet hit 2") return Strike(0.28, 5200, 0.02, 1650, 1450, 0.07, 52);
    if (name == "bullet hit 3") return Strike(0.28, 7000, 0.012, 2600, 2200, 0.05, 53);
    // The breech's clank as the next shell goes in.
    if (name == "cannon reload") return Strike(0.45, 3000, 0.03, 420, 300, 0.09, 48);
    return nullptr;
}

}  // namespace

ClipPtr VehicleSound(std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, ClipPtr, std::less<>> made;
    const std::lock_guard lock(mutex);
    if (auto found = made.find(name); found != made.end()) return found->second;
    ClipPtr clip = Make(name);
    if (clip) made[std::string(name)] = clip;
    return clip;
}

}  // namespace pelmix::shooter
