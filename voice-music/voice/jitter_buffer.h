// Turns one speaker's packets, which come unevenly or not at all, into an even stream of samples.
#pragma once

#include <array>
#include <map>

#include "platform/audio/opus.h"
#include "protocol/voice/voice_messages.h"

namespace pelmix {

class JitterBuffer {
public:
    void Push(uint16_t sequence, std::string_view packet);
    // Adds the next samples to both channels of the interleaved block.
    void MixInto(std::span<float> stereo, float volume);

    // The speaker has stopped, and all that he said has been played.
    bool IsFinished() const;
    // The last frames were louder than a quiet room.
    bool IsSpeaking() const { return _quietFrames < SpeechHoldFrames; }

private:
    static constexpr int SpeechHoldFrames = 10;

    void DecodeNext();

    SpeechDecoder _decoder{48000, 1};
    // By sequence number, counted on past 65,535.
    std::map<int64_t, std::string> _packets;
    std::optional<int64_t> _next;
    std::array<float, VoiceFrameSamples> _frame{};
    size_t _played = VoiceFrameSamples;
    int _framesWaited = 0;
    int _starvedFrames = 0;
    int _quietFrames = SpeechHoldFrames;
};

}  // namespace pelmix
