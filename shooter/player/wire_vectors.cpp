/*
 * Stores vectors and rotations in a property table as one float per axis, keyed by the prefix plus
 * the axis letter, and reads them back with checks. A reader gives a whole value or nullopt, never
 * a partly filled one.
 */
#include "shooter/player/wire_vectors.h"

#include <cmath>
#include <string>

namespace pelmix::shooter {
namespace {

// Gives nullopt for an absent axis as well as for NaN or infinity, so the range checks in both
// readers compare finite numbers.
std::optional<float> Axis(const PropertyTable& table, std::string_view prefix, char axis) {
    std::string key(prefix);
    key.push_back(axis);
    const std::optional<float> value = table.ReadFloat(key);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

}  // namespace

void WriteVector3(PropertyTable& table, std::string_view prefix, Vec3 vector) {
    const std::string base(prefix);
    table.Set(base + "x", vector.x);
    table.Set(base + "y", vector.y);
    table.Set(base + "z", vector.z);
}

void WriteQuaternion(PropertyTable& table, std::string_view prefix, Quat rotation) {
    const std::string base(prefix);
    table.Set(base + "x", rotation.x);
    table.Set(base + "y", rotation.y);
    table.Set(base + "z", rotation.z);
    table.Set(base + "w", rotation.w);
}

std::optional<Vec3> ReadVector3(const PropertyTable& table, std::string_view prefix) {
    const auto x = Axis(table, prefix, 'x'), y = Axis(table, prefix, 'y'), z = Axis(table, prefix, 'z');
    if (!x || !y || !z) return std::nullopt;
    const Vec3 vector{*x, *y, *z};
    // Comparing squares spares a root, and a square that overflows to infinity is refused too.
    if (vector.SqrLength() > MaxWireCoordinate * MaxWireCoordinate) return std::nullopt;
    return vector;
}

std::optional<Quat> ReadQuaternion(const PropertyTable& table, std::string_view prefix) {
    const auto x = Axis(table, prefix, 'x'), y = Axis(table, prefix, 'y'), z = Axis(table, prefix, 'z');
    const auto w = Axis(table, prefix, 'w');
    if (!x || !y || !z || !w) return std::nullopt;
    const Quat rotation{*x, *y, *z, *w};
    const float length = std::sqrt(Dot(rotation, rotation));
    // An all-zero rotation has length 0 and stops here, before Normalized would divide by it; {0,
    // 0, 0, 1.5} passes and comes back as {0, 0, 0, 1}.
    if (!(length >= 0.5f && length <= 2)) return std::nullopt;
    return rotation.Normalized();
}

}  // namespace pelmix::shooter
