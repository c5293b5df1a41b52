// Keeps the voice connection pointed at the relay that the current room uses.
#pragma once

#include "voice-music/voice/voice_connection.h"

namespace pelmix {

class IpManager {
public:
    explicit IpManager(VoiceConnection& voice) : _client(voice.Client()) {}

    // True when that was a change, which stops the client; connecting again is up to the caller.
    bool EnsureVoiceServerAddress(const std::string& sessionIP, uint16_t sessionPort);
    void SetVoiceServerAddress(const std::string& ip, uint16_t port) { EnsureVoiceServerAddress(ip, port); }

private:
    VoiceClient& _client;
};

}  // namespace pelmix
