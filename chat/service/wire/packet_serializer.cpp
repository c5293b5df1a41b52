/*
 * Turns packets into a flag byte and JSON, and back. Writing picks the JSON form by the variant's
 * current type and may gzip it; reading follows the flag and admits only the variant's own types.
 * Framing wraps both directions with a byte count.
 */
#include "chat/service/wire/packet_serializer.h"

#include "chat/service/wire/little_endian.h"
#include "platform/gzip/gzip.h"
#include "platform/json/json.h"
#include "platform/json/record_registry.h"

namespace pelmix::chat {
namespace {

template <class Variant>
struct PacketTypes;

template <class... Types>
struct PacketTypes<std::variant<Types...>> {
    // Admits no type but the packets; the records inside them are checked against their fields' types.
    static const RecordRegistry& SafeBinder() {
        // Built on the first call and shared by later ones.
        static const RecordRegistry registry = [] {
            RecordRegistry packets;
            packets.Add<Types...>();
            return packets;
        }();
        return registry;
    }

    static std::optional<Packet> From(const AnyRecord& record) {
        // The fold below tries the types in the variant's order and stops at the first match; with
        // no match the result stays empty.
        std::optional<Packet> packet;
        (void)((record.Is<Types>() && (packet = *record.As<Types>())) || ...);
        return packet;
    }
};

std::optional<Packet> ReadPacket(std::string_view json) {
    const auto record = TryReadJson<AnyRecord>(json, Dialect::Chat, &PacketTypes<Packet>::SafeBinder());
    return record ? PacketTypes<Packet>::From(*record) : std::nullopt;
}

}  // namespace

std::string PacketSerializer::Serialize(const Packet& packet) {
    const std::string json = std::visit([](const auto& typed) { return WriteJson(typed, Dialect::Chat); }, packet);
    if (json.size() >= CompressionThreshold && json.size() <= CompressionCeiling) {
        // Gzip can make JSON longer, so its result is kept only when smaller. Both forms carry one
        // flag byte, so comparing the bodies is enough.
        if (const std::string compressed = GzipCompress(json); compressed.size() < json.size())
            return FlagGzip + compressed;
    }
    return FlagRaw + json;
}

std::optional<Packet> PacketSerializer::Deserialize(std::string_view bytes) {
    if (bytes.empty()) return std::nullopt;
    const std::string_view body = bytes.substr(1);
    if (bytes.front() != FlagGzip) return ReadPacket(body);
    try {
        // A small gzip body can expand to many times its size, hence the limit.
        return ReadPacket(GzipDecompress(body, MaxDecompressedBytes));
    } catch (const GzipError&) {
        return std::nullopt;
    }
}

std::optional<std::string> PacketSerializer::Frame(const Packet& packet) {
    const std::string bytes = Serialize(packet);
    // The count includes the flag byte. Without this check 65,536 bytes would be announced as 0.
    if (bytes.size() > MaxPacketBytes) return std::nullopt;
    std::string frame;
    AppendLittleEndian(frame, static_cast<std::uint16_t>(bytes.size()));
    return frame + bytes;
}

std::optional<Packet> PacketSerializer::Unframe(std::string_view frame) {
    if (frame.size() < CountBytes) return std::nullopt;
    const std::size_t count = ReadLittleEndian<std::uint16_t>(frame);
    // The subtraction cannot wrap, since the size was checked above. Bytes beyond the count are
    // ignored, and a count of 0 gives nothing.
    return count > frame.size() - CountBytes ? std::nullopt : Deserialize(frame.substr(CountBytes, count));
}

}  // namespace pelmix::chat
