// The billiard engine's vector is the shared one, under the engine's own names; the tolerance of its nearly-zero tests
// is its own.
#pragma once

#include "games/physics/vector/vector2.h"

namespace pelmix::billiard::simphys {

using pelmix::simphys::Distance;
using pelmix::simphys::Dot;
using pelmix::simphys::FloatVector2;
using pelmix::simphys::NearlyEqual;
using pelmix::simphys::Normalize;
using pelmix::simphys::Reflect;
using pelmix::simphys::ToKilnVector;
using pelmix::simphys::ToSimPhysVector;
using pelmix::simphys::Vector2;

// The tolerance of every nearly-zero test of the engine.
inline constexpr Decimal Epsilon = Decimal::FromUnscaled(1, 9);

}  // namespace pelmix::billiard::simphys
