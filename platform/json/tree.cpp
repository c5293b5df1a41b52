/*
 * Gives access to a JSON tree whose nodes each hold one variant. Reading never fails: a value of
 * another kind yields the fallback, a shared empty container or a shared null, so lookups can be
 * chained without checks. Set and Add instead change the node's kind when it does not match.
 */
#include "platform/json/tree.h"

#include <algorithm>
#include <cmath>

namespace pelmix {
namespace {

template <class T>
const T& GetOrEmpty(const JsonValue::Variant& value) {
    // Static because a reference is returned; a local object would be gone by then.
    static const T empty;
    const T* held = std::get_if<T>(&value);
    return held ? *held : empty;
}

const JsonValue& Null() {
    static const JsonValue null;
    return null;
}

}  // namespace

JsonValue JsonValue::Object(Members members) {
    JsonValue object;
    object._value = std::move(members);
    return object;
}

JsonValue JsonValue::List(Elements elements) {
    JsonValue list;
    list._value = std::move(elements);
    return list;
}

bool JsonValue::AsBool(bool fallback) const {
    const bool* value = std::get_if<bool>(&_value);
    return value ? *value : fallback;
}

int64_t JsonValue::AsInt(int64_t fallback) const {
    if (const auto* value = std::get_if<int64_t>(&_value)) return *value;
    if (const auto* value = std::get_if<uint64_t>(&_value)) return static_cast<int64_t>(*value);
    const auto* value = std::get_if<double>(&_value);
    // The bound keeps the cast defined, since a double of 2^63 or more does not fit int64_t. NaN
    // fails the comparison too and gives the fallback. Fractions are cut off: -2.5 becomes -2.
    return value && std::abs(*value) < 0x1p63 ? static_cast<int64_t>(*value) : fallback;
}

double JsonValue::AsDouble(double fallback) const {
    if (const auto* value = std::get_if<int64_t>(&_value)) return static_cast<double>(*value);
    if (const auto* value = std::get_if<uint64_t>(&_value)) return static_cast<double>(*value);
    const auto* value = std::get_if<double>(&_value);
    return value ? *value : fallback;
}

std::string JsonValue::AsString(std::string_view fallback) const {
    return IsString() ? std::get<std::string>(_value) : std::string(fallback);
}

const JsonValue::Elements& JsonValue::AsList() const {
    return GetOrEmpty<Elements>(_value);
}

const JsonValue::Members& JsonValue::AsObject() const {
    return GetOrEmpty<Members>(_value);
}

const JsonValue& JsonValue::operator[](std::string_view name) const {
    // Members are a vector in their given order, so this is a linear search, and of two equal
    // names the first is found.
    const auto found = std::ranges::find(AsObject(), name, &Members::value_type::first);
    return found == AsObject().end() ? Null() : found->second;
}

const JsonValue& JsonValue::At(size_t index) const {
    return index < AsList().size() ? AsList()[index] : Null();
}

JsonValue& JsonValue::Set(std::string_view name, JsonValue value) {
    // Any earlier value of another kind is dropped here, so calling Set on a string leaves an
    // object with just the new member.
    if (!IsObject()) _value = Members();
    Members& members = std::get<Members>(_value);
    const auto found = std::ranges::find(members, name, &Members::value_type::first);
    if (found == members.end()) {
        members.emplace_back(name, std::move(value));
    } else {
        // A replaced member keeps its place; a new one goes to the end.
        found->second = std::move(value);
    }
    return *this;
}

JsonValue& JsonValue::Add(JsonValue element) {
    if (!IsList()) _value = Elements();
    std::get<Elements>(_value).push_back(std::move(element));
    return *this;
}

}  // namespace pelmix
