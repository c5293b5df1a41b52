// What the shooter's team voice asks of the app: the app's voice connection, the room that the player came from with
// its moderator's silenced and banned lists, the device's microphone permission and the app's timed notice.
#pragma once

#include "shooter/hud/team_voice.h"
#include "voice-music/voice/feature/room_voice.h"

namespace pelmix {

class ClientCode;

class AppTeamVoice final : public shooter::ITeamVoiceLink {
public:
    AppTeamVoice(ClientCode& client, RoomVoice& voice) : _client(client), _voice(voice) {}

    bool HasVoice() const override;
    bool IsConnectedTo(const std::string& channel) const override { return _voice.Connection.IsConect(channel); }
    void Connect() override { _voice.Connection.Connect(); }
    void JoinChannel(const std::string& channel) override { _voice.Connection.JoinRoom(channel); }
    void LeaveChannel() override { _voice.Connection.LeftInRoom(); }
    void OpenMic() override { _voice.Connection.OpenMic(); }
    void CloseMic() override { _voice.Connection.CloseMic(); }
    bool IsMicOpen() const override { return _voice.Connection.IsMicOpen(); }
    void OpenSpeaker() override { _voice.Connection.OpenSpeaker(); }
    void Admit(const std::string& grant) override { _voice.Connection.Admit(grant); }
    std::string AppRoomChannel() const override;
    std::string MyUserid() const override;
    std::vector<std::string> silentList() const override;
    std::vector<std::string> banedList() const override;
    bool HasMicPermission() const override;
    void AskMicPermission() override;
    void ShowMessage(const std::string& text, double seconds) override;

private:
    ClientCode& _client;
    RoomVoice& _voice;
};

}  // namespace pelmix
