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
    // The match servers' grants for team channels ("zorv-…"), which the relay lets nobody into without one.
    std::vector<std::string> Grants;

    bool operator==(const VoiceRouting&) const = default;
};

inline constexpr std::string_view VoiceWelcome = "W";

// The rooms of a routing that the relay left out, for want of a grant; sent reliably, stamped with its epoch.
struct VoiceRefusal {
    uint8_t Epoch = 0;
    std::vector<std::string> Rooms;
};

// One Opus packet, sent unreliably. The phone fills the last two members, the relay the others.
struct VoiceFrame {
    uint8_t Epoch = 0;
    std::string_view Speaker;
    uint16_t Sequence = 0;
    std::string_view Opus;
};

std::string EncodeVoiceMessage(const VoiceRouting& routing);
std::string EncodeVoiceMessage(const VoiceFrame& frame);
std::string EncodeVoiceMessage(const VoiceRefusal& refusal);
// Each gives nothing for a message of another kind or a damaged one. A frame points into the message.
std::optional<VoiceRouting> DecodeVoiceRouting(std::string_view message);
std::optional<VoiceFrame> DecodeVoiceFrame(std::string_view message);
std::optional<VoiceRefusal> DecodeVoiceRefusal(std::string_view message);

}  // namespace pelmix
