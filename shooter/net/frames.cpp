/*
 * Writes and reads the shooter's messages with one byte layout, which the encoders and
 * `DecodeMessage` must keep alike. Decoding also records where the table lies in the message, and
 * `StampedEvent` uses those offsets to copy the table's bytes instead of encoding it again. The
 * remaining functions sort event codes and check names, and keep no state.
 */
#include "shooter/net/frames.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

namespace pelmix::shooter {
namespace {

// Indexed by the values of `zv_LiteNetMessageType`, so the order must follow that enum; slot 0 is
// a filler, as the types start at 1.
constexpr std::array<std::string_view, 11> TypeNames = {
    "",          "Event", "TargetedEvent", "JoinInfo",          "PlayerJoined", "PlayerLeft",
    "RoomState", "Spawn", "Destroy",       "TransformSnapshot", "Rpc",
};

bool InRange(uint8_t code, uint8_t first, uint8_t last) {
    return code >= first && code <= last;
}

}  // namespace

// Type 10 gives "Rpc"; 0 and 11 fall outside the names and give "0" and "11".
std::string MessageTypeName(uint8_t type) {
    if (type >= 1 && type < TypeNames.size()) return std::string(TypeNames[type]);
    return fmt::format("{}", type);
}

// The gaps are control codes, such as 206 to 208 and 213 to 218. 221 stands for two events, so
// leaving the match counts as gameplay too.
bool IsGameplayEvent(uint8_t code) {
    return InRange(code, 201, 205) || InRange(code, 209, 212) || InRange(code, 219, 225) || code == 228 ||
           code == 229 || code == 231 || code == 232;
}

bool IsSequencedEvent(uint8_t code) {
    // A bot batch holds whole poses, so a late one is of no more use than a late snapshot.
    return code == EventCode::PlayerSnapshotEvent || code == EventCode::BotTransformSnapshotEvent ||
           code == EventCode::BotTransformBatchEvent || code == EventCode::VehicleSnapshotEvent;
}

std::string EncodeEvent(uint8_t code, const PropertyTable* table) {
    ByteWriter writer;
    writer.Byte(static_cast<uint8_t>(zv_LiteNetMessageType::Event));
    writer.Byte(code);
    zv_LiteNetHashtableSerializer::WriteHashtable(writer, table);
    return writer.Take();
}

std::string EncodeTargetedEvent(int32_t target, uint8_t code, const PropertyTable* table) {
    ByteWriter writer;
    writer.Byte(static_cast<uint8_t>(zv_LiteNetMessageType::TargetedEvent));
    // The target sits between type and code, where `DecodeMessage` reads it for this type alone.
    writer.Int32(target);
    writer.Byte(code);
    zv_LiteNetHashtableSerializer::WriteHashtable(writer, table);
    return writer.Take();
}

ShooterMessage DecodeMessage(std::string_view bytes) {
    if (bytes.size() > MaxMessageBytes) throw WireError(fmt::format("A message of {} bytes", bytes.size()));
    ByteReader reader(bytes);
    ShooterMessage message;
    const uint8_t type = reader.Byte();
    // Checked before the cast: the enum's types from 3 up have names for the error but are refused
    // here.
    if (type != 1 && type != 2)
        throw WireError(fmt::format("Unhandled LiteNetUdp message type: {}", MessageTypeName(type)));
    message.Type = static_cast<zv_LiteNetMessageType>(type);
    if (message.Type == zv_LiteNetMessageType::TargetedEvent) message.Target = reader.Int32();
    message.Code = reader.Byte();
    message.TableOffset = reader.Position();
    message.Table = zv_LiteNetHashtableSerializer::ReadHashtable(reader);
    message.TableEnd = reader.Position();
    return message;
}

// `decoded` must come from this same `message`, or its offsets cut the wrong bytes. The result is
// a plain event even when a targeted one came in, so the target is gone.
std::string StampedEvent(std::string_view message, const ShooterMessage& decoded, int32_t sender) {
    // Bytes after the table are left behind, and the count is the one written, so the stamp is always the last entry
    // read; a key repeated later wins, so it overrides any sender that the client wrote itself.
    const std::string_view table = message.substr(decoded.TableOffset, decoded.TableEnd - decoded.TableOffset);
    ByteReader count(table);
    ByteWriter writer;
    writer.Byte(static_cast<uint8_t>(zv_LiteNetMessageType::Event));
    writer.Byte(decoded.Code);
    writer.Int32(count.Int32() + 1);
    // Skips the old four-byte count, just replaced: a table of 3 entries goes out with count 4,
    // its entries' bytes untouched.
    writer.Bytes(table.substr(4));
    zv_LiteNetHashtableSerializer::WriteValue(writer, std::string(SenderActorKey));
    zv_LiteNetHashtableSerializer::WriteValue(writer, sender);
    return writer.Take();
}

bool IsPlainTemplateName(std::string_view name) {
    constexpr size_t MaxLength = 64;
    // Explicit ranges keep the locale out of it. A dot or slash fails, so "../a" is refused, as
    // are an empty name and one of 65 characters.
    return !name.empty() && name.size() <= MaxLength && std::ranges::all_of(name, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

}  // namespace pelmix::shooter
