#include "apps/client/team_voice_link.h"

#include "client/core/client_code.h"
#include "client/core/device.h"
#include "client/lobby/room_queries.h"

namespace pelmix {

bool AppTeamVoice::HasVoice() const {
    const std::string& address = _voice.Connection.Client().Address;
    return !address.empty() && address != VoiceClient::NoVoiceAddress;
}

std::string AppTeamVoice::AppRoomChannel() const {
    return _client.MyRoom.room.Roomid.Str();
}

bool AppTeamVoice::IsSilenced() const {
    const std::string& me = _client.MyId();
    return !me.empty() && (pelmix::IsSilenced(_client.MyRoom, me) || IsBanned(_client.MyRoom, me));
}

bool AppTeamVoice::HasMicPermission() const {
    return _client.Device().HasMicrophonePermission();
}

void AppTeamVoice::AskMicPermission() {
    _client.Device().RequestMicrophonePermission();
}

void AppTeamVoice::ShowMessage(const std::string& text, double seconds) {
    if (!text.empty()) _client.TimerWindowseOpen(text, static_cast<float>(seconds));
}

}  // namespace pelmix
