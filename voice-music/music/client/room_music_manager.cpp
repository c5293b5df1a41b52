/*
 * Follows the client's room and turns the service's playlist state into playback. Entering a room
 * resets everything held for the last one and starts the frame updates and the drift check;
 * leaving stops them. ApplyState is the common way from state to sound: new states, unblocking,
 * drift, stalls and resuming all go through it, and it either pauses the streamer or starts it at
 * the position the service clock gives. The screens learn of changes through StateChanged.
 */
#include "voice-music/music/client/room_music_manager.h"

#include <algorithm>

#include "client/core/client_code.h"
#include "platform/json/record_registry.h"
#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "platform/ui/frame_ticker.h"
#include "protocol/game_descriptor.h"
#include "voice-music/music/client/music_uploader.h"
#include "voice-music/voice/voice_connection.h"

namespace pelmix {
namespace {

constexpr double ResyncThresholdSec = 0.3;
constexpr Duration DriftCheckInterval = 5s, StallRetryInterval = 2s;
constexpr int StallEscalateAfter = 2;

// An empty code means there is no refusal to explain. Ownership has its own text; any other code
// gets a general one, about playing or about adding depending on the flag.
std::string DenialText(std::string_view code, bool playing) {
    if (code.empty()) return {};
    if (code == "not_room_owner") return MusicUploader::Explain(code);
    return playing ? "امکان پخش موزیک برای شما وجود ندارد" : "امکان افزودن آهنگ برای شما وجود ندارد";
}

}  // namespace

// Session is initialised before _client, so its callback captures this and must not run until
// construction has gone past _client. _subscriptions is declared last and therefore destroyed
// first, which ends those callbacks before the members they use are gone.
RoomMusicManager::RoomMusicManager(ClientCode& client, const MusicEnvironment& environment, Mixer& mixer,
                                   IMusicTransport& transport, const VoiceConnection& voice)
    : Library(client.Prefs(), environment.Time),
      Session(environment.Time, [this] { _client.SendDataToServer(Net_MusicSessionRequest{_roomId}); }),
      Streamer(environment, mixer),
      _client(client),
      _transport(transport),
      _voice(voice),
      _serviceClock(environment.Time),
      _volume(client.Prefs(), environment.Time),
      _pings(environment.Time, environment.MainThread),
      _driftCheck(environment.Time, environment.MainThread) {
    Streamer.DebugSeams = client.Config.Developer;
    client.Records().Add<Net_MusicSession>();
    client.On<Net_MusicSession>([this](const Net_MusicSession& answer) { OnSession(answer); });
    _subscriptions += client.Events.MyRoomChanged.Subscribe([this] { FollowRoom(); });
    _subscriptions += client.Events.LeftRoom.Subscribe([this] { EnterRoom({}); });
    _subscriptions += client.Events.RemoteSpeakingStarted.Subscribe([this] { _volume.NoteRemoteSpeaking(); });
    _subscriptions += transport.Connected.Subscribe([this] { OnConnected(); });
    _subscriptions += transport.MessageReceived.Subscribe([this](const std::string& text) { OnMessage(text); });
    _subscriptions += transport.Disconnected.Subscribe([this](const std::string&) {
        // The streamer is left alone, so a short break in the connection does not cut the music.
        // With the clock reset, CheckDrift does nothing until the clock is ready again.
        _pings.Cancel();
        _serviceClock.Reset();
        StateChanged();
    });
}

void RoomMusicManager::FollowRoom() {
    const RoomRecord& room = _client.MyRoom;
    // We were dropped when the room has users but we are not among them. An empty user list or an
    // unknown own id proves nothing, so neither counts as leaving.
    const bool wasDropped = !room.users.empty() && !_client.MyId().empty() && !_client.MyRoomUser();
    EnterRoom(wasDropped ? std::string() : room.room.Roomid.Str());
    if (_roomId.empty()) return;

    // EnterRoom sets _isRoomOwner to false, so a moderator takes this branch on first following a
    // new room, not only when the role changes hands.
    if (const bool isOwner = room.room.Modir == _client.MyId(); isOwner != _isRoomOwner) {
        _isRoomOwner = isOwner;
        // The DJ's right goes with the moderator's.
        Session.Renew();
        StateChanged();
    }
    // Some clients send the type in capitals.
    const GameDescriptor* game = _client.DescribeGame(ToLower(room.room.roomType));
    // A game type without a descriptor blocks nothing.
    SetBlocked(_client.IsInGame() && game && !game->Music);
}

void RoomMusicManager::EnterRoom(std::string roomId) {
    // FollowRoom comes here on every room change, so without this return each one would cut the
    // music and close the connection.
    if (roomId == _roomId) return;
    _roomId = std::move(roomId);
    _state = {};
    // Versions of the last room say nothing about this one; -1 lets any version from 0 up through.
    _lastV = -1;
    _isRoomOwner = false;
    _wsUrl.clear();
    _pings.Cancel();
    _serviceClock.Reset();
    Session.Reset();
    Streamer.Stop();
    _transport.Close();

    // Outside a room the music costs nothing.
    _frames = {};
    _driftCheck.Stop();
    if (!_roomId.empty()) {
        _frames = _client.Frames().Subscribe([this](double seconds) { Update(seconds); });
        _driftCheck.Repeat(DriftCheckInterval, [this] { CheckDrift(); });
    }
    RoomChanged();
    StateChanged();
}

void RoomMusicManager::SetBlocked(bool blocked) {
    if (blocked == _blocked) return;
    // Sent before _blocked is set, because Send drops everything while blocked. For the same
    // reason the flag is cleared before ApplyState, which would otherwise only pause.
    if (blocked && IsDj() && _state.Playing) Send("stop");
    _blocked = blocked;
    blocked ? Streamer.Stop() : ApplyState();
    StateChanged();
}

void RoomMusicManager::Update(double seconds) {
    Session.Update();
    Streamer.Update();
    RecoverFromStall();
    // Renewed every frame while anybody speaks, so the hold of the duck is counted from the end of
    // the speech.
    if (!_voice.RemoteSpeakers().empty()) _volume.NoteRemoteSpeaking();
    const float volume = _volume.Update(seconds, _voice.IsMicOpen());
    // _appliedVolume starts at -1, which no computed volume equals, so the first frame always sets
    // the streamer's volume; later frames do so only on a change.
    if (std::exchange(_appliedVolume, volume) != volume) Streamer.SetVolume(volume);
}

void RoomMusicManager::ApplyState() {
    if (_roomId.empty() || !_enabled || _blocked || !CurrentTrack() || !_state.Playing) return Streamer.Pause();
    // The position is passed as a function, so it can be worked out at the moment of use instead
    // of going stale while segments load.
    Streamer.PlayFrom(*CurrentTrack(), [this] { return TargetPositionSec(); });
}

double RoomMusicManager::TargetPositionSec() const {
    return static_cast<double>(_state.PositionAt(_serviceClock.ServerNowMs())) / 1000;
}

void RoomMusicManager::CheckDrift() {
    if (!_serviceClock.IsReady() || !_state.Playing || !Streamer.IsPlaying() || !CurrentTrack()) return;
    // Positions in two different tracks cannot be compared, so a wrong track is replaced without
    // measuring the error.
    if (Streamer.TrackId() != CurrentTrack()->TrackId) return ApplyState();
    const double error = TargetPositionSec() - Streamer.PositionSec();
    // With a target of 42.5 s, playing at 42.3 is tolerated, while playing at 42.1 is 0.4 off and
    // restarts at the target.
    if (std::abs(error) < ResyncThresholdSec) return;
    Log::Info("[Music] resync err={:.3f}s", error);
    ApplyState();
}

void RoomMusicManager::RecoverFromStall() {
    if (!_enabled || !_state.Playing || !Streamer.IsStalled()) {
        _stallStreak = 0;
        return;
    }
    const Duration now = _client.GetClock().Now();
    // This runs every frame, so the deadline spaces the retries. For a stall at 10 s: a retry at
    // once, then at 12 s the streak reaches 2, the downloads are aborted and the streak starts
    // over, so the next abort comes at 16 s.
    if (now < _nextStallRetryAt) return;
    _nextStallRetryAt = now + StallRetryInterval;
    if (++_stallStreak == StallEscalateAfter) {
        _stallStreak = 0;
        Log::Warning("[Music] stalled — aborting in-flight segment downloads");
        Streamer.AbortInFlight();
    }
    ApplyState();
}

void RoomMusicManager::OnApplicationResume() {
    // The target has moved on in the meantime; this catches up without waiting for the next drift
    // check.
    if (_state.Playing) ApplyState();
}

void RoomMusicManager::SetUserVolume(float volume) {
    if (_volume.SetUserVolume(volume)) StateChanged();
}

std::string RoomMusicManager::DjDenialMessage() const {
    return IsDj() ? "" : DenialText(Session.Granted().Reason, true);
}

std::string RoomMusicManager::UploadDenialMessage() const {
    return CanUpload() ? "" : DenialText(Session.Granted().UploadReason, false);
}

std::string RoomMusicManager::UnavailableMessage() const {
    // The order goes from the most lasting cause to the least: the game, a refused session, a
    // session still awaited, and last the connection.
    if (_blocked) return "در جریان این بازی، پخش موزیک ممکن نیست";
    if (!Session.LastDenial().empty()) return MusicUploader::Explain(Session.LastDenial());
    if (!Session.HasToken()) return "در حال اتصال به سرویس موزیک...";
    return _transport.IsConnected() ? "" : "اتصال به سرویس موزیک برقرار نیست";
}

}  // namespace pelmix
