// The bytes of a property table: an int32 count, then each key and value as a one-byte tag and its payload,
// little-endian throughout. The reader bounds what a peer can make it build.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "shooter/net/property_table.h"

namespace pelmix::shooter {

// What ends the reading of one message; the connection and all state stay.
class WireError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A table may hold tables this many levels deep, the outermost counting as one.
constexpr int MaxTableDepth = 8;
// No message is larger, on either side.
constexpr size_t MaxMessageBytes = 256 * 1024;

// The names of the enumerations that travel in tables, as writer and reader both spell them.
inline constexpr std::string_view RoundStyleEnumName = "ZORV.RoundStyle";
inline constexpr std::string_view GameModeEnumName = "ZORV.GameMode";

class ByteWriter {
public:
    void Byte(uint8_t value) { _bytes.push_back(static_cast<char>(value)); }
    void Int16(int16_t value) { Raw(static_cast<uint16_t>(value), 2); }
    void UInt16(uint16_t value) { Raw(value, 2); }
    void Int32(int32_t value) { Raw(static_cast<uint32_t>(value), 4); }
    void Int64(int64_t value) { Raw(static_cast<uint64_t>(value), 8); }
    void Float(float value);
    void Double(double value);
    // Throws `WireError` for a text of 65,535 bytes or more.
    void String(std::string_view text);
    void Bytes(std::string_view bytes) { _bytes.append(bytes); }

    std::string& Data() { return _bytes; }
    std::string Take() { return std::move(_bytes); }

private:
    void Raw(uint64_t value, int width);

    std::string _bytes;
};

// Every read throws `WireError` when the data ends first.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : _bytes(bytes) {}

    uint8_t Byte();
    int16_t Int16();
    uint16_t UInt16();
    int32_t Int32();
    int64_t Int64();
    float Float();
    double Double();
    std::string String();
    std::string_view Bytes(size_t count);

    size_t Left() const { return _bytes.size() - _position; }
    size_t Position() const { return _position; }

private:
    uint64_t Raw(int width);

    std::string_view _bytes;
    size_t _position = 0;
};

// The one writer and reader of the format.
struct zv_LiteNetHashtableSerializer {
    static void WriteValue(ByteWriter& writer, const PropertyValue& value);
    // A null table is written as an empty one.
    static void WriteHashtable(ByteWriter& writer, const PropertyTable* table);
    static void WriteHashtable(ByteWriter& writer, const PropertyTable& table) { WriteHashtable(writer, &table); }

    // `depth` is that of the table being read, 1 for the outermost.
    static PropertyValue ReadValue(ByteReader& reader, int depth = 1);
    static TablePtr ReadHashtable(ByteReader& reader, int depth = 1);
};

}  // namespace pelmix::shooter
