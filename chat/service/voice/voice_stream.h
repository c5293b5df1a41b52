// The chat's voice-message format: the sample rate (32 bits) and the channel count (8 bits), then 20 ms Opus packets,
// each after its length (16 bits). It travels as "audio/ogg" but is no Ogg file.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmix::chat {

struct VoiceStream {
    static constexpr int FrameMs = 20;
    static constexpr std::array SupportedRates{8000, 12000, 16000, 24000, 48000};
    static constexpr int MaxPacketBytes = 4000;
    static constexpr std::size_t MaxPackets = 15'000;  // Five minutes.

    int SampleRate = 0;
    int Channels = 0;
    std::vector<std::string> Packets;

    // Samples of one channel in one packet.
    int FrameSize() const { return SampleRate * FrameMs / 1000; }

    // Nothing for a bad header or packet length. A packet that is cut short, and all beyond `MaxPackets`, are left out.
    static std::optional<VoiceStream> Read(std::string_view data);
    std::string Write() const;

    // The same packets as an Ogg Opus file (RFC 7845), which other players can open.
    std::string ToOggFile() const;
};

}  // namespace pelmix::chat
