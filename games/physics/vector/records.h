// How the engines' vectors travel: a decimal vector with every digit, and the drawing side's float vector.
#pragma once

#include "games/physics/vector/vector2.h"
#include "platform/json/record.h"

namespace pelmix::simphys {

PELMIX_RECORD(Vector2, "SimPhys.Vector2", X, Y);
PELMIX_RECORD(FloatVector2, "Kiln.Vector2", X, Y);

}  // namespace pelmix::simphys
