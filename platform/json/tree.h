// JSON of no fixed shape, a tree of values. The reader and the writer stand on it, so it needs neither: its parsing and
// printing are defined beside them.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace pelmix {

class JsonValue {
public:
    using Elements = std::vector<JsonValue>;
    // In the order given.
    using Members = std::vector<std::pair<std::string, JsonValue>>;
    using Variant = std::variant<std::nullptr_t, bool, int64_t, uint64_t, double, std::string, Elements, Members>;

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool value) : _value(value) {}
    JsonValue(std::signed_integral auto value) : _value(static_cast<int64_t>(value)) {}
    template <std::unsigned_integral T>
        requires(!std::same_as<T, bool>)
    JsonValue(T value) : _value(static_cast<uint64_t>(value)) {}
    JsonValue(double value) : _value(value) {}
    JsonValue(const char* value) : _value(std::string(value)) {}
    JsonValue(std::string_view value) : _value(std::string(value)) {}
    JsonValue(std::string value) : _value(std::move(value)) {}

    static JsonValue Object(Members members = {});
    static JsonValue List(Elements elements = {});
    // Throws JsonError.
    static JsonValue Parse(std::string_view text);
    std::string ToString() const;

    const Variant& Value() const { return _value; }
    bool IsNull() const { return std::holds_alternative<std::nullptr_t>(_value); }
    bool IsString() const { return std::holds_alternative<std::string>(_value); }
    bool IsList() const { return std::holds_alternative<Elements>(_value); }
    bool IsObject() const { return std::holds_alternative<Members>(_value); }

    // Each gives the fallback, or nothing, for a value of another kind.
    bool AsBool(bool fallback = false) const;
    int64_t AsInt(int64_t fallback = 0) const;
    double AsDouble(double fallback = 0) const;
    std::string AsString(std::string_view fallback = {}) const;
    const Elements& AsList() const;
    const Members& AsObject() const;

    // Null when there is no such member or element.
    const JsonValue& operator[](std::string_view name) const;
    const JsonValue& At(size_t index) const;

    // These turn a value of another kind into an object or a list first.
    JsonValue& Set(std::string_view name, JsonValue value);
    JsonValue& Add(JsonValue element);

private:
    Variant _value;
};

}  // namespace pelmix
