/*
 * Turns room and switch changes into one route for the voice client. The room, mic and speaker
 * calls edit shared switches through Change(), which derives the room to speak to and the rooms to
 * hear and passes both on. Volume skips that path and goes straight to the playback.
 */
#include "voice-music/voice/voice_connection.h"

#include <fmt/core.h>

#include <algorithm>

namespace pelmix {

VoiceConnection::VoiceConnection(VoiceServices services, Random random)
    : _client(std::move(services)), _random(random) {}

bool VoiceConnection::IsConect(std::string_view roomId) const {
    return _switches.ReceiptRoom == roomId && _switches.BroadcastRoom == roomId &&
           _client.Status() == VoiceStatus::Connected &&
           std::ranges::find(_client.RefusedRooms(), roomId) == _client.RefusedRooms().end();
}

// The route changes first, while a live link can still carry it. It outlasts Stop(), so the next
// Connect() starts in this random room unless another is joined before.
void VoiceConnection::Disconnect() {
    JoinRoom(fmt::format("{}", static_cast<float>(_random.NextDouble(11'111, 1e13))));
    _client.Stop();
}

void VoiceConnection::JoinRoom(std::string roomId) {
    PointAt(roomId.empty() ? std::to_string(_random.Next(99'999, 111'111)) : std::move(roomId), true);
}

void VoiceConnection::LeftInRoom() {
    PointAt(std::to_string(_random.Next(100'000, 999'999)), false);
}

void VoiceConnection::PointAt(std::string room, bool join) {
    Change([&](VoiceSwitches& switches) {
        // The old room goes out before the new one comes in, so joining the same room twice keeps
        // it.
        switches.JoinedRooms.erase(std::exchange(_roomMembership, join ? room : ""));
        if (join) switches.JoinedRooms.insert(room);
        switches.ReceiptRoom = switches.BroadcastRoom = room;
    });
}

void VoiceConnection::OpenMic() {
    Change([](VoiceSwitches& switches) { switches.TriggerMuted = false; });
}

void VoiceConnection::CloseMic() {
    Change([](VoiceSwitches& switches) { switches.TriggerMuted = true; });
}

void VoiceConnection::OpenSpeaker() {
    SetRemoteVolume(1);
    Change([](VoiceSwitches& switches) {
        switches.ReceiptEnabled = true;
        switches.Deafened = false;
    });
}

void VoiceConnection::CloseSpeaker() {
    Change([](VoiceSwitches& switches) {
        switches.ReceiptEnabled = false;
        switches.Deafened = true;
    });
}

void VoiceConnection::SetRemoteVolume(float volume) {
    _client.Playback().SetVolume(std::clamp(volume, 0.0f, 1.0f));
}

void VoiceConnection::Change(const std::function<void(VoiceSwitches&)>& change) {
    change(_switches);
    // A set sorts and drops duplicates: joined {"7"} with receipt room "7" gives just {"7"}, and
    // the client can tell an unchanged route by plain comparison.
    std::set<std::string> heard = _switches.JoinedRooms;
    if (_switches.ReceiptEnabled && !_switches.ReceiptRoom.empty()) heard.insert(_switches.ReceiptRoom);
    if (_switches.Deafened) heard.clear();
    const bool muted = _switches.TriggerMuted || _switches.CommsMuted;
    _client.Route(muted ? "" : _switches.BroadcastRoom, {heard.begin(), heard.end()});
}

}  // namespace pelmix
