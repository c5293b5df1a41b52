// The table's clips, and the room's voice: the player's speaker and microphone.
#include <map>
#include <string_view>

#include "client/core/client_code.h"
#include "games/roles/shadowcouncil/table/shadowcouncil_table.h"
#include "platform/log/log.h"

namespace pelmix::shadowcouncil {
namespace {

// The table's clips, on the app's own synthesised sounds.
const std::map<std::string_view, const char*> Clips = {
    {"intro", "start"},  {"click", "tap"},    {"click2", "pop"}, {"success", "join"}, {"fail", "leave"},
    {"approve", "card"}, {"gunShot", "dice"}, {"buzz", "error"}, {"warning", "tick"}, {"timeUp", "notice"},
};

}  // namespace

// A clip name that is not in the map plays nothing.
void ShadowCouncilTable::Sound(const char* clip) {
    if (const auto found = Clips.find(clip); found != Clips.end()) _client.PlaySound(found->second);
}

// The choice is kept in _speakerOff, so that OpenMySpeaker can apply it again after joining the
// room.
void ShadowCouncilTable::ToggleSpeaker() {
    _speakerOff = !_speakerOff;
    _client.Voice().SetDeafened(_speakerOff);
    emit changed();
}

// Connects and joins only when a room is known and the voice is not in it yet, so repeated calls
// are harmless to the connection. The player's mute choice is applied either way.
void ShadowCouncilTable::OpenMySpeaker() {
    Log::Debug("OpenMySpeaker {}", _id);
    if (!_roomId.empty() && !_client.Voice().IsConect(_roomId)) {
        _client.Voice().Connect();
        _client.Voice().JoinRoom(_roomId);
    }
    _client.Voice().SetDeafened(_speakerOff);
}

// Spectators are turned away before anything opens. The speaker goes first, so the room is joined
// before the microphone opens.
void ShadowCouncilTable::OpenMyMicrophone() {
    Log::Debug("OpenMyMicrophone {} {} {}", _id, _isOverseer, IsSpectator());
    if (IsSpectator()) return;
    OpenMySpeaker();
    _client.Voice().OpenMic();
    _micOpen = true;
}

// Closes the microphone alone; the player goes on hearing the room.
void ShadowCouncilTable::CloseMyMicrophone() {
    Log::Debug("CloseMyMicrophone {} {} {}", _id, _isOverseer, IsSpectator());
    _client.Voice().CloseMic();
    _micOpen = false;
}

}  // namespace pelmix::shadowcouncil
