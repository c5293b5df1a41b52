// Packets to bytes and back. A packet is a flag byte and JSON, compressed when that pays; a frame puts a 16-bit count
// before it.
#pragma once

#include "chat/service/wire/packets.h"

#include <string_view>

namespace pelmix::chat {

struct PacketSerializer {
    static constexpr char FlagRaw = 0;
    static constexpr char FlagGzip = 1;
    static constexpr std::size_t CompressionThreshold = 256;
    static constexpr std::size_t CompressionCeiling = 200'000;
    static constexpr std::size_t MaxDecompressedBytes = 57'671'680;
    static constexpr std::size_t MaxPacketBytes = 65'535;
    static constexpr std::size_t CountBytes = 2;

    static std::string Serialize(const Packet& packet);
    // Nothing for damaged bytes, or when any type name in them is not the chat's own.
    static std::optional<Packet> Deserialize(std::string_view bytes);

    // Nothing for a packet that is too long for the count.
    static std::optional<std::string> Frame(const Packet& packet);
    static std::optional<Packet> Unframe(std::string_view frame);
};

}  // namespace pelmix::chat
