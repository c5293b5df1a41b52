// Exact readers of the vehicles' tables: a value of another type, or a number that is not finite, is none, so no
// handler acts on a malformed call.
#pragma once

#include <cmath>
#include <optional>
#include <string_view>

#include "shooter/engine/maths.h"
#include "shooter/net/property_table.h"

namespace pelmix::shooter {

inline std::optional<int32_t> ExactInt(const PropertyTable& table, std::string_view key) {
    const PropertyValue* value = table.Find(key);
    if (!value || !std::holds_alternative<int32_t>(*value)) return std::nullopt;
    return std::get<int32_t>(*value);
}

inline std::optional<bool> ExactBool(const PropertyTable& table, std::string_view key) {
    const PropertyValue* value = table.Find(key);
    if (!value || !std::holds_alternative<bool>(*value)) return std::nullopt;
    return std::get<bool>(*value);
}

inline std::optional<float> ExactFloat(const PropertyTable& table, std::string_view key) {
    const PropertyValue* value = table.Find(key);
    if (!value || !std::holds_alternative<float>(*value) || !std::isfinite(std::get<float>(*value))) {
        return std::nullopt;
    }
    return std::get<float>(*value);
}

// The floats under prefix + "x", "y", "z".
std::optional<Vec3> ReadVehicleVector(const PropertyTable& table, std::string_view prefix);
// prefix + "x", "y", "z", "w", a rotation of length 0.5 to 2, normalised.
std::optional<Quat> ReadVehicleQuaternion(const PropertyTable& table, std::string_view prefix);
void WriteVehicleVector(PropertyTable& table, std::string_view prefix, Vec3 value);
void WriteVehicleQuaternion(PropertyTable& table, std::string_view prefix, Quat value);

}  // namespace pelmix::shooter
