// The shooter's sounds, made by our own synthesis from a recipe's name: shots, steps on each surface, hits, loops
// and music. Nothing is recorded, so no sound file ships.
#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace pelmix::shooter {

// Null for a recipe that is not known. The same name always gives the same sound, made once per process.
ClipPtr SynthesiseSound(std::string_view recipe);
std::vector<std::string_view> SoundRecipes();

}  // namespace pelmix::shooter
