// Vectors and rotations in a property table, one float entry an axis under a prefix ("px", "py", "pz"), as the
// player's events carry them. Read through the network layer's one reader, a vector only when every axis is a finite
// number and it lies within 10 km, and a rotation only when its length is between 0.5 and 2 (it is then normalised);
// otherwise the vector is ignored as a whole.
#pragma once

#include <optional>
#include <string_view>

#include "shooter/engine/maths.h"
#include "shooter/net/property_table.h"

namespace pelmix::shooter {

inline constexpr float MaxWireCoordinate = 10000;

void WriteVector3(PropertyTable& table, std::string_view prefix, Vec3 vector);
void WriteQuaternion(PropertyTable& table, std::string_view prefix, Quat rotation);
std::optional<Vec3> ReadVector3(const PropertyTable& table, std::string_view prefix);
std::optional<Quat> ReadQuaternion(const PropertyTable& table, std::string_view prefix);

}  // namespace pelmix::shooter
