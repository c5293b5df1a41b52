/*
 * Turns property values into tagged bytes and back. Writing visits a value with ValueWriter, which
 * puts the tag and then the payload; reading switches on the tag and takes the same fields in the
 * same order, so the two sides must change together. Tables recurse on both sides through
 * WriteHashtable and ReadHashtable. ByteReader checks the bytes left before each read, and a
 * WireError abandons the value being built. Some kinds do not survive the trip: a player comes
 * back as an int32 and fallback text as plain text.
 */
#include "shooter/net/property_wire.h"

#include <bit>

#include <fmt/format.h>

namespace pelmix::shooter {
namespace {

// These numbers are the wire format, so changing one breaks exchange with a peer that uses the old
// one. They are not the variant's indexes: an enum value has tag 12 here but index 18 in
// PropertyValue.
enum class ValueTypeCode : uint8_t {
    Null = 0,
    String = 1,
    Int = 2,
    Byte = 3,
    Short = 4,
    Long = 5,
    Float = 6,
    Double = 7,
    Bool = 8,
    Vector2 = 9,
    Vector3 = 10,
    Quaternion = 11,
    Enum = 12,
    StringArray = 13,
    IntArray = 14,
    ByteArray = 15,
    FloatArray = 16,
    RealtimePlayerActorNumber = 17,
    Hashtable = 18,
    FallbackString = 19,
};

// The fewest bytes that one element of each kind of array, or one table entry, can take.
constexpr size_t MinStringBytes = 2;
// A one-byte tag for the key and one for the value, both null.
constexpr size_t MinEntryBytes = 2;

// Reads an element count and checks it before the caller allocates, so a short message cannot
// claim a huge array. `elementBytes` is the least an element takes on the wire and must not be
// zero.
size_t ReadCount(ByteReader& reader, size_t elementBytes, std::string_view what) {
    const int32_t count = reader.Int32();
    if (count < 0) throw WireError(fmt::format("Negative {} length {}", what, count));
    // Dividing avoids the overflow that multiplying the count could bring. With 10 bytes left and
    // 4-byte elements, 10 / 4 allows 2, so a count of 3 throws.
    if (static_cast<size_t>(count) > reader.Left() / elementBytes) {
        throw WireError(fmt::format("{} length {} exceeds the {} bytes left", what, count, reader.Left()));
    }
    return static_cast<size_t>(count);
}

void Put(ByteWriter& writer, ValueTypeCode tag) {
    writer.Byte(static_cast<uint8_t>(tag));
}

// The visitor behind WriteValue. It has no catch-all, so a new struct kind in PropertyValue does
// not compile until it gets an overload; ReadValue needs the matching case.
struct ValueWriter {
    ByteWriter& Out;

    void operator()(std::monostate) const { Put(Out, ValueTypeCode::Null); }
    void operator()(const std::string& text) const {
        Put(Out, ValueTypeCode::String);
        Out.String(text);
    }
    void operator()(int32_t number) const {
        Put(Out, ValueTypeCode::Int);
        Out.Int32(number);
    }
    void operator()(uint8_t number) const {
        Put(Out, ValueTypeCode::Byte);
        Out.Byte(number);
    }
    void operator()(int16_t number) const {
        Put(Out, ValueTypeCode::Short);
        Out.Int16(number);
    }
    void operator()(int64_t number) const {
        Put(Out, ValueTypeCode::Long);
        Out.Int64(number);
    }
    void operator()(float number) const {
        Put(Out, ValueTypeCode::Float);
        Out.Float(number);
    }
    void operator()(double number) const {
        Put(Out, ValueTypeCode::Double);
        Out.Double(number);
    }
    void operator()(bool flag) const {
        Put(Out, ValueTypeCode::Bool);
        Out.Byte(flag ? 1 : 0);
    }
    void operator()(const Vector2& v) const {
        Put(Out, ValueTypeCode::Vector2);
        Out.Float(v.x);
        Out.Float(v.y);
    }
    void operator()(const Vector3& v) const {
        Put(Out, ValueTypeCode::Vector3);
        Out.Float(v.x);
        Out.Float(v.y);
        Out.Float(v.z);
    }
    void operator()(const Quaternion& q) const {
        Put(Out, ValueTypeCode::Quaternion);
        Out.Float(q.x);
        Out.Float(q.y);
        Out.Float(q.z);
        Out.Float(q.w);
    }
    void operator()(const std::vector<std::string>& list) const {
        Put(Out, ValueTypeCode::StringArray);
        Out.Int32(static_cast<int32_t>(list.size()));
        for (const auto& text : list) Out.String(text);
    }
    void operator()(const std::vector<int32_t>& list) const {
        Put(Out, ValueTypeCode::IntArray);
        Out.Int32(static_cast<int32_t>(list.size()));
        for (const int32_t number : list) Out.Int32(number);
    }
    void operator()(const ByteArray& bytes) const {
        Put(Out, ValueTypeCode::ByteArray);
        Out.Int32(static_cast<int32_t>(bytes.Bytes.size()));
        Out.Bytes(bytes.Bytes);
    }
    void operator()(const std::vector<float>& list) const {
        Put(Out, ValueTypeCode::FloatArray);
        Out.Int32(static_cast<int32_t>(list.size()));
        for (const float number : list) Out.Float(number);
    }
    void operator()(const PlayerActor& player) const {
        Put(Out, ValueTypeCode::RealtimePlayerActorNumber);
        Out.Int32(player.ActorNumber);
    }
    void operator()(const TablePtr& table) const {
        Put(Out, ValueTypeCode::Hashtable);
        // A null pointer becomes a count of 0 and is read back as an empty table, not as null.
        // Nesting has to stay within MaxTableDepth, which the reader enforces and this side does
        // not.
        zv_LiteNetHashtableSerializer::WriteHashtable(Out, table.get());
    }
    void operator()(const EnumValue& value) const {
        Put(Out, ValueTypeCode::Enum);
        Out.String(value.Type);
        Out.Int32(value.Value);
    }
    void operator()(const FallbackText& text) const {
        Put(Out, ValueTypeCode::FallbackString);
        Out.String(text.Text);
    }
};

PropertyValue ReadEnum(ByteReader& reader) {
    std::string type = reader.String();
    // Both fields are read before the name is judged, so the reader stands behind the value either
    // way. An enumeration with another name is kept as its bare int32.
    const int32_t number = reader.Int32();
    if (type == RoundStyleEnumName || type == GameModeEnumName) return EnumValue{std::move(type), number};
    return number;
}

// Picks the kinds that may be keys and keeps their width, so byte 1 and int32 1 stay separate
// entries. Fallback text becomes an ordinary text key.
struct Keyer {
    std::optional<PropertyKey> operator()(std::string&& text) const { return PropertyKey(std::move(text)); }
    std::optional<PropertyKey> operator()(FallbackText&& text) const { return PropertyKey(std::move(text.Text)); }
    std::optional<PropertyKey> operator()(int32_t number) const { return PropertyKey(number); }
    std::optional<PropertyKey> operator()(uint8_t number) const { return PropertyKey(number); }
    std::optional<PropertyKey> operator()(int16_t number) const { return PropertyKey(number); }
    std::optional<PropertyKey> operator()(int64_t number) const { return PropertyKey(number); }
    // Matches the remaining kinds exactly, which stops a float or a boolean from being converted
    // into one of the integer keys above.
    std::optional<PropertyKey> operator()(auto&&) const { return std::nullopt; }
};

std::optional<PropertyKey> AsKey(PropertyValue&& value) {
    return std::visit(Keyer{}, std::move(value));
}

// Widens a key to a value so that WriteValue can give it a tag like any other.
PropertyValue KeyValue(const PropertyKey& key) {
    return std::visit([](const auto& inner) { return PropertyValue(inner); }, key);
}

}  // namespace

// Writes the low byte first: 0x0102 at width 2 becomes 02 01. Signed callers cast to the unsigned
// type of the same width, so an int16 of -2 becomes FE FF.
void ByteWriter::Raw(uint64_t value, int width) {
    for (int i = 0; i < width; ++i) _bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void ByteWriter::Float(float value) {
    Raw(std::bit_cast<uint32_t>(value), 4);
}

void ByteWriter::Double(double value) {
    Raw(std::bit_cast<uint64_t>(value), 8);
}

// The prefix is the length plus one, with 0 for empty text: "abc" is written as 04 00 61 62 63.
void ByteWriter::String(std::string_view text) {
    if (text.empty()) return UInt16(0);
    // At 65535 bytes the prefix would wrap to 0 and read as empty. The throw leaves earlier bytes,
    // such as the value's tag, in the buffer, so that buffer no longer holds a whole message.
    if (text.size() >= 0xFFFF) throw WireError(fmt::format("A text of {} bytes is too long to send", text.size()));
    UInt16(static_cast<uint16_t>(text.size() + 1));
    _bytes.append(text);
}

uint64_t ByteReader::Raw(int width) {
    // Checked before anything is taken, so a failed read leaves the position where it was.
    if (Left() < static_cast<size_t>(width)) throw WireError("The message ends inside a value");
    uint64_t value = 0;
    // One byte at a time, low byte first, so no load is ever unaligned.
    for (int i = 0; i < width; ++i) {
        // The inner cast stops a signed `char` from extending its sign: byte 0x80 would otherwise
        // set all the bits above it.
        value |= static_cast<uint64_t>(static_cast<uint8_t>(_bytes[_position + i])) << (8 * i);
    }
    _position += width;
    return value;
}

uint8_t ByteReader::Byte() {
    return static_cast<uint8_t>(Raw(1));
}
int16_t ByteReader::Int16() {
    return static_cast<int16_t>(Raw(2));
}
uint16_t ByteReader::UInt16() {
    return static_cast<uint16_t>(Raw(2));
}
int32_t ByteReader::Int32() {
    return static_cast<int32_t>(Raw(4));
}
int64_t ByteReader::Int64() {
    return static_cast<int64_t>(Raw(8));
}
float ByteReader::Float() {
    return std::bit_cast<float>(static_cast<uint32_t>(Raw(4)));
}
double ByteReader::Double() {
    return std::bit_cast<double>(Raw(8));
}

std::string ByteReader::String() {
    const uint16_t length = UInt16();
    if (length == 0) return {};
    // Takes the one back off the prefix: 4 means three bytes. A prefix of 1 also gives empty text.
    return std::string(Bytes(length - 1));
}

// Returns a view into the reader's data, not a copy, so it lasts only as long as that buffer.
// Callers that keep the bytes copy them into a string.
std::string_view ByteReader::Bytes(size_t count) {
    if (Left() < count) throw WireError(fmt::format("A length of {} exceeds the {} bytes left", count, Left()));
    const auto bytes = _bytes.substr(_position, count);
    _position += count;
    return bytes;
}

void zv_LiteNetHashtableSerializer::WriteValue(ByteWriter& writer, const PropertyValue& value) {
    std::visit(ValueWriter{writer}, value);
}

// Entries go out in the map's key order, so insertion order does not affect the bytes. A table
// with "a" set to int32 5 takes 13 bytes: 4 for the count, 4 for the key (tag, two-byte prefix,
// letter) and 5 for the value.
void zv_LiteNetHashtableSerializer::WriteHashtable(ByteWriter& writer, const PropertyTable* table) {
    if (!table) return writer.Int32(0);
    writer.Int32(static_cast<int32_t>(table->Entries.size()));
    for (const auto& [key, value] : table->Entries) {
        WriteValue(writer, KeyValue(key));
        WriteValue(writer, value);
    }
}

PropertyValue zv_LiteNetHashtableSerializer::ReadValue(ByteReader& reader, int depth) {
    const uint8_t tag = reader.Byte();
    switch (static_cast<ValueTypeCode>(tag)) {
        case ValueTypeCode::Null: return {};
        case ValueTypeCode::String: return reader.String();
        case ValueTypeCode::Int: return reader.Int32();
        case ValueTypeCode::Byte: return reader.Byte();
        case ValueTypeCode::Short: return reader.Int16();
        case ValueTypeCode::Long: return reader.Int64();
        case ValueTypeCode::Float: return reader.Float();
        case ValueTypeCode::Double: return reader.Double();
        // Only a byte of exactly 1 is true; 2 reads as false.
        case ValueTypeCode::Bool: return reader.Byte() == 1;
        case ValueTypeCode::Vector2: {
            const float x = reader.Float();
            return Vector2{x, reader.Float()};
        }
        case ValueTypeCode::Vector3: {
            const float x = reader.Float();
            const float y = reader.Float();
            return Vector3{x, y, reader.Float()};
        }
        case ValueTypeCode::Quaternion: {
            const float x = reader.Float();
            const float y = reader.Float();
            const float z = reader.Float();
            return Quaternion{x, y, z, reader.Float()};
        }
        case ValueTypeCode::Enum: return ReadEnum(reader);
        case ValueTypeCode::StringArray: {
            std::vector<std::string> list(ReadCount(reader, MinStringBytes, "text array"));
            for (auto& text : list) text = reader.String();
            return list;
        }
        case ValueTypeCode::IntArray: {
            std::vector<int32_t> list(ReadCount(reader, 4, "number array"));
            for (auto& number : list) number = reader.Int32();
            return list;
        }
        case ValueTypeCode::ByteArray: return ByteArray{std::string(reader.Bytes(ReadCount(reader, 1, "byte array")))};
        case ValueTypeCode::FloatArray: {
            std::vector<float> list(ReadCount(reader, 4, "float array"));
            for (auto& number : list) number = reader.Float();
            return list;
        }
        case ValueTypeCode::RealtimePlayerActorNumber: return reader.Int32();
        // `depth` belongs to the table that holds this value, so the nested one counts one deeper.
        case ValueTypeCode::Hashtable: return ReadHashtable(reader, depth + 1);
        case ValueTypeCode::FallbackString: return reader.String();
    }
    // An unknown tag says nothing about its payload's length, so the next value cannot be found
    // and reading has to stop.
    throw WireError(fmt::format("Unsupported LiteNetUdp value type: {}", tag));
}

TablePtr zv_LiteNetHashtableSerializer::ReadHashtable(ByteReader& reader, int depth) {
    // Bounds the recursion, and with it the stack a message can use. Starting at 1, the eighth
    // level is read and the ninth throws.
    if (depth > MaxTableDepth) throw WireError(fmt::format("Tables nested deeper than {}", MaxTableDepth));
    const size_t count = ReadCount(reader, MinEntryBytes, "table");
    auto table = MakeTable();
    for (size_t i = 0; i < count; ++i) {
        auto key = ReadValue(reader, depth);
        auto value = ReadValue(reader, depth);
        // The value has already been read even when the key is dropped, which keeps the reader in
        // step with the next entry. A repeated key takes the last value, so the table can end up
        // smaller than `count`.
        if (auto asKey = AsKey(std::move(key))) table->Entries.insert_or_assign(std::move(*asKey), std::move(value));
    }
    return table;
}

}  // namespace pelmix::shooter
