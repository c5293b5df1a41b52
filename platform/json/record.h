// Declares how a plain struct travels. Beside the struct, in its namespace:
//
//   PELMIX_RECORD(Card, "Hokm.Card", Suit, Rank);          the full type name, then the fields in order
//   PELMIX_DERIVED_RECORD(Joker, Card, "Joker", Colour);   the base's fields come first
//   PELMIX_ENUM(Suit, "Suit", Hearts, Spades);             gives list tags and EnumName()
//
// A field that is not listed stays off the wire. In place of a field may stand Renamed("key", field),
// ByName("key", enumField) or Computed<&Card::Points>("Points").
//
// Fields may be bool, integers, enumerations, float, double, Text, std::string (never null), DateTime, records,
// std::vector, Array, sets, maps with text, integer or enumeration keys, std::optional, std::shared_ptr, AnyRecord,
// Subclass<Base>, JsonValue, and a CustomNumber.
#pragma once

#include <charconv>
#include <concepts>
#include <map>
#include <type_traits>

#include "platform/async/date_time.h"
#include "platform/json/value_type.h"
#include "platform/text/text.h"

namespace pelmix {

class JsonValue;

template <class T>
const ValueType& TypeOf();

// Lets the macros' functions be found in the namespace of T.
template <class T>
struct TypeKey {};

template <class T>
concept Described = requires { DescribeType(TypeKey<T>()); };

// A list that is tagged as an array.
template <class T>
struct Array : std::vector<T> {
    using std::vector<T>::vector;
    Array(std::vector<T> elements) : std::vector<T>(std::move(elements)) {}
    using IsArray = void;
};

// A number type of our own, which travels as a JSON number with all its digits.
template <class T>
concept CustomNumber = requires(const T number, std::string_view text) {
    { T::TypeName } -> std::convertible_to<std::string_view>;
    { number.ToString() } -> std::same_as<std::string>;
    { T::Parse(text) } -> std::same_as<std::optional<T>>;
};

// Any record, or none, with its type. The value is immutable, so copies share it, also between threads.
class AnyRecord {
public:
    AnyRecord() = default;
    AnyRecord(std::nullptr_t) {}
    AnyRecord(const ValueType& type, std::shared_ptr<const void> value)
        : _type(value ? &type : nullptr), _value(std::move(value)) {}
    template <Described T>
    AnyRecord(T record) : AnyRecord(Holding(std::move(record))) {}
    template <class T>
        requires Described<std::remove_const_t<T>>
    AnyRecord(std::shared_ptr<T> record) : AnyRecord(TypeOf<std::remove_const_t<T>>(), std::move(record)) {}

    // For values that are no records. Plain ones are read back as bool, int64_t, double, DateTime or Text.
    template <class T>
    static AnyRecord Holding(T value) {
        return AnyRecord(TypeOf<T>(), std::make_shared<T>(std::move(value)));
    }

    explicit operator bool() const { return _value != nullptr; }
    const ValueType* Type() const { return _value ? _type : nullptr; }
    const void* Address() const { return _value.get(); }
    // Without its namespace; empty for none.
    std::string_view TypeName() const { return _value ? _type->ShortName() : std::string_view(); }

    // Null unless the value is a T or derives from it.
    template <class T>
    const T* As() const {
        const auto offset = _value ? _type->OffsetOf(TypeOf<T>()) : std::nullopt;
        return offset ? reinterpret_cast<const T*>(static_cast<const char*>(_value.get()) + *offset) : nullptr;
    }
    template <class T>
    bool Is() const {
        return As<T>() != nullptr;
    }
    template <class T>
    std::shared_ptr<const T> Share() const {
        const T* record = As<T>();
        return record ? std::shared_ptr<const T>(_value, record) : nullptr;
    }

private:
    const ValueType* _type = nullptr;
    std::shared_ptr<const void> _value;
};

// A Base or any record derived from it, or none.
template <class Base>
class Subclass : public AnyRecord {
public:
    using Bound = Base;

    Subclass() = default;
    template <std::derived_from<Base> T>
    Subclass(T record) : AnyRecord(std::move(record)) {}

    const Base* operator->() const { return As<Base>(); }
};

// The enumerator's name, or its number when it has none.
template <class Enum>
std::string EnumName(Enum value) {
    const Enumerator* found = TypeOf<Enum>().FindEnumerator(static_cast<int64_t>(value));
    return found ? found->Name : std::to_string(static_cast<int64_t>(value));
}

// By exact name.
template <class Enum>
std::optional<Enum> ParseEnum(std::string_view name) {
    const Enumerator* found = TypeOf<Enum>().FindEnumerator(name);
    return found ? std::optional(static_cast<Enum>(found->Value)) : std::nullopt;
}

}  // namespace pelmix

#include "platform/json/describe.h"

// The function is a template only so that files which never use the record do not pay for it.
#define PELMIX_DESCRIBE_RECORD(Type, BaseType, TypeName, Members, ...)                      \
    template <class Builder = ::pelmix::detail::RecordBuilder<Type, BaseType>>              \
    ::pelmix::ValueType DescribeType(::pelmix::TypeKey<Type>) {                             \
        struct Prototype : Type {                                                           \
            ::pelmix::ValueType DescribeOwnFields() const {                                 \
                using namespace ::pelmix::field_options;                                    \
                return Builder::Build(*this, TypeName, Members __VA_OPT__(, ) __VA_ARGS__); \
            }                                                                               \
        };                                                                                  \
        return Prototype().DescribeOwnFields();                                             \
    }                                                                                       \
    static_assert(true)

#define PELMIX_RECORD(Type, TypeName, ...) PELMIX_DESCRIBE_RECORD(Type, void, TypeName, #__VA_ARGS__, __VA_ARGS__)

#define PELMIX_DERIVED_RECORD(Type, BaseType, TypeName, ...) \
    PELMIX_DESCRIBE_RECORD(Type, BaseType, TypeName, #__VA_ARGS__, __VA_ARGS__)

#define PELMIX_ENUM(Type, TypeName, ...)                                          \
    template <class Builder = ::pelmix::detail::EnumBuilder<Type>>                \
    ::pelmix::ValueType DescribeEnum(::pelmix::TypeKey<Type>) {                   \
        using enum Type;                                                          \
        return Builder::Build(TypeName, #__VA_ARGS__ __VA_OPT__(, ) __VA_ARGS__); \
    }                                                                             \
    static_assert(true)
