/*
 * Builds the descriptions that reading and writing rely on: names, tags, enumerators and field
 * offsets. The macros pass their argument list both as text and as values, and the two are paired
 * here by position. A type is recognised by the address of its ValueType, so each type needs one
 * lasting description, which Keep provides.
 */
#include "platform/json/value_type.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/json/record.h"
#include "platform/text/strings.h"

namespace pelmix {
namespace {

constexpr std::string_view CoreModule = "Core";

// Tag must stay the name, then a comma, a space and the module: ArrayType and
// RecordRegistry::Resolve cut it by the length of Name.
void SetName(ValueType& type, std::string_view name, std::string_view module) {
    type.Name = name;
    type.Tag = fmt::format("{}, {}", name, module);
}

// Splits a macro's argument list at the commas outside parentheses.
std::vector<std::string> SplitArguments(std::string_view list) {
    // Starts with one empty argument, so back() is valid from the first character. In Trumps,
    // Renamed("class", Class) the second comma stands at depth 1 and does not split, which gives
    // two arguments. An empty list gives one empty string.
    std::vector<std::string> arguments(1);
    int depth = 0;
    for (const char c : list) {
        depth += (c == '(') - (c == ')');
        if (c == ',' && depth == 0) {
            arguments.emplace_back();
        } else if (c != ' ') {
            arguments.back() += c;
        }
    }
    return arguments;
}

}  // namespace

std::string_view ValueType::ShortName() const {
    // "Deck.Card" gives "Card". Without a separator find_last_of returns npos, and npos + 1 wraps
    // to 0, so the whole name is kept.
    return std::string_view(Name).substr(Kind == ValueKind::Record ? Name.find_last_of(".+") + 1 : 0);
}

std::optional<size_t> ValueType::OffsetOf(const ValueType& wanted) const {
    size_t offset = 0;
    // The offset grows before type moves on, because BaseOffset belongs to the derived type. With
    // bases at 8 and then 16, the grandparent lies at 24.
    for (const ValueType* type = this; type; offset += type->BaseOffset, type = type->Base) {
        if (type == &wanted) return offset;
    }
    return std::nullopt;
}

const Enumerator* ValueType::FindEnumerator(int64_t value) const {
    const auto found = std::ranges::find(Enumerators, value, &Enumerator::Value);
    return found == Enumerators.end() ? nullptr : &*found;
}

const Enumerator* ValueType::FindEnumerator(std::string_view name) const {
    const auto found = std::ranges::find(Enumerators, name, &Enumerator::Name);
    return found == Enumerators.end() ? nullptr : &*found;
}

namespace detail {

ValueType BasicType(ValueKind kind, std::string_view name) {
    ValueType type{.Kind = kind};
    SetName(type, name, CoreModule);
    return type;
}

ValueType IntegerType(size_t size, bool isSigned) {
    // Size is in bytes: 4 and signed gives "Int32", 8 and unsigned gives "UInt64". One byte has
    // names of its own.
    const std::string name =
        size == 1 ? (isSigned ? "SByte" : "Byte") : fmt::format("{}Int{}", isSigned ? "" : "U", size * 8);
    ValueType type = BasicType(ValueKind::Integer, "System." + name);
    type.Signed = isSigned;
    return type;
}

ValueType EnumType(ValueType integer, std::string_view name, std::string_view enumerators,
                   std::initializer_list<int64_t> values) {
    SetName(integer, name, AppModule);
    const auto names = SplitArguments(enumerators);
    // The size before the push is the index of the next name: for Hearts, Spades with 0 and 5, the
    // 5 meets names[1].
    for (const int64_t value : values) integer.Enumerators.push_back({names[integer.Enumerators.size()], value});
    return integer;
}

ValueType GenericType(ValueKind kind, std::string_view name, std::initializer_list<const ValueType*> arguments) {
    std::vector<std::string> tags;
    for (const ValueType* argument : arguments) tags.push_back(argument->Tag);
    // Each argument's full tag gets its own brackets, as in Dictionary`2[[System.Int32,
    // Core],[System.String, Core]].
    return BasicType(kind, fmt::format("{}`{}[[{}]]", name, tags.size(), Join(tags, "],[")));
}

ValueType ArrayType(const ValueType& element) {
    return {.Kind = ValueKind::List,
            .Name = element.Name + "[]",
            .Tag = element.Name + "[]" + element.Tag.substr(element.Name.size())};
}

const ValueType* Keep(ValueType (*describe)()) {
    return new ValueType(describe());
}

std::shared_ptr<void> Own(void* value, void (*destroy)(void*)) {
    return {value, destroy};
}

ValueType RecordType(const void* prototype, std::string_view name, std::string_view members,
                     std::initializer_list<FieldSource> fields, const ValueType* base, size_t baseOffset) {
    ValueType type{.Kind = ValueKind::Record, .Base = base, .BaseOffset = baseOffset};
    SetName(type, name, AppModule);
    if (base) type.Fields = base->Fields;
    for (Field& inherited : type.Fields) inherited.Offset += baseOffset;

    const auto names = SplitArguments(members);
    auto member = names.begin();
    for (const FieldSource& source : fields) {
        Field field = source.Ready ? *source.Ready
                                   : Field{.Name = source.Name,
                                           .Type = source.Type,
                                           .Offset = Distance(prototype, source.Member),
                                           .ByName = source.ByName};
        if (field.Name.empty()) field.Name = *member;
        field.Key = fmt::format("\"{}\":", field.Name);
        type.Fields.push_back(std::move(field));
        ++member;
    }
    return type;
}

}  // namespace detail
}  // namespace pelmix
