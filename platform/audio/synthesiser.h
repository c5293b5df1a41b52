// Makes short sounds from a few struck notes and rustles.
#pragma once

#include "platform/audio/audio_clip.h"

namespace pelmix {

enum class Timbre { Chime, Rustle };

// One struck sound that dies away over its length. A rustle's pitch is the brightness of its noise.
struct Stroke {
    Timbre Kind;
    double Start;
    double Length;
    double Hertz;
    double Level;
};

ClipPtr Synthesise(const std::vector<Stroke>& score);

}  // namespace pelmix
