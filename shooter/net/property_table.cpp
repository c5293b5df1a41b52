/*
 * Looks up, converts, compares and prints the variant values of a property table. The table's
 * typed readers all go through Find, which returns null for a missing key, so a missing key and a
 * value of an unfit kind end in the same default. Integer reads visit the value with Converter,
 * log text with Printer. Nothing here locks, so a table shared through its pointer needs outside
 * ordering once any thread changes it.
 */
#include "shooter/net/property_table.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace pelmix::shooter {
namespace {

// Keys of different kinds never compare equal: a table holding the int32 key 5 has no entry for
// the text "5".
PropertyKey KeyOf(std::string_view key) {
    return PropertyKey(std::string(key));
}

std::optional<int32_t> FromDouble(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double rounded = std::nearbyint(value);  // The default rounding mode takes halves to even.
    // Tested after rounding and before the cast, since casting a double outside int32 is
    // undefined. 2147483647.4 rounds to 2147483647 and passes; 2147483647.5 rounds to 2147483648
    // and gives none.
    if (rounded < std::numeric_limits<int32_t>::min() || rounded > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(rounded);
}

std::optional<int32_t> FromText(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // `from_chars` takes a minus sign but no plus, so " +12 " needs this step to become 12.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be used up: "12a" and "3.5" stop early and "2147483648" is out of range,
    // so each gives none.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return number;
}

// Compares nested tables by content, where the variant's own comparison would compare their
// addresses. Two null tables are equal; a null and an empty one are not. Kinds must match first,
// so int32 1 differs from byte 1.
bool ValuesEqual(const PropertyValue& left, const PropertyValue& right) {
    if (left.index() != right.index()) return false;
    if (const auto* table = std::get_if<TablePtr>(&left)) {
        const auto& other = std::get<TablePtr>(right);
        if (!*table || !other) return !*table == !other;
        return **table == *other;
    }
    return left == right;
}

struct Converter {
    std::optional<int32_t> operator()(std::monostate) const { return std::nullopt; }
    std::optional<int32_t> operator()(int32_t number) const { return number; }
    std::optional<int32_t> operator()(uint8_t number) const { return number; }
    std::optional<int32_t> operator()(int16_t number) const { return number; }
    std::optional<int32_t> operator()(int64_t number) const {
        // Going through unsigned keeps the low 32 bits: 4294967297 becomes 1.
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(number)));
    }
    std::optional<int32_t> operator()(float number) const { return FromDouble(number); }
    std::optional<int32_t> operator()(double number) const { return FromDouble(number); }
    std::optional<int32_t> operator()(bool flag) const { return flag ? 1 : 0; }
    std::optional<int32_t> operator()(const std::string& text) const { return FromText(text); }
    std::optional<int32_t> operator()(const FallbackText& text) const { return FromText(text.Text); }
    std::optional<int32_t> operator()(const PlayerActor& player) const { return player.ActorNumber; }
    std::optional<int32_t> operator()(const EnumValue& value) const { return value.Value; }
    std::optional<int32_t> operator()(const auto&) const { return std::nullopt; }
};

// Tables, lists and byte arrays are shown by size alone, so a nested table is never walked. Text
// is printed without quotes, which makes the text "5" look like the number 5; KindName tells them
// apart.
struct Printer {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(const FallbackText& text) const { return text.Text; }
    std::string operator()(uint8_t number) const { return fmt::format("{}", int(number)); }
    std::string operator()(bool flag) const { return flag ? "True" : "False"; }
    std::string operator()(const Vector2& v) const { return fmt::format("({}, {})", v.x, v.y); }
    std::string operator()(const Vector3& v) const { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }
    std::string operator()(const Quaternion& q) const { return fmt::format("({}, {}, {}, {})", q.x, q.y, q.z, q.w); }
    std::string operator()(const EnumValue& value) const { return fmt::format("{}", value.Value); }
    std::string operator()(const PlayerActor& player) const { return fmt::format("#{}", player.ActorNumber); }
    std::string operator()(const TablePtr& table) const {
        return fmt::format("{{{} entries}}", table ? table->Size() : 0);
    }
    std::string operator()(const ByteArray& bytes) const { return fmt::format("[{} bytes]", bytes.Bytes.size()); }
    template <class T>
    std::string operator()(const std::vector<T>& list) const {
        return fmt::format("[{} items]", list.size());
    }
    template <class Number>
    std::string operator()(Number number) const {
        return fmt::format("{}", number);
    }
};

}  // namespace

bool PropertyTable::Has(std::string_view key) const {
    return Entries.contains(KeyOf(key));
}

// The pointer leads into the map's node: it survives changes to other keys and dies with its own
// entry or the table. Set on the same key changes the value behind it.
const PropertyValue* PropertyTable::Find(std::string_view key) const {
    const auto found = Entries.find(KeyOf(key));
    return found == Entries.end() ? nullptr : &found->second;
}

void PropertyTable::Set(std::string key, PropertyValue value) {
    Entries.insert_or_assign(PropertyKey(std::move(key)), std::move(value));
}

bool PropertyTable::Erase(std::string_view key) {
    return Entries.erase(KeyOf(key)) > 0;
}

int32_t PropertyTable::ReadInt32(std::string_view key, int32_t fallback) const {
    return shooter::ReadInt32(Find(key), fallback);
}

std::string PropertyTable::ReadString(std::string_view key, std::string_view fallback) const {
    const std::string* text = TextOf(Find(key));
    return text ? *text : std::string(fallback);
}

bool PropertyTable::ReadTrue(std::string_view key) const {
    const auto* value = Find(key);
    return value && std::holds_alternative<bool>(*value) && std::get<bool>(*value);
}

// A stored table is returned shared, so writes to it show in this table. The empty one made for a
// missing key is not inserted, so writes to it do not.
TablePtr PropertyTable::ReadTable(std::string_view key) const {
    const auto* value = Find(key);
    if (value) {
        if (const auto* table = std::get_if<TablePtr>(value); table && *table) return *table;
    }
    return MakeTable();
}

std::optional<float> PropertyTable::ReadFloat(std::string_view key) const {
    const auto* value = Find(key);
    if (!value) return std::nullopt;
    if (const auto* number = std::get_if<float>(value)) return *number;
    if (const auto* number = std::get_if<double>(value)) return static_cast<float>(*number);
    if (const auto* number = std::get_if<int32_t>(value)) return static_cast<float>(*number);
    return std::nullopt;
}

bool PropertyTable::operator==(const PropertyTable& other) const {
    if (Entries.size() != other.Entries.size()) return false;
    // Both maps are sorted by key, so equal tables line up entry by entry. The size check above
    // keeps `right` from running past its end.
    for (auto left = Entries.begin(), right = other.Entries.begin(); left != Entries.end(); ++left, ++right) {
        if (left->first != right->first || !ValuesEqual(left->second, right->second)) return false;
    }
    return true;
}

TablePtr MakeTable() {
    return std::make_shared<PropertyTable>();
}

TablePtr CloneHashtable(const PropertyTable* table) {
    return table ? std::make_shared<PropertyTable>(*table) : MakeTable();
}

int32_t ReadInt32(const PropertyValue* value, int32_t fallback) {
    if (!value) return fallback;
    return std::visit(Converter{}, *value).value_or(fallback);
}

bool ReadRoomBool(const PropertyValue* value) {
    if (!value) return false;
    if (const auto* flag = std::get_if<bool>(value)) return *flag;
    if (std::holds_alternative<std::monostate>(*value)) return false;
    // Text must be turned away before ReadInt32, which would parse "1" and make it true.
    if (std::holds_alternative<std::string>(*value) || std::holds_alternative<FallbackText>(*value)) return false;
    return ReadInt32(value, 0) != 0;
}

const std::string* TextOf(const PropertyValue* value) {
    if (!value) return nullptr;
    if (const auto* text = std::get_if<std::string>(value)) return text;
    if (const auto* text = std::get_if<FallbackText>(value)) return &text->Text;
    return nullptr;
}

std::string_view KindName(const PropertyValue& value) {
    // Indexed by the variant's alternative, so this list must follow the order of PropertyValue:
    // index 17 is TablePtr, hence "Hashtable". A new alternative needs its name at the same place.
    static constexpr std::string_view Names[] = {
        "Null",    "String",     "Int",      "Byte",  "Short",  "Long",    "Float",  "Double",    "Boolean", "Vector2",
        "Vector3", "Quaternion", "String[]", "Int[]", "Byte[]", "Float[]", "Player", "Hashtable", "Enum",    "Text",
    };
    return Names[value.index()];
}

std::string ValueText(const PropertyValue& value) {
    return std::visit(Printer{}, value);
}

}  // namespace pelmix::shooter
