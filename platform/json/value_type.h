// The run-time description of a type that the JSON reader and writer walk. record.h builds these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelmix {

// The module that type tags name for the app's own records and enumerations.
inline constexpr std::string_view AppModule = "Assembly-Tindral";

enum class ValueKind : uint8_t {
    Bool,
    Integer,
    Float,
    Double,
    CustomNumber,
    Text,
    String,
    Date,
    Record,
    List,
    Map,
    Nullable,
    Any,
    Tree,
};

struct ValueType;
// Types are reached through functions, so that a record can hold a list of itself.
using TypeGetter = const ValueType& (*)();

// Called for each element of a list, or with the key for each entry of a map.
class ElementVisitor {
public:
    virtual void Visit(std::string_view key, const void* element) = 0;

protected:
    ~ElementVisitor() = default;
};

// Gives a new element its value.
class ElementFiller {
public:
    virtual void Fill(void* element) = 0;

protected:
    ~ElementFiller() = default;
};

struct Field {
    std::string Name;
    TypeGetter Type = nullptr;
    size_t Offset = 0;
    // Set for a computed member, which is written but never read.
    void (*Compute)(const void* record, ElementVisitor& visitor) = nullptr;
    // An enumeration, or a list of them, written by name.
    bool ByName = false;
    std::string Key;  // "\"Name\":"
};

struct Enumerator {
    std::string Name;
    int64_t Value;
};

struct ValueType {
    ValueKind Kind;
    std::string Name;  // With its namespace.
    std::string Tag;   // With its module too.
    size_t Size = 0;
    std::shared_ptr<void> (*Create)() = nullptr;

    // Integers and enumerations.
    bool Signed = false;
    std::vector<Enumerator> Enumerators;

    std::string (*FormatNumber)(const void* number) = nullptr;
    bool (*ParseNumber)(std::string_view text, void* number) = nullptr;

    // Records; the fields of a base come first.
    std::vector<Field> Fields;
    const ValueType* Base = nullptr;
    size_t BaseOffset = 0;

    // Lists, maps and nullable values; for an untyped member, the base that its record must have.
    TypeGetter Element = nullptr;
    void (*ForEach)(const void* container, ElementVisitor& visitor) = nullptr;
    // Lists whose elements lie one after the other, `Element().Size` bytes apart: where they begin and how many there
    // are. Null for any other container.
    std::pair<const void*, size_t> (*Contiguous)(const void* list) = nullptr;
    void (*Clear)(void* container) = nullptr;
    // False when the key does not fit the map.
    bool (*Add)(void* container, std::string_view key, ElementFiller& filler) = nullptr;

    // The name without namespace or outer class.
    std::string_view ShortName() const;
    // Where the `wanted` part of a value of this type lies, if it is of that type or derives from it.
    std::optional<size_t> OffsetOf(const ValueType& wanted) const;
    const Enumerator* FindEnumerator(int64_t value) const;
    const Enumerator* FindEnumerator(std::string_view name) const;
};

namespace detail {

// The parts of record.h that need not be templates.
ValueType BasicType(ValueKind kind, std::string_view name);
ValueType IntegerType(size_t size, bool isSigned);
ValueType EnumType(ValueType integer, std::string_view name, std::string_view enumerators,
                   std::initializer_list<int64_t> values);
ValueType GenericType(ValueKind kind, std::string_view name, std::initializer_list<const ValueType*> arguments);
ValueType ArrayType(const ValueType& element);
const ValueType* Keep(ValueType (*describe)());
std::shared_ptr<void> Own(void* value, void (*destroy)(void*));

}  // namespace detail
}  // namespace pelmix
