// The IW table's microphone and speaker. Who talks is the server's to say (`CanSpeak`, `CanListen`); the table only
// closes the microphone while an announcement plays. The game talks in the voice room named by the room id, and the
// two members of a private room in one of their own, named by the room id twice.
#include "client/core/client_code.h"
#include "games/roles/iw/table/iw_table.h"

namespace pelmix::iw {

std::string IWTable::VoiceRoom(bool withPanel) const {
    return withPanel && _roomPanel && !_isSpectator ? _roomID + _roomID : _roomID;
}

void IWTable::JoinVoice(const std::string& room) {
    IVoice& voice = _client.Voice();
    if (room.empty() || voice.IsConect(room)) return;
    voice.Connect();
    voice.JoinRoom(room);
}

void IWTable::ON_MicroPhone() {
    JoinVoice(VoiceRoom(true));
    _client.Voice().OpenMic();
}

void IWTable::OFF_MicroPhone() {
    JoinVoice(VoiceRoom(false));
    _client.Voice().CloseMic();
}

void IWTable::ON_Speaker() {
    JoinVoice(VoiceRoom(true));
    _client.Voice().SetDeafened(false);
}

void IWTable::OFF_Speaker() {
    JoinVoice(VoiceRoom(false));
    _client.Voice().SetDeafened(true);
}

void IWTable::SetListenAndSpeak() {
    if (!_myInfo) return;
    _myInfo->CanSpeak ? ON_MicroPhone() : OFF_MicroPhone();
    _myInfo->CanListen ? ON_Speaker() : OFF_Speaker();
}

void IWTable::OFF_Mic_Speaker() {
    _client.Voice().CloseMic();
    _client.Voice().SetDeafened(false);
}

}  // namespace pelmix::iw
