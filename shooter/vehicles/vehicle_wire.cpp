/*
 * Stores vectors and rotations in a property table as one entry per axis, keyed by the prefix with
 * the axis letter behind it, so "p" gives "px". A reader returns a whole value or none: one
 * missing or malformed axis refuses it all.
 */
#include "shooter/vehicles/vehicle_wire.h"

#include <string>

namespace pelmix::shooter {

namespace {
std::string Join(std::string_view prefix, char axis) {
    std::string key(prefix);
    key.push_back(axis);
    return key;
}
}  // namespace

std::optional<Vec3> ReadVehicleVector(const PropertyTable& table, std::string_view prefix) {
    auto x = ExactFloat(table, Join(prefix, 'x'));
    auto y = ExactFloat(table, Join(prefix, 'y'));
    auto z = ExactFloat(table, Join(prefix, 'z'));
    if (!x || !y || !z) return std::nullopt;
    return Vec3{*x, *y, *z};
}

std::optional<Quat> ReadVehicleQuaternion(const PropertyTable& table, std::string_view prefix) {
    auto x = ExactFloat(table, Join(prefix, 'x'));
    auto y = ExactFloat(table, Join(prefix, 'y'));
    auto z = ExactFloat(table, Join(prefix, 'z'));
    auto w = ExactFloat(table, Join(prefix, 'w'));
    if (!x || !y || !z || !w) return std::nullopt;
    const float length = std::sqrt(*x * *x + *y * *y + *z * *z + *w * *w);
    // Refusing lengths outside 0.5 to 2 also keeps the divisions below from a zero. Parts too
    // large to square make the length infinite and fail here too. A w of 2 with the rest zero
    // passes and becomes 1.
    if (!(length >= 0.5f && length <= 2)) return std::nullopt;
    return Quat{*x / length, *y / length, *z / length, *w / length};
}

void WriteVehicleVector(PropertyTable& table, std::string_view prefix, Vec3 value) {
    table.Set(Join(prefix, 'x'), value.x);
    table.Set(Join(prefix, 'y'), value.y);
    table.Set(Join(prefix, 'z'), value.z);
}

void WriteVehicleQuaternion(PropertyTable& table, std::string_view prefix, Quat value) {
    table.Set(Join(prefix, 'x'), value.x);
    table.Set(Join(prefix, 'y'), value.y);
    table.Set(Join(prefix, 'z'), value.z);
    table.Set(Join(prefix, 'w'), value.w);
}

}  // namespace pelmix::shooter
