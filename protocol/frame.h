// The envelope's outer layer: a little-endian length in front of each payload, one frame to a transport message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelmix {

// Up to here the length has 16 bits; a longer payload has the marker and a 32-bit length.
inline constexpr std::size_t SMALL_PAYLOAD_THRESHOLD = 65'000;
inline constexpr std::uint16_t LARGE_PAYLOAD_MAGIC = 0xFFFE;

enum class FrameReader { Server, Client };

std::string FramePayload(std::string_view payload);
// The same in the payload's own buffer, which a compressed payload leaves room for.
std::string FramePayloadInPlace(std::string&& payload);

// The payload inside the message. A broken frame gives nothing, and is logged in the reader's name.
std::optional<std::string_view> ReadPayload(std::string_view message, FrameReader reader);

}  // namespace pelmix
