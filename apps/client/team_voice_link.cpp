/*
 * Answers the shooter's team voice from the app's live room, account, device and voice connection,
 * keeping no copy, so each call sees the current state.
 */
#include "apps/client/team_voice_link.h"

#include "client/core/client_code.h"
#include "client/core/device.h"

namespace pelmix {

bool AppTeamVoice::HasVoice() const {
    const std::string& address = _voice.Connection.Client().Address;
    // An empty address and the NoVoiceAddress marker both mean that there is no voice server.
    return !address.empty() && address != VoiceClient::NoVoiceAddress;
}

std::string AppTeamVoice::AppRoomChannel() const {
    return _client.MyRoom.room.Roomid.Str();
}

std::string AppTeamVoice::MyUserid() const {
    return _client.MyId();
}

std::vector<std::string> AppTeamVoice::silentList() const {
    return _client.MyRoom.SilentList;
}

std::vector<std::string> AppTeamVoice::banedList() const {
    return _client.MyRoom.BanedList;
}

bool AppTeamVoice::HasMicPermission() const {
    return _client.Device().HasMicrophonePermission();
}

void AppTeamVoice::AskMicPermission() {
    _client.Device().RequestMicrophonePermission();
}

void AppTeamVoice::ShowMessage(const std::string& text, double seconds) {
    // An empty text opens no window.
    if (!text.empty()) _client.TimerWindowseOpen(text, static_cast<float>(seconds));
}

}  // namespace pelmix
