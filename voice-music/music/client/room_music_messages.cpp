// RoomMusicManager's talk with the app server and the music service.
#include "client/core/client_code.h"
#include "platform/json/json.h"
#include "platform/log/log.h"
#include "voice-music/music/client/room_music_manager.h"

namespace pelmix {
namespace {

// Sends 8 pings a quarter of a second apart after connecting, then a ninth at 2 s, and from there
// one every 5 s. The burst gives the fresh service clock samples quickly.
constexpr int PingBurstCount = 8;
constexpr Duration PingBurstInterval = 250ms, PingIdleInterval = 5s;

// Every message of the service fits this one record.
struct ServiceMessage {
    std::string t;
    int64_t ServerMs = 0, Exp = 0, T0 = 0;
    bool Dj = false;
    // Optional, so that OnMessage can tell a message without a state from one with an empty state.
    std::optional<MusicState> State;
};
PELMIX_RECORD(ServiceMessage, "Pelmix.Music.ServiceMessage", t, ServerMs, Exp, T0, Dj, State);

const char* TrueOrFalse(bool flag) {
    return flag ? "True" : "False";
}

}  // namespace

void RoomMusicManager::OnSession(const Net_MusicSession& answer) {
    // An answer can arrive after the room was left; it must not open a connection then.
    if (_roomId.empty()) return;
    Session.OnAnswer(answer);
    // Only the reason "disabled" turns the feature off. After any other refusal the bar may stay,
    // and UnavailableMessage tells why.
    _enabled = answer.Ok || answer.Reason != "disabled";
    if (!answer.Ok) {
        _pings.Cancel();
        _transport.Close();
        Streamer.Stop();
        return StateChanged();
    }

    if (!answer.HttpBase.empty()) {
        // Trailing slashes go, since paths are appended with their own: "a//" becomes "a", and a
        // base of nothing but slashes becomes empty.
        _httpBase = answer.HttpBase.substr(0, answer.HttpBase.find_last_not_of('/') + 1);
        Streamer.Configure(_httpBase);
    }
    // A renewed token for the same address goes over the open socket, so the connection is kept.
    // Otherwise Connect starts one, and OnConnected sends the token as "hello".
    if (_transport.IsConnected() && answer.WsUrl == _wsUrl) {
        SendToken("auth");
    } else {
        _wsUrl = answer.WsUrl;
        _transport.Connect(_wsUrl);
    }
    StateChanged();
}

void RoomMusicManager::OnConnected() {
    // The new connection's states are judged afresh, not against a version seen before the break.
    _lastV = -1;
    _serviceClock.Reset();
    if (Session.HasToken()) SendToken("hello");
    // Cancelled first so that two ping loops never run side by side.
    _pings.Cancel();
    _pings.Spawn(PingService());
}

Task<> RoomMusicManager::PingService() {
    // Has no end of its own: it runs until _pings is cancelled, on disconnecting, on changing
    // rooms or on a refused session.
    for (int burstLeft = PingBurstCount;; burstLeft = std::max(0, burstLeft - 1)) {
        _transport.Send(fmt::format(R"({{"t":"ping","t0":{}}})", _serviceClock.LocalNowMs()));
        co_await Delay(burstLeft > 0 ? PingBurstInterval : PingIdleInterval);
    }
}

void RoomMusicManager::OnMessage(const std::string& text) {
    // Text that does not parse becomes a message with an empty type, which matches no branch and
    // is dropped.
    auto message = TryReadJson<ServiceMessage>(text, Dialect::Plain).value_or(ServiceMessage());
    const std::string& type = message.t;
    if (type == "pong") {
        _serviceClock.OnPong(message.T0, message.ServerMs);
    } else if (type == "state" && message.State && message.State->V > _lastV) {
        // Reached only by a newer version: after version 7, another 7 or a late 6 is ignored. The
        // state in "hello_ok" is taken whatever its version, as it opens the connection's
        // sequence.
        AcceptState(std::move(*message.State), message.ServerMs);
    } else if (type == "hello_ok" && message.State) {
        // Rights first, then the state, because ReconcileLibrary depends on both: on being the DJ
        // and on what the playlist already holds.
        Session.OnAccepted(message.Exp, message.Dj);
        AcceptState(std::move(*message.State), message.ServerMs);
        ReconcileLibrary();
    } else if (type == "auth_ok") {
        Session.OnAccepted(message.Exp, message.Dj);
        StateChanged();
    } else if (type == "hello_err" || type == "auth_err" || type == "revoked") {
        Session.OnTokenRefused();
        StateChanged();
    }
}

void RoomMusicManager::AcceptState(MusicState state, int64_t serverMs) {
    _state = std::move(state);
    _lastV = _state.V;
    // Must come before ApplyState, whose target position is read from this clock.
    _serviceClock.Estimate(serverMs);
    ApplyState();
    StateChanged();
}

// The DJ brings his library along to every room.
void RoomMusicManager::ReconcileLibrary() {
    if (!IsDj()) return;
    // Counted locally, because CmdAdd only sends and _state does not grow until the service
    // answers. With one place free, the first missing track is sent and the next is not.
    auto length = std::ssize(_state.Playlist);
    for (const MusicLibrary::Entry& entry : Library.All()) {
        if (entry.TrackId.empty() || _state.IndexOfTrack(entry.TrackId) >= 0) continue;
        if (length++ < MusicState::MaxPlaylist) CmdAdd(entry.ToTrack());
    }
}

void RoomMusicManager::SendToken(std::string_view type) {
    _transport.Send(fmt::format(R"({{"t":"{}","token":"{}"}})", type, JsonEscape(Session.Granted().Token)));
}

void RoomMusicManager::Send(std::string_view op, const std::string& fields) {
    if (!_enabled || _roomId.empty() || _blocked) return;
    // Logged before the DJ check, so attempts by others show up too, although they are not sent.
    Log::Info("[MusicSecurity] op={} user={} room={} owner={} dj={}", op, _client.MyId(), _roomId,
              TrueOrFalse(_isRoomOwner), TrueOrFalse(IsDj()));
    // The fields are ready-made JSON members without a leading comma: "index":3 with op play gives
    // {"t":"cmd","op":"play","index":3}.
    if (IsDj()) _transport.Send(fmt::format(R"({{"t":"cmd","op":"{}"{}{}}})", op, fields.empty() ? "" : ",", fields));
}

void RoomMusicManager::CmdPlay(int index) {
    Send("play", fmt::format(R"("index":{})", index));
}

void RoomMusicManager::CmdRemove(int index) {
    Send("remove", fmt::format(R"("index":{})", index));
}

void RoomMusicManager::CmdPlayTrack(std::string_view trackId) {
    // Commands carry an index, so the id is looked up in the latest state; a track no longer there
    // sends nothing.
    if (const int index = _state.IndexOfTrack(trackId); index >= 0) CmdPlay(index);
}

void RoomMusicManager::CmdRemoveTrack(std::string_view trackId) {
    if (const int index = _state.IndexOfTrack(trackId); index >= 0) CmdRemove(index);
}

void RoomMusicManager::CmdAdd(const MusicTrack& track) {
    Send("add", R"("track":)" + WriteJson(track, Dialect::Plain));
}

}  // namespace pelmix
