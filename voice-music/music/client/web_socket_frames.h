// The client's side of the WebSocket wire: the opening handshake and the frames, read piece by piece as the bytes come.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pelmix {

enum class WebSocketOpcode : uint8_t { Continuation = 0, Text = 1, Binary = 2, Close = 8, Ping = 9, Pong = 10 };

inline constexpr uint16_t WebSocketNormalClosure = 1000;

// The upgrade request for that host ("host:port") and path, with the client's random key.
std::string WebSocketUpgradeRequest(std::string_view host, std::string_view path, std::string_view key);
// What the service must answer for that key.
std::string WebSocketAcceptFor(std::string_view key);

// One frame as the client sends it, masked with the four bytes of `mask`.
std::string WebSocketFrame(WebSocketOpcode opcode, std::string_view payload, uint32_t mask, bool isFinal = true);
// A close frame's payload: the status, then the description.
std::string WebSocketClosePayload(uint16_t status, std::string_view description);

// Takes the bytes as they come and hands on what they hold. The payload of a text or binary message is handed on as it
// arrives, a piece at a time; a control frame only whole.
class WebSocketFrameReader {
public:
    struct Piece {
        // Text or Binary for a data message, whatever its fragments say; a control frame's own code.
        WebSocketOpcode Opcode;
        std::string_view Payload;
        // The last piece of a message, or of a control frame.
        bool IsEndOfMessage;
    };

    // Returns false when the bytes break the protocol; nothing is read after that.
    bool Feed(std::string_view bytes, const std::function<void(const Piece&)>& onPiece);

private:
    bool ReadHeader(std::string_view& bytes);

    std::string _header;
    std::string _control;
    uint64_t _left = 0;
    bool _inFrame = false, _isFinal = false, _inMessage = false, _broken = false;
    WebSocketOpcode _frameOpcode{}, _messageOpcode{};
    std::optional<uint32_t> _mask;
    uint64_t _maskOffset = 0;
};

}  // namespace pelmix
