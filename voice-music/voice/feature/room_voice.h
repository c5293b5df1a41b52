// Gives a client its voice: the core, the lobby and the games reach it through ClientCode::Voice().
#pragma once

#include "client/core/collaborators.h"
#include "voice-music/voice/ip_manager.h"

namespace pelmix {

class ClientCode;

// Keeps no state besides Connection, so each call takes effect there directly.
class RoomVoice final : public IVoice {
public:
    RoomVoice(ClientCode& client, Mixer& output, PelmixMicEngine& engine, Microphone& fallback);

    // Sets the address alone: the port stays, and a running client is not stopped, as
    // EnsureVoiceServerAddress does on a change.
    void SetDefaultAddress(const std::string& address) override { Connection.Client().Address = address; }
    bool EnsureVoiceServerAddress(const std::string& address, uint16_t port) override;
    void Connect() override { Connection.Connect(); }
    void Disconnect() override { Connection.Disconnect(); }
    void JoinRoom(const std::string& roomId) override { Connection.JoinRoom(roomId); }
    void LeftInRoom() override { Connection.LeftInRoom(); }
    bool IsConect(const std::string& roomId) const override { return Connection.IsConect(roomId); }
    void OpenMic() override { Connection.OpenMic(); }
    void CloseMic() override { Connection.CloseMic(); }
    // The inverse of the microphone's state, with no flag of its own that could drift from it.
    bool IsMuted() const override { return !Connection.IsMicOpen(); }
    void SetDeafened(bool deafened) override;

    // Reachable from outside for calls that IVoice lacks, such as Admit.
    VoiceConnection Connection;
};

}  // namespace pelmix
