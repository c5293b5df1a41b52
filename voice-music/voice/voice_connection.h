// The app's one voice component: which room we talk and listen in, and the microphone and speaker switches.
#pragma once

#include <set>

#include "platform/async/random.h"
#include "voice-music/voice/voice_client.h"

namespace pelmix {

// The switches that decide who hears whom. We speak to BroadcastRoom unless either muted flag is set; we hear the
// joined rooms, and ReceiptRoom while it is enabled, unless deafened.
struct VoiceSwitches {
    std::string BroadcastRoom;
    bool TriggerMuted = true;
    std::string ReceiptRoom;
    bool ReceiptEnabled = true;
    std::set<std::string> JoinedRooms;
    bool CommsMuted = false;
    bool Deafened = false;
};

// The link and the room are independent: a room joined before Connect() holds once the link is up. Main thread only.
class VoiceConnection {
public:
    VoiceConnection(VoiceServices services, Random random);

    VoiceStatus ConnectionStateVoice() const { return _client.Status(); }
    // Connected, and both speaking and listening in that room, which the relay has not refused.
    bool IsConect(std::string_view roomId) const;
    void Connect() { _client.Start(); }
    void Disconnect();

    // Leaves the room that the last call joined. An empty id gives a room of our own.
    void JoinRoom(std::string roomId);
    void LeftInRoom();

    void OpenMic();
    void CloseMic();
    void ToggleMic() { IsMicOpen() ? CloseMic() : OpenMic(); }
    bool IsMicOpen() const { return !_switches.TriggerMuted; }
    bool IsActive() const { return IsMicOpen(); }
    void RearmMicrophone() { _client.ResetMicrophoneCapture(); }
    // A grant that opens a team's channel of a match.
    void Admit(std::string grant) { _client.Admit(std::move(grant)); }

    void OpenSpeaker();
    void CloseSpeaker();
    void ToggleSpeaker() { IsSpeakerOpen() ? CloseSpeaker() : OpenSpeaker(); }
    bool IsSpeakerOpen() const { return !_switches.Deafened; }
    void SetRemoteVolume(float volume);

    // For games that arrange their own sub-rooms.
    const VoiceSwitches& Switches() const { return _switches; }
    void Change(const std::function<void(VoiceSwitches&)>& change);

    // The user ids of the others who can be heard speaking.
    std::vector<std::string> RemoteSpeakers() const { return _client.Playback().Speakers(); }

    VoiceClient& Client() { return _client; }

private:
    void PointAt(std::string room, bool join);

    VoiceClient _client;
    Random _random;
    VoiceSwitches _switches;
    std::string _roomMembership;
};

}  // namespace pelmix
