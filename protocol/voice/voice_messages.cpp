/*
 * Writes and reads the voice messages, whose first byte tells the kinds apart: a brace, F or R.
 * Each decoder gives nothing on another kind's first byte, so a receiver can try them in turn.
 * Routings and refusals go through the JSON records below, while frames are packed by hand.
 */
#include "protocol/voice/voice_messages.h"

#include "platform/json/json.h"

namespace pelmix {

PELMIX_RECORD(VoiceRouting, "VoiceRouting", Ticket, SpeakRoom, HearRooms, Epoch, Grants);
PELMIX_RECORD(VoiceRefusal, "VoiceRefusal", Epoch, Rooms);

namespace {

// A routing is JSON, and a refusal 'R' and JSON. A frame is 'F', the epoch, the sequence (low byte first), the
// speaker's length, the speaker and the packet.
constexpr char FrameMark = 'F';
constexpr char RefusalMark = 'R';
// The mark, the epoch, two bytes of sequence and the speaker's length.
constexpr size_t FrameHeaderBytes = 5;
constexpr size_t LargestOpusPacket = 1275;

}  // namespace

std::string EncodeVoiceMessage(const VoiceRouting& routing) {
    return WriteJson(routing, Dialect::Plain);
}

std::string EncodeVoiceMessage(const VoiceFrame& frame) {
    // The length has a single byte, so a longer speaker is cut to 255 bytes; otherwise the length
    // would wrap and the reader would take the speaker's tail for sound.
    const std::string_view speaker = frame.Speaker.substr(0, UINT8_MAX);
    // Sequence 300 goes out as the bytes 44 and 1, since 300 = 1 * 256 + 44.
    std::string message{FrameMark, static_cast<char>(frame.Epoch), static_cast<char>(frame.Sequence),
                        static_cast<char>(frame.Sequence >> 8), static_cast<char>(speaker.size())};
    return message.append(speaker).append(frame.Opus);
}

std::string EncodeVoiceMessage(const VoiceRefusal& refusal) {
    return RefusalMark + WriteJson(refusal, Dialect::Plain);
}

std::optional<VoiceRefusal> DecodeVoiceRefusal(std::string_view message) {
    if (!message.starts_with(RefusalMark)) return std::nullopt;
    return TryReadJson<VoiceRefusal>(message.substr(1), Dialect::Plain);
}

std::optional<VoiceRouting> DecodeVoiceRouting(std::string_view message) {
    return message.starts_with('{') ? TryReadJson<VoiceRouting>(message, Dialect::Plain) : std::nullopt;
}

std::optional<VoiceFrame> DecodeVoiceFrame(std::string_view message) {
    // The size comes first, as the header bytes are read below without another check.
    if (message.size() < FrameHeaderBytes || message[0] != FrameMark) return std::nullopt;
    const auto byte = [&](size_t at) { return static_cast<uint8_t>(message[at]); };
    const size_t packetAt = FrameHeaderBytes + byte(4);
    // With a speaker of 3 bytes the packet starts at 8, so a message of 8 bytes holds no sound and
    // is refused. This test also keeps the subtraction after it from wrapping below zero.
    if (packetAt >= message.size() || message.size() - packetAt > LargestOpusPacket) return std::nullopt;
    return VoiceFrame{.Epoch = byte(1),
                      .Speaker = message.substr(FrameHeaderBytes, byte(4)),
                      .Sequence = static_cast<uint16_t>(byte(2) | byte(3) << 8),
                      .Opus = message.substr(packetAt)};
}

}  // namespace pelmix
