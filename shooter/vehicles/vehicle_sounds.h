// The vehicles' sounds, made by our own synthesis: loops of an engine and a rotor that repeat without a seam, and the
// one-off sounds of a crash, a blade strike and the guns.
#pragma once

#include <string_view>

#include "platform/audio/audio_clip.h"

namespace pelmix::shooter {

// Null for a name that is not known. The same name always gives the same sound, made once per process:
// "engine idle", "engine moving", "rotor", "heli gun" (loops), "crash", "blade strike", "turret shot", "cannon",
// "cannon reload", "gun overheat", "bullet hit 1" to "bullet hit 3".
ClipPtr VehicleSound(std::string_view name);

}  // namespace pelmix::shooter
