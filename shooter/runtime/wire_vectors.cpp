/*
 * Stores vectors and rotations as one table entry per axis and reads them back with checks.
 * Writers and readers build their names through the same helper, so both must be given the same
 * prefix.
 */
#include "shooter/runtime/wire_vectors.h"

#include <cmath>
#include <string>

#include "shooter/net/relay_rules.h"

namespace pelmix::shooter {
namespace {

std::string Key(std::string_view prefix, char axis) {
    std::string key(prefix);
    key.push_back(axis);
    return key;
}

}  // namespace

void WriteVector3(PropertyTable& table, std::string_view prefix, Vec3 vector) {
    table.Set(Key(prefix, 'x'), vector.x);
    table.Set(Key(prefix, 'y'), vector.y);
    table.Set(Key(prefix, 'z'), vector.z);
}

void WriteQuaternion(PropertyTable& table, std::string_view prefix, Quat rotation) {
    table.Set(Key(prefix, 'x'), rotation.x);
    table.Set(Key(prefix, 'y'), rotation.y);
    table.Set(Key(prefix, 'z'), rotation.z);
    table.Set(Key(prefix, 'w'), rotation.w);
}

std::optional<Vec3> ReadVector3(const PropertyTable& table, std::string_view prefix) {
    const auto read = ReadVector3(table, Key(prefix, 'x'), Key(prefix, 'y'), Key(prefix, 'z'));
    if (!read) return std::nullopt;
    const Vec3 vector{read->x, read->y, read->z};
    // The limit is on the length, not on each axis, and is compared squared to spare a root:
    // {8000, 8000, 0} gives 1.28e8 against 1e8 and is refused, though both axes are below 10000.
    if (vector.SqrLength() > MaxWireCoordinate * MaxWireCoordinate) return std::nullopt;
    return vector;
}

std::optional<Quat> ReadQuaternion(const PropertyTable& table, std::string_view prefix) {
    const auto read = ReadQuaternion(table, Key(prefix, 'x'), Key(prefix, 'y'), Key(prefix, 'z'), Key(prefix, 'w'));
    if (!read) return std::nullopt;
    return Quat{read->x, read->y, read->z, read->w}.Normalized();
}

}  // namespace pelmix::shooter
