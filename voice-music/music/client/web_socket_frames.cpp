/*
 * Builds the client's handshake and masked frames, and cuts the incoming bytes into message
 * pieces. The building functions keep no state. The reader carries its header bytes, remaining
 * length, mask and message state from one Feed to the next, so a frame may be split anywhere.
 * Payload of data messages is passed on as it comes, while that of control frames is gathered
 * apart, so a ping between two fragments does not disturb the message.
 */
#include "voice-music/music/client/web_socket_frames.h"

#include <fmt/format.h>
#include <QCryptographicHash>

#include "platform/text/encoding.h"

namespace pelmix {
namespace {

// The fixed GUID from RFC 6455; client and server must use the same one or the handshake answer
// will not match.
constexpr std::string_view AcceptSalt = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
constexpr uint8_t FinalBit = 0x80, ReservedBits = 0x70, OpcodeBits = 0x0F, MaskBit = 0x80, LengthBits = 0x7F;
// Not lengths but marks in the 7-bit field: the real length follows in 2 or 8 bytes.
constexpr uint8_t Length16 = 126, Length64 = 127;
constexpr uint64_t MostControlBytes = 125;

bool IsControl(WebSocketOpcode opcode) {
    return static_cast<uint8_t>(opcode) >= 8;
}

bool IsKnown(uint8_t opcode) {
    return opcode <= static_cast<uint8_t>(WebSocketOpcode::Binary) ||
           (opcode >= static_cast<uint8_t>(WebSocketOpcode::Close) &&
            opcode <= static_cast<uint8_t>(WebSocketOpcode::Pong));
}

uint8_t Byte(std::string_view bytes, size_t at) {
    return static_cast<uint8_t>(bytes[at]);
}

// Until the second byte is there the answer is 2, enough to learn the rest. A second byte of 0xFE
// means masked with a 16-bit length: 2 + 2 + 4 = 8.
size_t HeaderSize(std::string_view header) {
    if (header.size() < 2) return 2;
    const uint8_t length = Byte(header, 1) & LengthBits;
    return 2 + (length == Length16 ? 2 : length == Length64 ? 8 : 0) + (Byte(header, 1) & MaskBit ? 4 : 0);
}

uint64_t ReadBigEndian(std::string_view bytes) {
    uint64_t value = 0;
    for (const char byte : bytes) value = value << 8 | static_cast<uint8_t>(byte);
    return value;
}

// XOR undoes itself, so this both masks and unmasks. The offset counts the payload bytes already
// handled, so a split payload goes on at the right mask byte: with mask 0x01020304 and offset 3,
// the first byte uses 04 and the next 01.
void ApplyMask(std::string& bytes, uint32_t mask, uint64_t offset) {
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ (mask >> (8 * (3 - (offset + i) % 4))));
}

}  // namespace

std::string WebSocketUpgradeRequest(std::string_view host, std::string_view path, std::string_view key) {
    return fmt::format(
        "GET {} HTTP/1.1\r\nHost: {}\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: {}\r\nSec-WebSocket-Version: 13\r\n\r\n",
        path.empty() ? "/" : path, host, key);
}

// The key is hashed as the text it was sent as, not decoded first, and the raw 20-byte digest is
// encoded, not its hex form.
std::string WebSocketAcceptFor(std::string_view key) {
    const std::string salted = std::string(key) + std::string(AcceptSalt);
    const QByteArray hash =
        QCryptographicHash::hash(QByteArrayView(salted.data(), std::ssize(salted)), QCryptographicHash::Sha1);
    return ToBase64(std::string_view(hash.constData(), hash.size()));
}

std::string WebSocketFrame(WebSocketOpcode opcode, std::string_view payload, uint32_t mask, bool isFinal) {
    std::string frame;
    frame += static_cast<char>((isFinal ? FinalBit : 0) | static_cast<uint8_t>(opcode));
    const uint64_t size = payload.size();
    // Most significant byte first, as the wire wants it: 300 in two bytes is 0x01 0x2C.
    const auto append = [&](uint64_t value, int bytes) {
        for (int i = bytes - 1; i >= 0; --i) frame += static_cast<char>(value >> (8 * i));
    };
    // The shortest form is used: 125 fits the second byte, 126 already needs the 16-bit form, and
    // 65536 the 64-bit one.
    if (size < Length16) {
        frame += static_cast<char>(MaskBit | size);
    } else if (size <= 0xFFFF) {
        frame += static_cast<char>(MaskBit | Length16);
        append(size, 2);
    } else {
        frame += static_cast<char>(MaskBit | Length64);
        append(size, 8);
    }
    append(mask, 4);
    std::string masked(payload);
    ApplyMask(masked, mask, 0);
    return frame + masked;
}

std::string WebSocketClosePayload(uint16_t status, std::string_view description) {
    // High byte first: 1000 becomes 0x03 0xE8.
    return std::string{static_cast<char>(status >> 8), static_cast<char>(status)} + std::string(description);
}

// The wanted size can grow once the second byte is known, hence the loop. When the bytes run out,
// the part read so far stays in _header for the next call.
bool WebSocketFrameReader::ReadHeader(std::string_view& bytes) {
    while (_header.size() < HeaderSize(_header) && !bytes.empty()) {
        const size_t take = std::min(HeaderSize(_header) - _header.size(), bytes.size());
        _header += bytes.substr(0, take);
        bytes.remove_prefix(take);
    }
    return _header.size() == HeaderSize(_header);
}

// A piece's payload points into a buffer that is gone or cleared after the callback, so the
// receiver must copy what it wants to keep.
bool WebSocketFrameReader::Feed(std::string_view bytes, const std::function<void(const Piece&)>& onPiece) {
    // The second condition lets an empty frame through when its header was the last thing in the
    // bytes; an empty ping would otherwise wait for the next Feed.
    while (!_broken && (!bytes.empty() || (_inFrame && _left == 0))) {
        if (!_inFrame) {
            if (!ReadHeader(bytes)) break;
            const uint8_t first = Byte(_header, 0), lengthBits = Byte(_header, 1) & LengthBits;
            const bool isMasked = Byte(_header, 1) & MaskBit;
            const size_t lengthEnd = lengthBits == Length16 ? 4 : lengthBits == Length64 ? 10 : 2;
            const uint8_t opcode = first & OpcodeBits;
            _isFinal = first & FinalBit;
            _frameOpcode = static_cast<WebSocketOpcode>(opcode);
            _left = lengthEnd == 2 ? lengthBits : ReadBigEndian(std::string_view(_header).substr(2, lengthEnd - 2));
            _mask.reset();
            if (isMasked) _mask = static_cast<uint32_t>(ReadBigEndian(std::string_view(_header).substr(lengthEnd, 4)));
            _maskOffset = 0;
            _header.clear();

            const bool isContinuation = _frameOpcode == WebSocketOpcode::Continuation;
            // Control frames must be whole and carry at most 125 bytes. A continuation needs an
            // open message and a new data frame must not interrupt one: Text without the final bit
            // followed by another Text breaks the protocol.
            if ((first & ReservedBits) || !IsKnown(opcode) ||
                (IsControl(_frameOpcode) && (!_isFinal || _left > MostControlBytes)) ||
                (!IsControl(_frameOpcode) && isContinuation != _inMessage)) {
                _broken = true;
                break;
            }
            if (!IsControl(_frameOpcode) && !isContinuation) _messageOpcode = _frameOpcode;
            // Control frames leave this alone, since they may come between the fragments of a
            // message.
            if (!IsControl(_frameOpcode)) _inMessage = !_isFinal;
            _inFrame = true;
        }

        std::string payload(bytes.substr(0, std::min<uint64_t>(_left, bytes.size())));
        bytes.remove_prefix(payload.size());
        _left -= payload.size();
        if (_mask) ApplyMask(payload, *_mask, _maskOffset);
        _maskOffset += payload.size();
        if (_left == 0) _inFrame = false;

        if (IsControl(_frameOpcode)) {
            _control += payload;
            if (_inFrame) continue;
            onPiece({_frameOpcode, _control, true});
            _control.clear();
        } else if (!payload.empty() || !_inFrame) {
            // An empty payload is passed on only when its frame is complete, so an empty last
            // fragment still reports the end of the message.
            onPiece({_messageOpcode, payload, !_inFrame && _isFinal});
        }
    }
    return !_broken;
}

}  // namespace pelmix
