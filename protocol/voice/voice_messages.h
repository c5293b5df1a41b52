// What a phone and the voice relay say to each other.
//
// Everything shares one channel, so a frame never overtakes the change of room that was sent before it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmix {

inline constexpr const char* VoiceConnectionKey = "pelmix-voice";
inline constexpr uint16_t DefaultVoicePort = 7778;
inline constexpr size_t LargestVoiceMessage = 8192;
// 20 ms at 48 kHz, on one channel.
inline constexpr size_t VoiceFrameSamples = 960;

// Sent reliably by the phone at every change. The relay answers the first one with VoiceWelcome, or hangs up.
struct VoiceRouting {
    // Only in the first one.
    std::string Ticket;
    // Empty while muted.
    std::string SpeakRoom;
    // Empty while deafened.
    std::vector<std::string> HearRooms;
    // Counts the changes of HearRooms. The relay stamps it on frames, so the phone can tell those still on their way.
    uint8_t Epoch = 0;

    bool operator==(const VoiceRouting&) const = default;
};

inline constexpr std::string_view VoiceWelcome = "W";

// One Opus packet, sent unreliably. The phone fills the last two members, the relay the others.
struct VoiceFrame {
    uint8_t Epoch = 0;
    std::string_view Speaker;
    uint16_t Sequence = 0;
    std::string_view Opus;
};

std::string EncodeVoiceMessage(const VoiceRouting& routing);
std::string EncodeVoiceMessage(const VoiceFrame& frame);
// Each gives nothing for a message of another kind or a damaged one. A frame points into the message.
std::optional<VoiceRouting> DecodeVoiceRouting(std::string_view message);
std::optional<VoiceFrame> DecodeVoiceFrame(std::string_view message);

}  // namespace pelmix
