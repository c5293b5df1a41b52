/*
 * Holds the score of every interface sound and plays them by name. Play looks the score up, has it
 * synthesised when no clip is kept for that name yet, and hands the clip to the mixer with the
 * current volume.
 */
#include "platform/ui/sound_effects.h"

#include "platform/audio/mixer.h"
#include "platform/audio/synthesiser.h"
#include "platform/log/log.h"

namespace pelmix {
namespace {

using enum Timbre;

// Pitches in hertz, named by note and octave.
constexpr double C4 = 261.63, Eb4 = 311.13, G4 = 392.0, C5 = 523.25, E5 = 659.26, G5 = 783.99, A5 = 880.0, C6 = 1046.5,
                 E6 = 1318.5;

// The stroke is a copy whose Start moves on after each push: nine strokes 0.05 apart put the last
// one 0.4 after the first.
std::vector<Stroke> Repeated(Stroke stroke, int count, double interval) {
    std::vector<Stroke> strokes;
    for (int i = 0; i < count; ++i, stroke.Start += interval) strokes.push_back(stroke);
    return strokes;
}

const std::map<std::string, std::vector<Stroke>>& Scores() {
    // Built at the first call and kept from then on. Play calls Scores twice and compares
    // iterators from both calls, which works only because they refer to this same map.
    static const std::map<std::string, std::vector<Stroke>> scores = {
        {"tap", {{Chime, 0, 0.05, A5, 0.07}, {Rustle, 0, 0.02, 4000, 0.08}}},
        {"pop", {{Chime, 0, 0.07, C5, 0.15}, {Chime, 0.04, 0.1, C6, 0.12}}},
        {"notice", {{Chime, 0, 0.35, G5, 0.18}, {Chime, 0.11, 0.55, C6, 0.18}}},
        {"message", {{Chime, 0, 0.15, C6, 0.15}, {Chime, 0.07, 0.3, E6, 0.13}}},
        {"error", Repeated({Chime, 0, 0.16, C4, 0.25}, 2, 0.13)},
        {"join", {{Chime, 0, 0.2, C5, 0.16}, {Chime, 0.09, 0.3, G5, 0.16}}},
        {"leave", {{Chime, 0, 0.2, G5, 0.13}, {Chime, 0.09, 0.3, C5, 0.13}}},
        {"start", {{Chime, 0, 0.3, G4, 0.2}, {Chime, 0.12, 0.3, C5, 0.2}, {Chime, 0.24, 0.7, G5, 0.2}}},
        {"turn", {{Chime, 0.15, 0.45, A5, 0.13}, {Chime, 0.15, 0.45, E6, 0.05}}},
        {"tick", {{Chime, 0, 0.04, E6, 0.12}}},
        {"card", {{Rustle, 0, 0.07, 5000, 0.35}, {Rustle, 0.045, 0.06, 900, 0.9}}},
        {"deal", Repeated({Rustle, 0, 0.05, 4200, 0.3}, 9, 0.05)},
        {"collect", Repeated({Rustle, 0, 0.14, 2200, 0.2}, 4, 0.035)},
        {"dice", Repeated({Rustle, 0, 0.035, 1800, 0.8}, 5, 0.075)},
        {"win",
         {{Chime, 0, 0.4, C5, 0.2},
          {Chime, 0.13, 0.4, E5, 0.2},
          {Chime, 0.26, 0.4, G5, 0.2},
          {Chime, 0.42, 1.3, C6, 0.2},
          {Chime, 0.42, 1.3, E5, 0.12}}},
        {"lose", {{Chime, 0, 0.5, G4, 0.2}, {Chime, 0.22, 0.5, Eb4, 0.2}, {Chime, 0.44, 1.1, C4, 0.22}}},
    };
    return scores;
}

}  // namespace

void SoundEffects::Play(const std::string& name) {
    const auto score = Scores().find(name);
    // Checked before the volume, so that a wrong name is logged even while the sounds are muted.
    if (score == Scores().end()) return Log::Warning("[SoundEffects] There is no sound named \"{}\"", name);
    if (_volume <= 0) return;
    // The lookup adds an empty entry for a name that has none, and the reference lets the next
    // line fill it in place. Only known names get this far, so the map cannot outgrow the scores.
    ClipPtr& clip = _clips[name];
    if (!clip) clip = Synthesise(score->second);
    // The volume goes along with each playing and is not part of the clip, so a kept clip stays
    // usable after SetVolume.
    _mixer.PlayOnce(clip, _volume);
}

}  // namespace pelmix
