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

using Recipe = std::function<ClipPtr()>;

const std::map<std::string, Recipe, std::less<>>& Recipes() {
    static const std::map<std::string, Recipe, std::less<>> recipes{
        {"rifle-shot",
         [] {
             Sketch s(0.5, 1);
             s.Noise(0, 0.5, 5000, 1, 0.001, 0.06);
             s.Tone(0, 0.3, 110, 50, 0.8, 0.001, 0.05);
             return s.Done();
         }},
        {"pistol-shot",
         [] {
             Sketch s(0.35, 2);
             s.Noise(0, 0.35, 6500, 1, 0.0005, 0.04);
             s.Tone(0, 0.2, 160, 80, 0.5, 0.001, 0.03);
             return s.Done();
         }},
        {"shotgun-shot",
         [] {
             Sketch s(0.8, 3);
             s.Noise(0, 0.8, 2500, 1, 0.002, 0.12);
             s.Tone(0, 0.5, 70, 35, 0.9, 0.002, 0.1);
             return s.Done();
         }},
        {"sniper-shot",
         [] {
             Sketch s(1.2, 4);
             s.Noise(0, 1.2, 4000, 1, 0.001, 0.08);
             s.Noise(0.05, 1.1, 900, 0.4, 0.05, 0.35);
             s.Tone(0, 0.6, 90, 40, 0.9, 0.001, 0.09);
             return s.Done();
         }},
        {"launcher-shot",
         [] {
             Sketch s(0.6, 5);
             s.Noise(0, 0.6, 1200, 1, 0.01, 0.15);
             s.Tone(0, 0.4, 60, 120, 0.4, 0.02, 0.12);
             return s.Done();
         }},
        {"explosion",
         [] {
             Sketch s(2.0, 6);
             s.Noise(0, 2.0, 700, 1, 0.005, 0.4);
             s.Tone(0, 1.2, 55, 28, 1, 0.005, 0.3);
             return s.Done();
         }},
        {"knife-swing",
         [] {
             Sketch s(0.3, 7);
             s.Noise(0, 0.3, 3000, 1, 0.1, 0.05);
             return s.Done();
         }},
        {"empty-click",
         [] {
             Sketch s(0.08, 8);
             s.Noise(0, 0.02, 8000, 1, 0, 0.003);
             s.Tone(0, 0.05, 2400, 2400, 0.3, 0, 0.006);
             return s.Done();
         }},
        {"reload",
         [] {
             Sketch s(0.9, 9);
             s.Noise(0.05, 0.08, 5000, 1, 0, 0.01);
             s.Tone(0.05, 0.1, 1800, 1800, 0.3, 0, 0.015);
             s.Noise(0.6, 0.1, 4000, 1, 0, 0.015);
             s.Tone(0.6, 0.12, 1200, 1200, 0.4, 0, 0.02);
             return s.Done();
         }},
        // Steps: each surface its own colour.
        {"footstep-concrete",
         [] {
             Sketch s(0.12, 10);
             s.Noise(0, 0.12, 4500, 1, 0.001, 0.015);
             return s.Done();
         }},
        {"footstep-metal",
         [] {
             Sketch s(0.35, 11);
             s.Noise(0, 0.05, 6000, 0.6, 0.001, 0.01);
             s.Tone(0, 0.35, 910, 905, 0.7, 0.001, 0.08);
             s.Tone(0, 0.35, 1370, 1365, 0.5, 0.001, 0.06);
             return s.Done();
         }},
        {"footstep-wood",
         [] {
             Sketch s(0.18, 12);
             s.Noise(0, 0.1, 1800, 0.8, 0.001, 0.02);
             s.Tone(0, 0.18, 210, 190, 1, 0.001, 0.03);
             return s.Done();
         }},
        {"footstep-dirt",
         [] {
             Sketch s(0.2, 13);
             s.Noise(0, 0.2, 700, 1, 0.01, 0.04);
             return s.Done();
         }},
        {"footstep-water",
         [] {
             Sketch s(0.4, 14);
             s.Noise(0, 0.4, 2500, 1, 0.03, 0.09);
             s.Tone(0.02, 0.2, 500, 900, 0.3, 0.01, 0.05);
             return s.Done();
         }},
        {"body-hit",
         [] {
             Sketch s(0.2, 15);
             s.Noise(0, 0.2, 900, 0.7, 0.001, 0.03);
             s.Tone(0, 0.2, 120, 80, 1, 0.001, 0.04);
             return s.Done();
         }},
        {"hit-marker",
         [] {
             Sketch s(0.1, 16);
             s.Tone(0, 0.1, 3200, 3200, 1, 0.001, 0.015);
             return s.Done();
         }},
        {"jump",
         [] {
             Sketch s(0.15, 17);
             s.Noise(0, 0.15, 1500, 1, 0.005, 0.03);
             return s.Done();
         }},
        {"land",
         [] {
             Sketch s(0.25, 18);
             s.Noise(0, 0.25, 900, 1, 0.001, 0.04);
             s.Tone(0, 0.2, 90, 60, 0.8, 0.001, 0.04);
             return s.Done();
         }},
        {"pick-up",
         [] {
             Sketch s(0.35, 19);
             s.Tone(0, 0.15, 880, 880, 0.8, 0.003, 0.05);
             s.Tone(0.1, 0.25, 1320, 1320, 0.8, 0.003, 0.07);
             return s.Done();
         }},
        {"jump-pad",
         [] {
             Sketch s(0.6, 20);
             s.Tone(0, 0.6, 220, 880, 0.9, 0.01, 0.3);
             s.Noise(0, 0.3, 3000, 0.3, 0.01, 0.08);
             return s.Done();
         }},
        // A bomb's beep: 880 Hz for a tenth of a second in each half second, to loop.
        {"planted loop",
         [] {
             Sketch s(0.5, 21);
             s.Tone(0, 0.1, 880, 880, 1, 0.002, 0);
             return s.Done();
         }},
        // Slow minor chords, twelve seconds to loop.
        {"lobby music",
         [] {
             Sketch s(12, 22);
             const double chords[3][3] = {{220, 261.63, 329.63}, {174.61, 220, 261.63}, {196, 246.94, 293.66}};
             for (int bar = 0; bar < 3; ++bar) {
                 for (double hertz : chords[bar]) s.Tone(bar * 4.0, 4.2, hertz, hertz, 0.3, 0.6, 2.5);
                 s.Tone(bar * 4.0, 4.0, chords[bar][0] / 2, chords[bar][0] / 2, 0.4, 0.05, 1.2);
             }
             return s.Done();
         }},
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
    return made[std::string(recipe)] = found->second();
}

std::vector<std::string_view> SoundRecipes() {
    std::vector<std::string_view> names;
    for (auto& [name, recipe] : Recipes()) names.push_back(name);
    return names;
}

}  // namespace pelmix::shooter
