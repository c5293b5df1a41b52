// The client's one owner of room music: follows the room, keeps its playlist as the service pushes it, and keeps the
// streamer in step with everybody else. Main thread only.
#pragma once

#include "voice-music/music/client/music_library.h"
#include "voice-music/music/client/music_session.h"
#include "voice-music/music/client/music_transport.h"
#include "voice-music/music/client/music_volume.h"
#include "voice-music/music/client/segment_streamer.h"
#include "voice-music/music/client/service_clock.h"

namespace pelmix {

class ClientCode;
class VoiceConnection;

class RoomMusicManager {
public:
    RoomMusicManager(ClientCode& client, const MusicEnvironment& environment, Mixer& mixer, IMusicTransport& transport,
                     const VoiceConnection& voice);

    // Something that the screens show has changed.
    Event<> StateChanged;
    Event<> RoomChanged;

    MusicLibrary Library;
    MusicSession Session;
    SegmentStreamer Streamer;

    const MusicState& State() const { return _state; }
    const MusicTrack* CurrentTrack() const { return _state.Current(); }
    bool FeatureEnabled() const { return _enabled; }
    bool IsDj() const { return Session.Granted().Dj; }
    bool CanUpload() const { return Session.Granted().CanUpload; }
    bool IsRoomOwner() const { return _isRoomOwner; }
    // The room is in a game that allows no music.
    bool MusicBlocked() const { return _blocked; }
    const std::string& HttpBase() const { return _httpBase; }
    double TargetPositionSec() const;

    // Each is empty when there is nothing to say.
    std::string DjDenialMessage() const;
    std::string UploadDenialMessage() const;
    std::string UnavailableMessage() const;

    // Only the DJ's commands are sent, and only while connected. An index of -1 resumes.
    void CmdPlay(int index);
    void CmdPause() { Send("pause"); }
    void CmdNext() { Send("next"); }
    void CmdPrev() { Send("prev"); }
    void CmdRemove(int index);
    void CmdPlayTrack(std::string_view trackId);
    void CmdRemoveTrack(std::string_view trackId);
    void CmdAdd(const MusicTrack& track);

    float UserVolume() const { return _volume.UserVolume(); }
    void SetUserVolume(float volume);
    void OnApplicationResume();

private:
    void FollowRoom();
    void EnterRoom(std::string roomId);
    void SetBlocked(bool blocked);
    void Update(double seconds);

    void OnSession(const Net_MusicSession& answer);
    void OnConnected();
    void OnMessage(const std::string& text);
    void AcceptState(MusicState state, int64_t serverMs);
    void ReconcileLibrary();
    void Send(std::string_view op, const std::string& fields = {});
    void SendToken(std::string_view type);

    void ApplyState();
    Task<> PingService();
    void CheckDrift();
    void RecoverFromStall();

    ClientCode& _client;
    IMusicTransport& _transport;
    const VoiceConnection& _voice;
    ServiceClock _serviceClock;
    MusicVolume _volume;

    std::string _roomId, _httpBase, _wsUrl;
    MusicState _state;
    int _lastV = -1;
    bool _enabled = true, _isRoomOwner = false, _blocked = false;
    float _appliedVolume = -1;
    int _stallStreak = 0;
    Duration _nextStallRetryAt{};

    Scope _pings;
    Timer _driftCheck;
    Subscription _frames;
    Subscriptions _subscriptions;
};

}  // namespace pelmix
