// The shooter's property table: a key/value table of basic values, nested tables and arrays, which every event
// carries and which holds the room's and each player's properties.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pelmix::shooter {

struct PropertyTable;
using TablePtr = std::shared_ptr<PropertyTable>;

struct Vector2 {
    float x = 0, y = 0;
    bool operator==(const Vector2&) const = default;
};
struct Vector3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vector3&) const = default;
};
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    bool operator==(const Quaternion&) const = default;
};
// A value of an enumeration, under the enumeration's qualified name.
struct EnumValue {
    std::string Type;
    int32_t Value = 0;
    bool operator==(const EnumValue&) const = default;
};
// Raw bytes, apart from text.
struct ByteArray {
    std::string Bytes;
    bool operator==(const ByteArray&) const = default;
};
// A room player written as a value; it is read back as its bare actor number.
struct PlayerActor {
    int32_t ActorNumber = 0;
    bool operator==(const PlayerActor&) const = default;
};
// The text form of a value of a kind that has no tag of its own.
struct FallbackText {
    std::string Text;
    bool operator==(const FallbackText&) const = default;
};

// The order of the alternatives is the order in which a writer picks a tag.
using PropertyValue = std::variant<std::monostate, std::string, int32_t, uint8_t, int16_t, int64_t, float, double, bool,
                                   Vector2, Vector3, Quaternion, std::vector<std::string>, std::vector<int32_t>,
                                   ByteArray, std::vector<float>, PlayerActor, TablePtr, EnumValue, FallbackText>;

// Keys are values too, but only text and whole numbers are kept as keys: a reader drops any other.
using PropertyKey = std::variant<std::string, int32_t, uint8_t, int16_t, int64_t>;

// Entry order carries no meaning. Copies are shallow: a nested table is shared.
struct PropertyTable {
    std::map<PropertyKey, PropertyValue> Entries;

    bool Empty() const { return Entries.empty(); }
    size_t Size() const { return Entries.size(); }
    bool Has(std::string_view key) const;
    // Null when the key is absent.
    const PropertyValue* Find(std::string_view key) const;
    void Set(std::string key, PropertyValue value);
    bool Erase(std::string_view key);

    // The tolerant readers that every handler uses.
    int32_t ReadInt32(std::string_view key, int32_t fallback) const;
    // The text of a text value; `fallback` for any other kind.
    std::string ReadString(std::string_view key, std::string_view fallback = {}) const;
    // True only for a boolean true.
    bool ReadTrue(std::string_view key) const;
    // A nested table, or a new empty one.
    TablePtr ReadTable(std::string_view key) const;
    std::optional<float> ReadFloat(std::string_view key) const;

    bool operator==(const PropertyTable& other) const;
};

TablePtr MakeTable();
TablePtr CloneHashtable(const PropertyTable* table);
inline TablePtr CloneHashtable(const TablePtr& table) {
    return CloneHashtable(table.get());
}

// The integer form of a value: int32 as is, a byte 0-255, int16 sign-extended, int64 cut to its low 32 bits, a float
// or double rounded half to even, a boolean 1 or 0, a decimal text parsed; `fallback` when none of these fits.
int32_t ReadInt32(const PropertyValue* value, int32_t fallback);
inline int32_t ReadInt32(const PropertyValue& value, int32_t fallback) {
    return ReadInt32(&value, fallback);
}
// True for a boolean true or a whole number that is not zero.
bool ReadRoomBool(const PropertyValue* value);
// The text of a text value, or none.
const std::string* TextOf(const PropertyValue* value);
// The name of a value's kind, for logs.
std::string_view KindName(const PropertyValue& value);
// A value as a log shows it.
std::string ValueText(const PropertyValue& value);

}  // namespace pelmix::shooter
