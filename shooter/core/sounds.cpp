#include "shooter/core/sounds.h"

#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "platform/async/random.h"
#include "platform/audio/mixer.h"

namespace pelmix::shooter {

namespace {

constexpr double Rate = Mixer::SampleRate;
constexpr double TwoPi = 6.283185307179586;

// A mono clip being written: each voice adds itself over a stretch of time.
class Sketch {
public:
    explicit Sketch(double seconds, uint64_t seed) : _samples(static_cast<size_t>(seconds * Rate)), _noise(seed) {}

    // Noise through a two-pole low-pass of that corner, struck at `start` and dying by `decay` seconds a factor of e.
    void Noise(double start, double length, double corner, double level, double attack, double decay) {
        double smoothing = 1 - std::exp(-TwoPi * corner / Rate), low = 0, lower = 0;
        Each(start, length, [&](double t) {
            low += (_noise.NextDouble(-1, 1) - low) * smoothing;
            lower += (low - lower) * smoothing;
            return lower * level * Envelope(t, attack, decay);
        });
    }
    // A tone that may glide from one pitch to another over its length.
    void Tone(double start, double length, double hertz, double endHertz, double level, double attack, double decay) {
        double phase = 0;
        Each(start, length, [&](double t) {
            double f = hertz + (endHertz - hertz) * (t / length);
            phase += TwoPi * f / Rate;
            return std::sin(phase) * level * Envelope(t, attack, decay);
        });
    }
    ClipPtr Done() {
        float peak = 0;
        for (float sample : _samples) peak = std::max(peak, std::abs(sample));
        // Every sound peaks at the same level; the bank's volumes set how loud each is.
        if (peak > 0) {
            for (float& sample : _samples) sample *= 0.9f / peak;
        }
        return ShareClip(AudioClip{.SampleRate = Mixer::SampleRate, .Channels = 1, .Samples = std::move(_samples)});
    }

private:
    static double Envelope(double t, double attack, double decay) {
        double rise = attack > 0 ? std::min(1.0, t / attack) : 1;
        return rise * (decay > 0 ? std::exp(-t / decay) : 1);
    }
    void Each(double start, double length, const std::function<double(double)>& voice) {
        auto first = static_cast<size_t>(start * Rate);
        auto count = static_cast<size_t>(length * Rate);
        for (size_t i = 0; i < count && first + i < _samples.size(); ++i) {
            _samples[first + i] += static_cast<float>(voice(static_cast<double>(i) / Rate));
        }
    }

    std::vector<float> _samples;
    Random _noise;
};

// One voice of a recipe: noise through a low-pass of `Hertz` (its `EndHertz` unused), or a tone that glides.
struct Voice {
    bool IsTone;
    double Start, Length, Hertz, EndHertz, Level, Attack, Decay;
};
constexpr Voice Noise(double start, double length, double corner, double level, double attack, double decay) {
    return {false, start, length, corner, corner, level, attack, decay};
}
constexpr Voice Tone(double start, double length, double hertz, double endHertz, double level, double attack,
                     double decay) {
    return {true, start, length, hertz, endHertz, level, attack, decay};
}

// A clip's length, the seed of its noise, and its voices, written in this order.
struct Recipe {
    double Seconds;
    uint64_t Seed;
    std::vector<Voice> Voices;

    ClipPtr Make() const {
        Sketch s(Seconds, Seed);
        for (const Voice& v : Voices) {
            if (v.IsTone) {
                s.Tone(v.Start, v.Length, v.Hertz, v.EndHertz, v.Level, v.Attack, v.Decay);
            } else {
                s.Noise(v.Start, v.Length, v.Hertz, v.Level, v.Attack, v.Decay);
            }
        }
        return s.Done();
    }
};

// Slow minor chords, twelve seconds to loop.
Recipe LobbyMusic() {
    Recipe music{.Seconds = 12, .Seed = 22, .Voices = {}};
    const double chords[3][3] = {{220, 261.63, 329.63}, {174.61, 220, 261.63}, {196, 246.94, 293.66}};
    for (int bar = 0; bar < 3; ++bar) {
        for (double hertz : chords[bar]) music.Voices.push_back(Tone(bar * 4.0, 4.2, hertz, hertz, 0.3, 0.6, 2.5));
        music.Voices.push_back(Tone(bar * 4.0, 4.0, chords[bar][0] / 2, chords[bar][0] / 2, 0.4, 0.05, 1.2));
    }
    return music;
}

const std::map<std::string, Recipe, std::less<>>& Recipes() {
    static const std::map<std::string, Recipe, std::less<>> recipes{
        {"rifle-shot", {0.5, 1, {Noise(0, 0.5, 5000, 1, 0.001, 0.06), Tone(0, 0.3, 110, 50, 0.8, 0.001, 0.05)}}},
        {"pistol-shot", {0.35, 2, {Noise(0, 0.35, 6500, 1, 0.0005, 0.04), Tone(0, 0.2, 160, 80, 0.5, 0.001, 0.03)}}},
        {"shotgun-shot", {0.8, 3, {Noise(0, 0.8, 2500, 1, 0.002, 0.12), Tone(0, 0.5, 70, 35, 0.9, 0.002, 0.1)}}},
        {"sniper-shot",
         {1.2,
          4,
          {Noise(0, 1.2, 4000, 1, 0.001, 0.08), Noise(0.05, 1.1, 900, 0.4, 0.05, 0.35),
           Tone(0, 0.6, 90, 40, 0.9, 0.001, 0.09)}}},
        // A suppressed shot: a short, dull puff without the crack.
        {"suppressed-shot",
         {0.25, 41, {Noise(0, 0.25, 1400, 0.5, 0.001, 0.05), Tone(0, 0.12, 140, 70, 0.25, 0.001, 0.03)}}},
        {"launcher-shot", {0.6, 5, {Noise(0, 0.6, 1200, 1, 0.01, 0.15), Tone(0, 0.4, 60, 120, 0.4, 0.02, 0.12)}}},
        {"explosion", {2.0, 6, {Noise(0, 2.0, 700, 1, 0.005, 0.4), Tone(0, 1.2, 55, 28, 1, 0.005, 0.3)}}},
        {"knife-swing", {0.3, 7, {Noise(0, 0.3, 3000, 1, 0.1, 0.05)}}},
        {"empty-click", {0.08, 8, {Noise(0, 0.02, 8000, 1, 0, 0.003), Tone(0, 0.05, 2400, 2400, 0.3, 0, 0.006)}}},
        {"reload",
         {0.9,
          9,
          {Noise(0.05, 0.08, 5000, 1, 0, 0.01), Tone(0.05, 0.1, 1800, 1800, 0.3, 0, 0.015),
           Noise(0.6, 0.1, 4000, 1, 0, 0.015), Tone(0.6, 0.12, 1200, 1200, 0.4, 0, 0.02)}}},
        // Steps: each surface its own colour.
        {"footstep-concrete", {0.12, 10, {Noise(0, 0.12, 4500, 1, 0.001, 0.015)}}},
        {"footstep-metal",
         {0.35,
          11,
          {Noise(0, 0.05, 6000, 0.6, 0.001, 0.01), Tone(0, 0.35, 910, 905, 0.7, 0.001, 0.08),
           Tone(0, 0.35, 1370, 1365, 0.5, 0.001, 0.06)}}},
        {"footstep-wood", {0.18, 12, {Noise(0, 0.1, 1800, 0.8, 0.001, 0.02), Tone(0, 0.18, 210, 190, 1, 0.001, 0.03)}}},
        {"footstep-dirt", {0.2, 13, {Noise(0, 0.2, 700, 1, 0.01, 0.04)}}},
        {"footstep-water", {0.4, 14, {Noise(0, 0.4, 2500, 1, 0.03, 0.09), Tone(0.02, 0.2, 500, 900, 0.3, 0.01, 0.05)}}},
        {"body-hit", {0.2, 15, {Noise(0, 0.2, 900, 0.7, 0.001, 0.03), Tone(0, 0.2, 120, 80, 1, 0.001, 0.04)}}},
        {"hit-marker", {0.1, 16, {Tone(0, 0.1, 3200, 3200, 1, 0.001, 0.015)}}},
        {"hurt", {0.35, 30, {Tone(0, 0.35, 190, 120, 0.8, 0.02, 0.12), Noise(0, 0.25, 1100, 0.35, 0.01, 0.08)}}},
        {"jump", {0.15, 17, {Noise(0, 0.15, 1500, 1, 0.005, 0.03)}}},
        {"land", {0.25, 18, {Noise(0, 0.25, 900, 1, 0.001, 0.04), Tone(0, 0.2, 90, 60, 0.8, 0.001, 0.04)}}},
        {"pick-up",
         {0.35, 19, {Tone(0, 0.15, 880, 880, 0.8, 0.003, 0.05), Tone(0.1, 0.25, 1320, 1320, 0.8, 0.003, 0.07)}}},
        // A kit thrown: the caller's pin, then its flight.
        {"kit-throw", {0.4, 42, {Tone(0, 0.04, 2600, 2600, 0.5, 0, 0.01), Noise(0.03, 0.37, 2200, 0.7, 0.06, 0.2)}}},
        {"jump-pad", {0.6, 20, {Tone(0, 0.6, 220, 880, 0.9, 0.01, 0.3), Noise(0, 0.3, 3000, 0.3, 0.01, 0.08)}}},
        // A bomb's beep: 880 Hz for a tenth of a second in each half second, to loop.
        {"slide", {0.7, 22, {Noise(0, 0.7, 1400, 0.8, 0.04, 0.25), Tone(0, 0.5, 140, 90, 0.3, 0.02, 0.2)}}},
        {"footstep-generic",
         {0.15, 23, {Noise(0, 0.1, 3200, 0.9, 0.001, 0.02), Tone(0, 0.15, 320, 260, 0.6, 0.001, 0.03)}}},
        {"planted loop", {0.5, 21, {Tone(0, 0.1, 880, 880, 1, 0.002, 0)}}},
        // The match's countdown: one short high beep a second.
        {"countdown", {0.2, 29, {Tone(0, 0.18, 1046, 1046, 0.9, 0.003, 0.05)}}},
        // The round modes' and kill streaks' news: the bomb planted and defused, a round's end, an unlock, an order.
        {"bomb planted",
         {0.8,
          24,
          {Tone(0, 0.15, 660, 660, 0.9, 0.002, 0.03), Tone(0.2, 0.15, 660, 660, 0.9, 0.002, 0.03),
           Tone(0.4, 0.35, 990, 990, 0.9, 0.002, 0.12)}}},
        {"bomb defuse", {0.7, 25, {Noise(0, 0.1, 5000, 0.5, 0, 0.02), Tone(0.1, 0.6, 1200, 400, 0.8, 0.005, 0.25)}}},
        {"round finish",
         {1.2,
          26,
          {Tone(0, 0.4, 392, 392, 0.8, 0.01, 0.1), Tone(0.35, 0.4, 523, 523, 0.8, 0.01, 0.1),
           Tone(0.7, 0.5, 659, 659, 0.8, 0.01, 0.25)}}},
        {"unlock",
         {0.5, 27, {Tone(0, 0.2, 740, 1480, 0.8, 0.005, 0.08), Tone(0.15, 0.35, 1480, 1480, 0.6, 0.005, 0.2)}}},
        // The summary's level bar: a rising hum while it fills, and a chime when it reaches a new level.
        {"bar", {1.2, 31, {Tone(0, 1.2, 330, 660, 0.45, 0.05, 1.0), Tone(0, 1.2, 495, 990, 0.25, 0.05, 1.0)}}},
        {"new-level",
         {0.9,
          32,
          {Tone(0, 0.3, 784, 784, 0.7, 0.003, 0.1), Tone(0.12, 0.3, 988, 988, 0.7, 0.003, 0.1),
           Tone(0.24, 0.6, 1175, 1175, 0.7, 0.003, 0.3)}}},
        {"execute", {0.6, 28, {Noise(0, 0.5, 2000, 0.5, 0.01, 0.2), Tone(0, 0.3, 300, 600, 0.6, 0.01, 0.1)}}},
        // The gun race's step up: a short rising pair with the new gun's click.
        {"gun race step",
         {0.45,
          36,
          {Tone(0, 0.15, 587, 587, 0.8, 0.003, 0.05), Tone(0.12, 0.25, 880, 880, 0.8, 0.003, 0.1),
           Noise(0.3, 0.08, 4000, 0.4, 0.001, 0.02)}}},
        // A kill streak's announcement: the radio's crackle, then a call rising for a team-mate's, falling for an
        // enemy's.
        {"radio noise", {0.35, 33, {Noise(0, 0.35, 2600, 0.5, 0.01, 0.1)}}},
        {"friendly announcement",
         {0.7, 34, {Tone(0, 0.25, 523, 523, 0.7, 0.005, 0.06), Tone(0.3, 0.4, 784, 784, 0.7, 0.005, 0.2)}}},
        {"enemy announcement",
         {0.7, 35, {Tone(0, 0.25, 466, 466, 0.8, 0.005, 0.06), Tone(0.3, 0.4, 311, 311, 0.8, 0.005, 0.2)}}},
        {"lobby music", LobbyMusic()},
    };
    return recipes;
}

}  // namespace

ClipPtr SynthesiseSound(std::string_view recipe) {
    static std::mutex mutex;
    static std::map<std::string, ClipPtr, std::less<>> made;
    const std::lock_guard lock(mutex);
    if (auto found = made.find(recipe); found != made.end()) return found->second;
    auto found = Recipes().find(recipe);
    if (found == Recipes().end()) return nullptr;
    return made[std::string(recipe)] = found->second.Make();
}

std::vector<std::string_view> SoundRecipes() {
    std::vector<std::string_view> names;
    for (auto& [name, recipe] : Recipes()) names.push_back(name);
    return names;
}

}  // namespace pelmix::shooter
