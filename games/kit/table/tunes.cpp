/*
 * Reads a tune word by word into a score of timed strokes and has the whole score synthesised into
 * one clip.
 */
#include "games/kit/table/tunes.h"

#include <cmath>
#include <string>

#include "platform/audio/synthesiser.h"
#include "platform/text/strings.h"

namespace pelmix {
namespace {

// The octave digit plus the letter's place among the twelve semitones is the power of two: a4
// gives 4 + 9/12, and 16.352 times 2 to the 4.75 is about 440 Hz.
double HertzOf(std::string_view note) {
    constexpr std::string_view Semitones = "cCdDefFgGaAb";
    constexpr double LowestC = 16.352;
    return LowestC * std::exp2(note[1] - '0' + static_cast<double>(Semitones.find(note[0])) / Semitones.size());
}

}  // namespace

ClipPtr SynthesiseTune(std::string_view tune, double beatSeconds) {
    constexpr double RingingBeats = 3.5;
    std::vector<Stroke> score;
    double start = 0;
    for (const std::string& word : Split(tune, " ")) {
        if (word == "o") score.push_back({Timbre::Rustle, start, 0.09, 350, 2});
        if (word == "x") score.push_back({Timbre::Rustle, start, 0.06, 5000, 0.5});
        if (word == "X") score.push_back({Timbre::Rustle, start, 0.9, 260, 1.8});
        if (word.size() == 2) score.push_back({Timbre::Chime, start, RingingBeats * beatSeconds, HertzOf(word), 0.2});
        // Each word takes its beat, which is all that a rest does.
        start += beatSeconds;
    }
    return Synthesise(score);
}

}  // namespace pelmix
