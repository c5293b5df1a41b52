// The voices of the others, as one input of the mixer. Any thread may call it.
#pragma once

#include <map>

#include "platform/audio/mixer.h"
#include "voice-music/voice/jitter_buffer.h"

namespace pelmix {

class VoicePlayback final : public MixerInput {
public:
    // A frame of an earlier epoch belongs to a room that we have left.
    void Receive(const VoiceFrame& frame);
    // Drops all buffered sound.
    void StartEpoch(uint8_t epoch);
    void SetVolume(float volume) { _volume = volume; }
    float Volume() const { return _volume; }

    // The user ids of those who can be heard speaking.
    std::vector<std::string> Speakers() const;

    void MixInto(std::span<float> stereo, int64_t firstFrame) override;

private:
    mutable std::mutex _mutex;
    std::map<std::string, JitterBuffer> _speakers;
    uint8_t _epoch = 0;
    std::atomic<float> _volume = 1;
};

}  // namespace pelmix
