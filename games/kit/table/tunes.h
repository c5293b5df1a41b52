// Short cues that a table plays, written as tunes and synthesised once.
#pragma once

#include <string_view>

#include "platform/audio/audio_clip.h"

namespace pelmix {

// A tune has one word a beat: a note with its octave (a capital letter is sharp), "o" for a knock, "x" for a click,
// "X" for a blast, or "." for a rest. A note rings on for a few beats after the next has begun.
ClipPtr SynthesiseTune(std::string_view tune, double beatSeconds);

}  // namespace pelmix
