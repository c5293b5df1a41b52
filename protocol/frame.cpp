/*
 * Puts a length in front of a payload and reads it back: two bytes for a short payload, or six for
 * a long one, the marker and then the length. Reading cuts pieces off the front of a view, so the
 * payload it returns is a part of the caller's message, valid only while those bytes are.
 */
#include "protocol/frame.h"

#include <bit>
#include <cstring>

#include "platform/log/log_helper.h"

namespace pelmix {
namespace {

// Without this, a big-endian build would compile and write its lengths with the bytes swapped.
static_assert(std::endian::native == std::endian::little, "lengths are copied as they lie in memory");

template <class Number>
void Append(std::string& frame, Number number) {
    frame.append(reinterpret_cast<const char*>(&number), sizeof number);
}

std::string_view TakeBytes(std::string_view& rest, std::size_t count) {
    // The check comes first because `substr` would quietly return fewer bytes, and `remove_prefix`
    // past the end is undefined.
    if (count > rest.size()) throw std::out_of_range("the frame is cut short");
    const std::string_view taken = rest.substr(0, count);
    rest.remove_prefix(count);
    return taken;
}

template <class Number>
Number Take(std::string_view& rest) {
    Number number;
    // Copied rather than read through a cast pointer, as a number may lie at any address in the
    // message.
    std::memcpy(&number, TakeBytes(rest, sizeof number).data(), sizeof number);
    return number;
}

}  // namespace

namespace {

std::string LengthOf(std::string_view payload) {
    std::string length;
    // The threshold is below the marker's 65,534, so a short length written here is never mistaken
    // for it: 65,000 becomes E8 FD, and 65,001 becomes FE FF E9 FD 00 00.
    if (payload.size() <= SMALL_PAYLOAD_THRESHOLD) {
        Append(length, static_cast<std::uint16_t>(payload.size()));
    } else {
        Append(length, LARGE_PAYLOAD_MAGIC);
        Append(length, static_cast<std::int32_t>(payload.size()));
    }
    return length;
}

}  // namespace

std::string FramePayload(std::string_view payload) {
    std::string frame;
    frame.reserve(sizeof(std::uint16_t) + sizeof(std::int32_t) + payload.size());
    frame.append(LengthOf(payload));
    frame.append(payload);
    return frame;
}

std::string FramePayloadInPlace(std::string&& payload) {
    payload.insert(0, LengthOf(payload));
    return std::move(payload);
}

std::optional<std::string_view> ReadPayload(std::string_view message, FrameReader reader) {
    if (message.size() < sizeof(std::uint16_t)) return std::nullopt;
    const bool isServer = reader == FrameReader::Server;
    try {
        const auto shortLength = Take<std::uint16_t>(message);
        if (shortLength != LARGE_PAYLOAD_MAGIC) return TakeBytes(message, shortLength);

        const auto length = Take<std::int32_t>(message);
        // `message` has already lost its prefix, so its size is the most that the length may
        // claim. `ssize` is signed, which keeps a negative length negative in the comparison.
        if (length >= 1 && length <= std::ssize(message)) return TakeBytes(message, length);
        LogHelper::LogErrorAt(isServer ? fmt::format("[LiteNetServer] Invalid large payload length: {}", length)
                                       : fmt::format("[LiteNetClient] Invalid large payload length: {} (available={})",
                                                     length, message.size()));
    } catch (const std::out_of_range&) {
        LogHelper::LogException(isServer ? "[LiteNetServer] ReadPayload error" : "[LiteNetClient] ReadPayload error",
                                std::current_exception());
    }
    return std::nullopt;
}

}  // namespace pelmix
