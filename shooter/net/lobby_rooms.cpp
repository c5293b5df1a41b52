// The room list, creating a room, registering, joining and admission.
#include <algorithm>

#include <fmt/format.h>

#include "platform/crypto/crypto.h"
#include "platform/log/log.h"
#include "platform/text/encoding.h"
#include "platform/text/strings.h"
#include "platform/text/unicode.h"
#include "shooter/net/dedicated_server.h"
#include "shooter/net/diagnostics.h"
#include "shooter/net/keys.h"
#include "shooter/net/lobby.h"
#include "shooter/net/names.h"
#include "shooter/net/relay_rules.h"
#include "shooter/net/session.h"

namespace pelmix::shooter {
namespace {

// Counted in hex characters, not bytes: ResolveNetworkClientId cuts the 32 hex characters of 16
// random bytes down to the first 12.
constexpr size_t SessionIdLength = 12;
// Counted in raw bytes, before the hex form: a reconnect token is therefore 32 characters long on
// the wire and in _reconnectTokens.
constexpr size_t TokenBytes = 16;

// An empty text counts as blank too, since all_of holds for an empty range.
// HandleCreateRoomRequest relies on that to give a nameless room a generated name.
bool IsBlank(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

// The reason is taken by value because it is lower-cased in place. The unsigned char parameter
// matters: tolower is undefined for the negative values that a plain char can hold for bytes above
// 127.
bool ContainsBusy(std::string reason) {
    std::ranges::transform(reason, reason.begin(), [](unsigned char c) { return std::tolower(c); });
    return reason.find("busy") != std::string::npos;
}

}  // namespace

// This and IsClientSide are not opposites: while no session is active both are false, so a method
// guarded by either one does nothing then.
bool zv_LiteNetLobby::IsServerSide() const {
    return _session.Transport.IsSessionActive() && _session.Transport.IsServer();
}

bool zv_LiteNetLobby::IsClientSide() const {
    return _session.Transport.IsSessionActive() && !_session.Transport.IsServer();
}

// A room alone is not enough: it counts as hosted only once its properties carry a scene. Join and
// snapshot requests are answered with the no-room reason until then.
bool zv_LiteNetLobby::HasHostedRoom() const {
    const auto& room = _session.RoomState.CurrentRoom();
    return room && room->CustomProperties->Has(Keys::SceneNameKey);
}

// Only the value 1 means a running match. A missing property reads as 0, so a room without a
// waiting state counts as not started, and so does having no room at all.
bool zv_LiteNetLobby::IsMatchStarted() const {
    const auto& room = _session.RoomState.CurrentRoom();
    return room && room->CustomProperties->ReadInt32(Keys::WaitingState, 0) == 1;
}

// The local actor is admitted before the prune, so that the prune finds him on the list. The
// server gives itself actor number 1 when it creates a room, and the test for more than 1 keeps it
// out of the admitted players.
void zv_LiteNetLobby::MarkJoinedLobbyRoom() {
    _joinedLobbyRoom = true;
    const int32_t local = _session.RoomState.LocalActorNumber();
    if (local > 1) _admittedRoomActors.insert(local);
    _session.RoomState.PruneNonAdmittedRoomPlayers();
}

int32_t zv_LiteNetLobby::ResolveBroadcastPlayerCount() const {
    return _session.RoomState.GetHumanPlayerCount();
}

// Reads the flag and clears it in one step, so one confirmed creation is reported once; the next
// call gives false until HandleRoomCreatedConfirm sets it again.
bool zv_LiteNetLobby::ConsumePendingClientJoin() {
    return std::exchange(_pendingClientJoin, false);
}

// Clears on reading, like the pending join. HandleJoinRoomFailed writes the flag afresh on each
// failure it handles, so an unread true is lost if a failure for another reason follows.
bool zv_LiteNetLobby::ConsumeCreateRejectedServerBusy() {
    return std::exchange(_lastCreateRejectedServerBusy, false);
}

// The room list.

void zv_LiteNetLobby::BroadcastRoomList() {
    if (!IsServerSide()) return;
    if (!_session.RoomState.CurrentRoom()) return BroadcastEmptyRoomList();
    // Pruned before the count is taken, so that the number sent out covers admitted players only.
    _session.RoomState.PruneNonAdmittedRoomPlayers();
    const auto& room = *_session.RoomState.CurrentRoom();
    PropertyTable list;
    list.Set("roomName", room.Name);
    list.Set("maxPlayers", room.MaxPlayers);
    list.Set("playerCount", ResolveBroadcastPlayerCount());
    list.Set("roomProperties", _session.RoomState.PublicRoomProperties());
    _session.Transport.SendEvent(EventCode::RoomListRefreshEvent, list);
    // The server shows the list to its own world directly, because ApplyRoomListEvent returns at
    // once on a server.
    _session.World.ShowRoomList(BuildRoomListFromEvent(list), false);
    for (const auto& listener : _session.Callbacks.RoomListBroadcast) listener();
}

void zv_LiteNetLobby::BroadcastEmptyRoomList() {
    if (!IsServerSide()) return;
    PropertyTable list;
    list.Set("roomName", std::string());
    // The flag, not the empty name, is what makes a client treat the hosted room as closed:
    // ApplyRoomListEvent tests it first and runs the closing steps only on that path.
    list.Set("empty", true);
    _session.Transport.SendEvent(EventCode::RoomListRefreshEvent, list);
    _session.World.ShowRoomList({}, true);
    for (const auto& listener : _session.Callbacks.RoomListBroadcast) listener();
}

// Answers one actor with the same fields that the broadcasts carry, but neither redraws the
// server's own list nor calls the broadcast listeners, since nothing has changed for anybody else.
void zv_LiteNetLobby::SendRoomListToActor(int32_t actor) {
    if (!IsServerSide()) return;
    PropertyTable list;
    if (const auto& room = _session.RoomState.CurrentRoom()) {
        _session.RoomState.PruneNonAdmittedRoomPlayers();
        list.Set("roomName", room->Name);
        list.Set("maxPlayers", room->MaxPlayers);
        list.Set("playerCount", ResolveBroadcastPlayerCount());
        list.Set("roomProperties", _session.RoomState.PublicRoomProperties());
    } else {
        list.Set("roomName", std::string());
        list.Set("empty", true);
    }
    _session.Transport.SendEventToActor(EventCode::RoomListRefreshEvent, list, actor);
}

void zv_LiteNetLobby::RequestRoomList() {
    if (IsClientSide()) _session.Transport.SendEvent(EventCode::RoomListRequestEvent, PropertyTable());
}

void zv_LiteNetLobby::ApplyRoomListEvent(const PropertyTable& data) {
    if (_session.Transport.IsServer()) return;
    if (data.ReadTrue("empty")) {
        // Between the confirmation of its own room and the join, a client ignores an empty list.
        // Acting on it would clear the room state that the join is about to use.
        if (_pendingClientJoin) return;
        // Read before Clear, because IsMatchStarted looks at the current room's properties and
        // would find no running match afterwards.
        const bool wasInMatch = IsMatchStarted();
        _cachedLivePlayerCounts.clear();
        _cachedLiveMaxPlayers.clear();
        _session.RoomState.Clear();
        _session.World.ShowRoomList({}, true);
        OnHostedRoomClosedRemotely(wasInMatch);
        return;
    }
    if (!data.Has("roomName")) return;
    const std::string name = data.ReadString("roomName");
    // An empty name without the flag also empties the list, but keeps the cached counts and does
    // not report the hosted room as closed.
    if (name.empty()) {
        _session.RoomState.Clear();
        _session.World.ShowRoomList({}, true);
        return;
    }
    int32_t count = data.ReadInt32("playerCount", 0);
    const auto& room = _session.RoomState.CurrentRoom();
    // A count below 1 cannot be right for the room this client sits in, so the local player list
    // is counted instead, with at least the client himself.
    if (count < 1 && _joinedLobbyRoom && room && room->Name == name) {
        count = std::max(1, _session.RoomState.GetHumanPlayerCount());
    }
    // Stored before the list is built, because BuildRoomListFromEvent takes the larger of the
    // event's count and this one. If the event says 0 while three players are known here, 3 is
    // cached and the list shows 3.
    _cachedLivePlayerCounts[name] = count;
    _cachedLiveMaxPlayers[name] = data.ReadInt32("maxPlayers", 16);
    // Only a client inside the room takes the event into its room state; for the others it is just
    // an entry to display.
    if (_joinedLobbyRoom) _session.RoomState.SyncFromRoomListEvent(data);
    const auto list = BuildRoomListFromEvent(data);
    if (list.empty()) return;
    _session.World.ShowRoomList(list, false);
    RefreshWaitingRoomUI();
}

std::vector<RoomListEntry> zv_LiteNetLobby::BuildRoomListFromEvent(const PropertyTable& data) const {
    // Works on a copy, since the display properties added next belong to the list entry and must
    // not end up in the event's own table.
    const TablePtr properties = CloneHashtable(data.ReadTable("roomProperties"));
    EnsureRoomListDisplayProperties(*properties);
    const std::string name = data.ReadString("roomName");
    int32_t count = data.ReadInt32("playerCount", 0);
    if (const auto live = _cachedLivePlayerCounts.find(name); live != _cachedLivePlayerCounts.end()) {
        count = std::max(count, live->second);
    }
    return {CreateRoomInfo(name, data.ReadInt32("maxPlayers", 16), count, properties)};
}

RoomListEntry zv_LiteNetLobby::CreateRoomInfo(const std::string& name, int32_t maxPlayers, int32_t playerCount,
                                              TablePtr properties) {
    // A null table becomes an empty one, so that an entry made here has a property table to read.
    return {.Name = name,
            .Properties = properties ? std::move(properties) : MakeTable(),
            .MaxPlayers = maxPlayers,
            .PlayerCount = playerCount};
}

void zv_LiteNetLobby::EnsureRoomListDisplayProperties(PropertyTable& properties) const {
    EnsureWaitingRoomProperties(_session.Settings.GameData, &properties);
    const auto& transport = _session.Transport;
    // Only a client with a known connection goes on. It then writes the address and port it is
    // really connected to over whatever the server put there; a server leaves both properties as
    // they are.
    if (transport.IsServer() || transport.ConnectAddress().empty() || transport.ConnectPort() < 1) return;
    properties.Set(std::string(Keys::MasterServerHostKey), transport.ConnectAddress());
    properties.Set(std::string(Keys::MasterServerPortKey), int32_t{transport.ConnectPort()});
}

// The two numbers are merged differently: the player count is only ever raised, while a positive
// cached maximum replaces the entry's. With 5 players of 10 cached, an entry of 2 of 16 becomes 5
// of 10, and one of 7 of 16 becomes 7 of 10.
void zv_LiteNetLobby::ApplyLiveRoomCounts(std::vector<RoomListEntry>& entries) const {
    for (auto& entry : entries) {
        if (entry.Name.empty()) continue;
        if (const auto live = _cachedLivePlayerCounts.find(entry.Name); live != _cachedLivePlayerCounts.end()) {
            entry.PlayerCount = std::max(entry.PlayerCount, live->second);
        }
        if (const auto max = _cachedLiveMaxPlayers.find(entry.Name);
            max != _cachedLiveMaxPlayers.end() && max->second > 0) {
            entry.MaxPlayers = max->second;
        }
    }
}

// Creating a room.

void zv_LiteNetLobby::RequestCreateRoom(const ZORVRoomInfo& info) {
    if (!IsClientSide()) return;
    // Remembered before the server answers, so that OnClientJoinedLobby can recognise the client's
    // own room by name. The confirmation later replaces it with the name the server settled on.
    _localConfirmedRoomName = info.roomName;
    PropertyTable payload = SerializeRoomInfo(info);
    // The roster travels inside the create request, and the server reads it back with
    // ReadBridgeRoster. Without a roster nothing is added, and the server then makes an ordinary
    // room.
    if (!_roster.Empty()) WriteBridgeRoster(payload, _roster);
    zv_LiteNetDiagnostics::LogZORVRoomInfo("Client->RequestCreateRoom", info);
    zv_LiteNetDiagnostics::LogCreatePayload("Client->RequestCreateRoom payload", &payload);
    Log::Info("[LiteNetLobby] Create room requested on this client. localActor={} room={}",
              _session.RoomState.LocalActorNumber(), info.roomName);
    _session.Transport.SendEvent(EventCode::CreateRoomRequestEvent, payload);
}

void zv_LiteNetLobby::HandleRoomCreatedConfirm(const PropertyTable& data) {
    const int32_t local = _session.RoomState.LocalActorNumber();
    const int32_t creator = data.ReadInt32("creatorActor", 0);
    // Only a confirmation that names another client is dropped. A missing creator reads as 0 and
    // is accepted, as is 1, the server's own number.
    if (creator > 1 && creator != local) {
        Log::Warning("[LiteNetLobby] Ignoring room create confirm for actor {}; local actor is {}.", creator, local);
        return;
    }
    _localIsConfirmedRoomCreator = true;
    if (data.Has("roomName")) _localConfirmedRoomName = data.ReadString("roomName");
    if (data.Has("creatorActor")) _authoritativeRoomCreatorActor = creator;
    if (data.Has("hostActor")) {
        // The host is wrapped in a one-entry table, so that it goes through the same method that
        // reads him from the room's properties.
        PropertyTable host;
        host.Set(std::string(Keys::RoomHostActorKey), data.ReadInt32("hostActor", 0));
        NoteRoomHostFromProperties(&host);
    }
    _cachedLocalCreatorActor = local;
    Log::Info("[LiteNetLobby] Room create confirmed on this client. localActor={} serverCreator={} canStart={}", local,
              _authoritativeRoomCreatorActor, CanControlMatchStart());
    // The flag has two uses: ConsumePendingClientJoin hands it to the caller, and until then it
    // keeps an empty room list from clearing the state. A client already in the room needs
    // neither.
    if (!_joinedLobbyRoom) _pendingClientJoin = true;
    RequestRoomSnapshot();
}

// Drops everything that ties actors to the old match before a new room takes its place. With
// _disconnectedActors emptied, no reserved place of that match can be claimed any more. Nicks in
// _pendingClientNicks are not touched here; AdmitPlayerToRoom looks up the creator's name there.
void zv_LiteNetLobby::ClearStaleMatch() {
    // Counted first, because the room state is cleared further down and the log line would
    // otherwise report nobody.
    const int32_t lingering = _session.RoomState.GetHumanPlayerCount();
    Log::Info("{} Clearing stale match before new room create ({} lingering client(s), silent).",
              zv_LiteNetDiagnostics::Tag, lingering);
    _session.World.ClearAllViews();
    _matchLoadRequestedOnServer = false;
    _matchEndResetDeadline = -1;
    _disconnectedActors.clear();
    _actorToClientId.clear();
    _clientIdToActor.clear();
    ForgetTokensOfTheGone();
    _admittedRoomActors.clear();
    _session.RoomState.Clear();
    _session.RequestReturnToLobby();
}

// Runs in two stages: first the checks that can refuse the request, then the reset and the
// building of the new room. The order matters, because a refused player must not cost the others
// their current room or its roster.
void zv_LiteNetLobby::HandleCreateRoomRequest(const PropertyTable& data, int32_t actor) {
    if (!IsServerSide()) return;
    constexpr std::string_view Tag = zv_LiteNetDiagnostics::Tag;
    // Numbers below 2 are never a player: 1 is the server itself, and 0 stands for no actor.
    if (actor < 2) return Log::Warning("{} CreateRoom ignored: invalid actor {}.", Tag, actor);
    if (!MayUseRooms(actor)) {
        return _session.RoomState.BroadcastJoinFailedToActor(actor, std::string(SignInNeededReason));
    }
    // A handed-off match's room is made by a player of its roster, whom his ticket names.
    BridgeRoster roster = ReadBridgeRoster(data);
    // TeamOf gives 0 for a user who is not on the roster. An empty roster means an ordinary room,
    // which skips this check.
    if (!roster.Empty() && roster.TeamOf(SignedInUser(actor)) == 0) {
        Log::Warning("{} CreateRoom refused: actor {} is not on the roster of the room he asked for.", Tag, actor);
        return _session.RoomState.BroadcastJoinFailedToActor(actor, std::string(NotOnRosterReason));
    }
    zv_LiteNetDiagnostics::LogCreatePayload("Server->HandleCreateRoomRequest raw", &data);
    ZORVRoomInfo info = DeserializeRoomInfo(&data);
    // The scene's name reaches the level loader as a path, so only the server's own scenes are taken.
    const auto& scenes = _session.Settings.GameData.SceneNames;
    // A request without a scene gets the server's first one. If the server has no scenes at all,
    // the name stays empty, the search below finds nothing and the request is refused.
    if (info.sceneName.empty() && !scenes.empty()) info.sceneName = scenes.front();
    if (std::ranges::find(scenes, info.sceneName) == scenes.end()) {
        Log::Warning("{} CreateRoom refused: actor {} asked for the unknown scene '{}'.", Tag, actor,
                     LogSafe(info.sceneName));
        return _session.RoomState.BroadcastJoinFailedToActor(actor, std::string(UnknownSceneReason));
    }
    info.roomName = NormaliseRoomName(info.roomName);
    info.mapName = NormaliseRoomName(info.mapName);
    // The size is in bytes, so a password with characters beyond ASCII reaches the limit with
    // fewer characters.
    if (info.password.size() > MaxPasswordBytes) {
        return _session.RoomState.BroadcastJoinFailedToActor(actor, std::string(LongPasswordReason));
    }
    if (IsMatchStarted()) {
        // A running match is replaced only by its host, after its end, or once nobody of it is left.
        const bool anyoneLeft = EarliestConnectedAdmittedActor(actor) > 0;
        if (GetRoomHostActor() != actor && !IsMatchEndArmed() && anyoneLeft) {
            Log::Warning("{} CreateRoom ignored: match running, owned by actor {}.", Tag, GetRoomHostActor());
            return _session.RoomState.BroadcastJoinFailedToActor(actor, std::string(BusyReason));
        }
        // Done before ClearStaleMatch, while the room state still knows how many players there
        // are; afterwards the count would no longer tell whether anybody has to be disconnected.
        if (_session.RoomState.GetHumanPlayerCount() > 0) {
            _session.Transport.ForceDisconnectAllClients(actor, "new match starting");
        }
        ClearStaleMatch();
    }
    // Asked again rather than reused from above, since ClearStaleMatch may just have removed the
    // room. What is left to refuse is a room that has not started: its host may replace it,
    // another player gets the busy reason, and a host number of 1 or less blocks nobody.
    const int32_t host = GetRoomHostActor();
    if (HasHostedRoom() && host > 1 && host != actor) {
        Log::Warning("{} CreateRoom ignored: room owned by actor {}.", Tag, host);
        return _session.RoomState.BroadcastJoinFailedToActor(actor, std::string(BusyReason));
    }
    Log::Info("{} Resetting server room state before create.", Tag);
    // Taken over only now that nothing refuses the request any more. An ordinary room moves in an
    // empty roster, which also ends the hold of an earlier handed-off match.
    _roster = std::move(roster);
    // ClearStaleMatch has done part of this already, but a room that was still waiting gets here
    // without passing through it.
    _admittedRoomActors.clear();
    _session.RoomState.Clear();
    _matchLoadRequestedOnServer = false;
    _authoritativeRoomHostActor = 0;
    _authoritativeRoomCreatorActor = 0;
    // The server is actor 1 in its own room. MarkJoinedLobbyRoom depends on this to leave it off
    // the list of admitted players.
    _session.RoomState.SetLocalActorNumber(1);

    if (IsBlank(info.roomName)) {
        // Puts the creator's number and a random one together, for example Room_5_4821 for actor
        // 5.
        info.roomName = fmt::format("Room_{}_{}", actor, _session.Chance.Next(1000, 99999));
    }
    zv_LiteNetDiagnostics::LogZORVRoomInfo("Server->HandleCreateRoomRequest parsed", info);
    _session.RoomState.CreateRoom(info, actor);
    zv_LiteNetDiagnostics::LogRoomProps(_session, "Server->HandleCreateRoomRequest after CreateRoom", nullptr);
    // Comes after CreateRoom and the clearing of the admitted set, either of which would otherwise
    // undo or precede the creator's entry. He is admitted directly, so his own password is not
    // asked of him.
    AdmitPlayerToRoom(actor);

    PropertyTable owner;
    owner.Set(std::string(Keys::RoomHostActorKey), actor);
    owner.Set(std::string(Keys::RoomCreatorActorKey), actor);
    _session.RoomState.SetRoomProperties(owner, true);
    OnDedicatedServerRoomReady();

    BroadcastRoomList();
    _session.RoomState.BroadcastSnapshotToActor(actor);
    PropertyTable confirm;
    // Sends the stored name, not the requested one: it may have been normalised or generated, and
    // the client compares it with the room it joins.
    confirm.Set("roomName", _session.RoomState.CurrentRoom()->Name);
    confirm.Set("creatorActor", actor);
    confirm.Set("hostActor", actor);
    _session.Transport.SendEventToActor(EventCode::RoomCreatedConfirmEvent, confirm, actor);
    Log::Info("[LiteNetLobby] Room created by actor {} (host={}).", actor, GetRoomHostActor());
}

// The list goes out last, so that it is built after the waiting state has been set.
void zv_LiteNetLobby::OnDedicatedServerRoomReady() {
    MarkJoinedLobbyRoom();
    SetInitialWaitingState();
    BroadcastRoomList();
}

// Registration.

std::string zv_LiteNetLobby::ResolveNetworkClientId() {
    // A handed-off user has the same id on each connection. Anyone else gets a random one, made on
    // first use and then kept, so that this lobby object shows the same id when it registers
    // again.
    if (!_session.Settings.BridgeUserId.empty()) return "user:" + _session.Settings.BridgeUserId;
    if (_networkClientIdFallback.empty()) {
        _networkClientIdFallback = "sess:" + ToHex(SecureRandomBytes(16)).substr(0, SessionIdLength);
    }
    return _networkClientIdFallback;
}

void zv_LiteNetLobby::RegisterLocalClient() {
    if (!IsClientSide()) return;
    _session.RoomState.EnsureLocalPlayer();
    zv_LiteNetDiagnostics::LogJoinFlow(_session, "RegisterLocalClient", "clientId=" + ResolveNetworkClientId());
    if (!_ticketSource) return SendRegistration({});
    // A ticket lives five minutes, so every connection asks for a fresh one; an answer for a connection that is
    // gone registers nothing.
    _ticketRequest = _ticketSource([this](const std::string& ticket) {
        // The answer may arrive late. It is used only while the client is connected and still
        // unregistered, so an answer that comes after a registration does not cause a second one.
        if (_session.Transport.IsClientConnected() && !_session.Transport.IsClientRegistered())
            SendRegistration(ticket);
    });
}

void zv_LiteNetLobby::ForgetTokensOfTheGone() {
    // Those still connected keep theirs, so that they can come back into the next match too.
    std::erase_if(_reconnectTokens, [&](const auto& entry) { return !IsActorConnected(entry.first); });
}

// An actor has one token at a time: issuing another overwrites the last, and only the newest
// brings a client back.
std::string zv_LiteNetLobby::IssueReconnectToken(int32_t actor) {
    std::string token = ToHex(SecureRandomBytes(TokenBytes));
    _reconnectTokens[actor] = token;
    return token;
}

// Returns the actor number that the connection has from now on, which is the old one if the client
// was restored and the fresh one otherwise. Say a client drops as actor 3, connects again as 7 and
// shows the token of 3: the result is 3, restored is true, and player 7 is removed.
int32_t zv_LiteNetLobby::HandleClientRegister(const PropertyTable* data, int32_t actor, bool& restored,
                                              const std::string& userId) {
    restored = false;
    // Without a nick nothing is stored and the fresh number stands.
    if (!data || !data->Has("nickName")) return actor;
    // Control characters, tags and separators go, so that no name breaks a heartbeat, a log line or a list.
    std::string nick = NormaliseNick(data->ReadString("nickName"));
    const std::string clientId = data->ReadString("clientId");
    const std::string shownId = LogSafe(clientId);
    const std::string token = data->ReadString("reconnectToken");

    // Only the token that the server handed out with an actor brings a client back into it: client ids are no
    // secret, and a hand-off even shows them to everybody.
    int32_t previous = -1;
    if (!token.empty()) {
        for (const auto& [owner, issued] : _reconnectTokens) {
            if (SecretsEqual(issued, token)) previous = owner;
        }
    }
    // A ticket vouches for the user as the token does: his kept actor is his, and nobody else's token takes it.
    if (previous > 1 && !SignedInUser(previous).empty() && SignedInUser(previous) != userId) previous = -1;
    // With no usable token, a signed-in user is looked up among the reserved actors only. A ticket
    // alone therefore never takes an actor from a connection that is still alive, whereas a token
    // can.
    if (previous < 2 && !userId.empty()) {
        for (const int32_t kept : _disconnectedActors) {
            if (SignedInUser(kept) == userId) previous = kept;
        }
    }
    // The player must still exist in the room state: once the room has been cleared, a token that
    // is still valid has nothing to lead back to.
    const bool playerExists = previous > 1 && _session.RoomState.GetPlayer(previous) != nullptr;
    const bool reserved = previous > 1 && _disconnectedActors.contains(previous);
    // The test against the fresh number keeps a client that registers twice on one connection from
    // aborting itself.
    if (previous >= 2 && previous != actor && playerExists &&
        (reserved || _session.Transport.IsActorConnected(previous))) {
        // A client that comes back before its old connection timed out takes its actor from that connection.
        if (!reserved) _session.Transport.AbortActorConnection(previous);
        _disconnectedActors.erase(previous);
        restored = true;
        Log::Info("[LiteNetLobby] Reconnected client '{}' restored to actor {} (was assigned fresh {}).", shownId,
                  previous, actor);
    } else {
        // Looked up for the log line only. A known client id does not restore anything.
        const auto known = _clientIdToActor.find(clientId);
        const int32_t knownActor = known == _clientIdToActor.end() ? -1 : known->second;
        Log::Info(
            "[LiteNetLobby] Register (no restore): clientId='{}' freshActor={} knownActor={} reserved={} "
            "playerExists={}",
            shownId, actor, knownActor, _disconnectedActors.contains(knownActor),
            _session.RoomState.GetPlayer(knownActor) != nullptr);
    }
    const int32_t resolved = restored ? previous : actor;
    // Clients take a name that starts with the server's for the server's own entry and would never show him.
    if (zv_DedicatedServerConfig::IsDedicatedSimulationName(nick, _session.Settings.ServerDisplayName)) {
        Log::Info("[LiteNetLobby] Actor {} registered as '{}', which is the server's; renamed.", resolved, nick);
        nick = fmt::format("Player {}", resolved);
    }
    if (!clientId.empty()) {
        // The actor's former id is taken out of the reverse map first; otherwise the old id would
        // go on pointing at an actor that now has another.
        if (const auto old = _actorToClientId.find(resolved); old != _actorToClientId.end()) {
            _clientIdToActor.erase(old->second);
        }
        _actorToClientId[resolved] = clientId;
        _clientIdToActor[clientId] = resolved;
        Log::Info("[LiteNetLobby] Client registered: actor={} nick={} clientId={}", resolved, LogSafe(nick), shownId);
    }
    // For a client that was not restored this only sets the nick aside; AdmitPlayerToRoom uses it
    // when he joins.
    StoreClientNick(resolved, nick);
    // A restored client is put straight back into the room, without a password or a check for a
    // free place, since he held his place all along.
    if (restored) {
        _admittedRoomActors.insert(resolved);
        _session.RoomState.AddOrUpdatePlayer(resolved, UniqueNick(resolved, nick), nullptr, false);
        BroadcastRoomList();
    }
    if (actor > 1 && actor != resolved) _session.RoomState.RemovePlayer(actor);
    return resolved;
}

void zv_LiteNetLobby::StoreClientNick(int32_t actor, const std::string& nick) {
    if (actor > 1 && !nick.empty()) _pendingClientNicks[actor] = nick;
}

// Compares without regard to case and skips the actor himself, so that registering again does not
// number a player against his own entry. If ann is in the room, a second player called Ann becomes
// Ann 2, and a third Ann 3. The loop ends because a room holds a finite number of names.
std::string zv_LiteNetLobby::UniqueNick(int32_t actor, const std::string& nick) const {
    const auto taken = [&](const std::string& name) {
        return std::ranges::any_of(_session.RoomState.HumanPlayerList(), [&](const PlayerPtr& player) {
            return player->ActorNumber != actor && EqualsIgnoreCase(player->NickName, name);
        });
    };
    if (!taken(nick)) return nick;
    for (int number = 2;; ++number) {
        // The number stays whole however long the nick is.
        const std::string suffix = fmt::format(" {}", number);
        // The nick is shortened by the length of the suffix before that is added. With a limit of
        // 16, for example, a nick of 16 characters is cut to 14 to make room for the space and the
        // digit.
        const std::string numbered = NormaliseName(nick, MaxNickLength - suffix.size()) + suffix;
        if (!taken(numbered)) return numbered;
    }
}

// False for an actor who is already admitted, matching HandleJoinRoomRequest, which skips the
// password for him.
bool zv_LiteNetLobby::JoinNeedsPassword(int32_t actor) const {
    const auto& room = _session.RoomState.CurrentRoom();
    return room && !IsActorAdmittedToRoom(actor) && !room->CustomProperties->ReadString(Keys::RoomPassword).empty();
}

// Removes what is stored under the actor's number. Numbers can be given out again, and whatever
// stayed behind would pass to the next player who gets this one.
void zv_LiteNetLobby::ForgetRegistration(int32_t actor) {
    RemovePendingClient(actor);
    _signedInUsers.erase(actor);
    _accounts.erase(actor);
    _refusalsLogged.erase(actor);
    _reconnectTokens.erase(actor);
    _lastWorldResync.erase(actor);
    if (const auto client = _actorToClientId.find(actor); client != _actorToClientId.end()) {
        // The id may belong to a newer connection by now. If actor 3 and later actor 7 registered
        // with the same id, the map leads to 7, and forgetting 3 must leave that entry alone.
        if (const auto back = _clientIdToActor.find(client->second);
            back != _clientIdToActor.end() && back->second == actor) {
            _clientIdToActor.erase(back);
        }
        _actorToClientId.erase(client);
    }
}

// Joining.

void zv_LiteNetLobby::RequestRoomSnapshot() {
    if (IsClientSide()) _session.Transport.SendEvent(EventCode::RoomSnapshotRequestEvent, PropertyTable());
}

// Holds one join at most: a second request before the first has gone out replaces it, so the
// latest password counts. If the interval has not passed yet, the join waits for a later call of
// SendHeldJoin.
void zv_LiteNetLobby::RequestJoinRoom(const std::string& password) {
    if (!IsClientSide()) return;
    PropertyTable table;
    if (!password.empty()) table.Set("password", password);
    _heldJoin = std::move(table);
    SendHeldJoin();
}

void zv_LiteNetLobby::SendHeldJoin() {
    // The server counts its interval between the joins it receives: a margin keeps a join that travels faster than the
    // one before it from arriving inside the interval.
    constexpr double Margin = 0.25;
    const double now = _session.Now();
    // With a minimum interval of 1 second, a join asked for 0.8 seconds after the last stays held,
    // and goes out on the first call at 1.25 seconds or later.
    if (!_heldJoin || now - _lastJoinSent < RuleForEvent(EventCode::JoinRoomRequestEvent).MinIntervalSeconds + Margin)
        return;
    _lastJoinSent = now;
    // The exchange empties the slot in the same step, so a held join is sent once.
    _session.Transport.SendEvent(EventCode::JoinRoomRequestEvent, *std::exchange(_heldJoin, std::nullopt));
}

void zv_LiteNetLobby::HandleJoinRoomRequest(const PropertyTable& data, int32_t actor) {
    if (!IsServerSide() || actor < 2) return;
    auto& state = _session.RoomState;
    if (!HasHostedRoom()) return state.BroadcastJoinFailedToActor(actor, std::string(NoRoomReason));
    // Read before AdmitPlayerToRoom, which makes a player entry for the actor and would turn the
    // answer into true for everyone.
    const bool known = state.GetPlayer(actor) != nullptr;
    // A player who is already in the room (back after a drop) needs neither the password nor a free place.
    if (!IsActorAdmittedToRoom(actor)) {
        // The checks run in a fixed order: identity, then password, then a free place. Someone who
        // may not enter is thus told so without learning whether his password was right or the
        // room is full.
        if (!MayEnterRoom(actor)) {
            Log::Info("[LiteNetLobby] Join refused for actor {}: not signed in as a player of the room.", actor);
            return state.BroadcastJoinFailedToActor(
                actor, std::string(IsBridgedRoom() && MayUseRooms(actor) ? NotOnRosterReason : SignInNeededReason));
        }
        const std::string password = state.CurrentRoom()->CustomProperties->ReadString(Keys::RoomPassword);
        if (!password.empty() && !SecretsEqual(password, data.ReadString("password"))) {
            Log::Info("[LiteNetLobby] Join refused for actor {}: wrong password.", actor);
            return state.BroadcastJoinFailedToActor(actor, std::string(WrongPasswordReason));
        }
        // Uses at least, not equal, so a room that already holds more than its maximum also stays
        // closed.
        if (state.GetHumanPlayerCount() >= state.CurrentRoom()->MaxPlayers) {
            Log::Info("[LiteNetLobby] Join refused for actor {}: the room is full.", actor);
            return state.BroadcastJoinFailedToActor(actor, std::string(FullRoomReason));
        }
    }
    // Before the match each accepted join is announced, even a repeated one. During it only a
    // player without an entry is, so that one who comes back into his place does not show up as a
    // new arrival.
    const bool announce = !IsMatchStarted() || !known;
    // Has to be settled before AdmitPlayerToRoom puts the actor on the admitted list.
    const bool newcomer = !IsActorAdmittedToRoom(actor);
    AdmitPlayerToRoom(actor);
    // A handed-off admin takes his room back only by coming back into his actor, with its token or his ticket: a
    // client id that says "user:" is what anybody can write.
    EnsureRoomHostOnServer();
    // Sent after the host has been settled, so that the snapshot can already carry him.
    state.BroadcastSnapshotToActor(actor);
    BroadcastRoomList();
    if (announce) SendReadyListToActor(actor);
    if (announce) {
        const PlayerPtr player = state.GetPlayer(actor);
        PropertyTable joined;
        joined.Set("actorNumber", actor);
        joined.Set("nickName", player ? player->NickName : fmt::format("Player {}", actor));
        _session.Transport.SendEvent(EventCode::PlayerJoined, joined);
    }
    // The server's own match hears of a newcomer into its running match, as every client does of the others: a round
    // mode counts him among the round's dead and tells him of the round, which he watches until the next.
    if (newcomer && IsMatchStarted()) {
        if (const PlayerPtr player = state.GetPlayer(actor)) {
            for (const auto& hook : _session.Callbacks.PlayerEnteredRoom) hook(player);
        }
    }
}

void zv_LiteNetLobby::HandleRoomSnapshotRequest(int32_t actor) {
    if (!IsServerSide() || actor < 2) return;
    if (!HasHostedRoom()) return _session.RoomState.BroadcastJoinFailedToActor(actor, std::string(NoRoomReason));
    // Someone not yet admitted gets the preview instead of the full snapshot, and the room's host
    // is left as it is.
    if (!IsActorAdmittedToRoom(actor)) return _session.RoomState.BroadcastPreviewSnapshotToActor(actor);
    EnsureRoomHostOnServer();
    _session.RoomState.BroadcastSnapshotToActor(actor);
}

void zv_LiteNetLobby::AdmitPlayerToRoom(int32_t actor) {
    if (actor < 2) return;
    // A number given again is a new player, ready only once he says so.
    if (!_admittedRoomActors.contains(actor)) std::erase(_readyActors, actor);
    // The admission must come before the prune below, which would otherwise meet a player who is
    // not on the list.
    _admittedRoomActors.insert(actor);
    const auto nick = _pendingClientNicks.find(actor);
    // The name is the one set aside at registration, or Player 5 for an actor 5 who left none.
    // Either way it passes through UniqueNick, so two players do not share a name.
    const std::string name =
        UniqueNick(actor, nick == _pendingClientNicks.end() ? fmt::format("Player {}", actor) : nick->second);
    _session.RoomState.AddOrUpdatePlayer(actor, name, nullptr, false);
    _session.RoomState.PruneNonAdmittedRoomPlayers();
    // One who comes back into the running match gets his team's voice again; a newcomer, once he has a side.
    _session.TeamVoice.SendTo(actor);
    WriteSignedInIdentity(actor);
}

void zv_LiteNetLobby::OnClientJoinedLobby() {
    MarkJoinedLobbyRoom();
    const auto& room = _session.RoomState.CurrentRoom();
    if (room) {
        // Recognises the creator by the room's name as well, so the client knows its role even
        // when the snapshot is handled before the confirmation.
        if (!_localConfirmedRoomName.empty() && _localConfirmedRoomName == room->Name) {
            _localIsConfirmedRoomCreator = true;
            _cachedLocalCreatorActor = _session.RoomState.LocalActorNumber();
            Log::Info("[LiteNetLobby] Local client marked as room creator (actor {}).", _cachedLocalCreatorActor);
        }
        NoteRoomHostFromProperties(room->CustomProperties.get());
        zv_LiteNetDiagnostics::LogRoomProps(_session, "Client->OnClientJoinedLobby before compat", nullptr);
        // The client is in the room himself, so the cached count starts at 1 even if the player
        // list is still empty.
        _cachedLivePlayerCounts[room->Name] = std::max(1, _session.RoomState.GetHumanPlayerCount());
        _cachedLiveMaxPlayers[room->Name] = room->MaxPlayers;
    }
    RefreshWaitingRoomUI();
    Log::Info("[LiteNetLobby] JoinFlow decision | usingWaitingRoom={} room={} sceneInProps={}",
              _session.Settings.GameData.UsingWaitingRoom, room ? room->Name : "null",
              room && room->CustomProperties->Has(Keys::SceneNameKey));
    if (_session.Settings.GameData.UsingWaitingRoom) {
        EnterWaitingRoom();
    } else {
        LoadMapFromCurrentRoom();
    }
}

// Enters once, however often the join is reported. The flag is set before the hooks run, so that a
// hook leading back here does not enter a second time.
void zv_LiteNetLobby::EnterWaitingRoom() {
    if (_waitingRoomEnterRequested) return;
    _waitingRoomEnterRequested = true;
    MarkJoinedLobbyRoom();
    _session.World.OnJoinedRoom();
    for (const auto& hook : _session.Callbacks.JoinRoom) hook();
}

void zv_LiteNetLobby::RefreshWaitingRoomUI() {
    if (_session.Settings.GameData.UsingWaitingRoom && _joinedLobbyRoom) _session.World.RefreshWaitingRoom();
}

void zv_LiteNetLobby::LoadMapFromCurrentRoom() {
    const auto& room = _session.RoomState.CurrentRoom();
    if (!room || !room->CustomProperties->Has(Keys::SceneNameKey)) {
        Log::Warning("[LiteNetLobby] LoadMapFromCurrentRoom aborted — room={} has no scene property.",
                     room ? room->Name : "null");
        return;
    }
    const std::string scene = room->CustomProperties->ReadString(Keys::SceneNameKey);
    if (scene.empty()) return;
    // The scene's name comes from the server, so the client checks it against its own maps. This
    // and the checks above return before polling is paused, because only the load's callback
    // resumes it.
    if (!IsPlayableScene(_session.Settings.GameData, scene)) {
        Log::Warning("[LiteNetLobby] The room's scene '{}' is none of the maps; nothing loads.", scene);
        return;
    }
    // Nothing that arrives is handled until the scene exists, so that no spawn of it is lost.
    _session.Network.IsMessageQueueRunning = false;
    _session.Transport.PausePolling();
    zv_LiteNetDiagnostics::LogJoinFlow(_session, "LoadMapFromCurrentRoom",
                                       "IsMessageQueueRunning=false scene=" + scene);
    // The scene's name is captured by value, since the callback may run after this method has
    // returned.
    _session.World.LoadScene(scene, [this, scene](bool loaded) {
        if (!loaded) Log::Warning("[LiteNetLobby] Scene '{}' did not load.", scene);
        // Both are switched back on whether or not the scene loaded. Without that, a failed load
        // would leave the client receiving nothing more.
        _session.Network.IsMessageQueueRunning = true;
        _session.Transport.ResumePolling();
    });
}

// Members on a client.

void zv_LiteNetLobby::OnClientRoomMemberJoined(const PropertyTable& data) {
    // A client still outside the room ignores arrivals, unless the room it knows of has a running
    // match.
    if (!_joinedLobbyRoom && !IsMatchStarted()) return;
    if (!data.Has("actorNumber")) return;
    const int32_t actor = data.ReadInt32("actorNumber", 0);
    // A signed-in newcomer's identity comes before his arrival and makes his player already: he is new all the same
    // until he has been admitted, and the others tell him of their fitted guns, health and blocked weapons.
    const bool admitted = _admittedRoomActors.contains(actor);
    if (actor > 1) _admittedRoomActors.insert(actor);
    const PlayerPtr player = _session.RoomState.AddOrUpdatePlayer(actor, data.ReadString("nickName"), nullptr, false);
    _session.RoomState.PruneNonAdmittedRoomPlayers();
    // The hooks are for real arrivals. A player marked as reconnected is skipped, and so is one
    // already admitted while a match runs; before the match, an admitted player announced again
    // still reaches them.
    if (data.ReadTrue("reconnect") || (admitted && IsMatchStarted()) || !player) return;
    for (const auto& hook : _session.Callbacks.PlayerEnteredRoom) hook(player);
    RefreshWaitingRoomUI();
}

void zv_LiteNetLobby::OnClientRoomMemberLeft(const PropertyTable& data) {
    if (!data.Has("actorNumber")) return;
    const int32_t actor = data.ReadInt32("actorNumber", 0);
    _admittedRoomActors.erase(actor);
    // Fetched before the removal, so that the hooks can still be handed the player who left.
    const PlayerPtr player = _session.RoomState.GetPlayer(actor);
    // The client's own player is not removed through this event, and no hook runs for him.
    if (actor == _session.RoomState.LocalActorNumber()) return;
    _session.RoomState.RemovePlayer(actor);
    if (!player) return;
    for (const auto& hook : _session.Callbacks.PlayerLeftRoom) hook(player);
    RefreshWaitingRoomUI();
}

// The snapshot replaces the list instead of adding to it, so that players who left unnoticed
// disappear. With no player table, only the local actor can remain.
void zv_LiteNetLobby::SyncAdmittedActorsFromSnapshot(const PropertyTable* players) {
    _admittedRoomActors.clear();
    if (players) {
        for (const auto& [key, value] : players->Entries) {
            const auto* entry = std::get_if<TablePtr>(&value);
            // Skips values that are not tables, and null tables, before anything is read from
            // them.
            if (!entry || !*entry) continue;
            const int32_t actor = (*entry)->ReadInt32("actorNumber", 0);
            if (actor > 1) _admittedRoomActors.insert(actor);
        }
    }
    const int32_t local = _session.RoomState.LocalActorNumber();
    // The local actor is added back even if the snapshot was taken before the server admitted him;
    // otherwise the next prune would meet him unlisted.
    if ((_joinedLobbyRoom || IsMatchStarted()) && local > 1) _admittedRoomActors.insert(local);
}

void zv_LiteNetLobby::HandleJoinRoomFailed(const std::string& reason) {
    // A late refusal must not disturb a client that is already in a room or a match, so it is
    // dropped whole, without counting as a failure.
    if (_joinedLobbyRoom || IsMatchStarted()) return;
    _lastCreateRejectedServerBusy = ContainsBusy(reason);
    _joinedLobbyRoom = false;
    _pendingClientJoin = false;
    _lastJoinFailure = reason;
    // The count lets a reader tell a new failure from the last one even when both give the same
    // reason.
    ++_joinFailures;
    if (reason.empty()) {
        Log::Warning("[LiteNetLobby] Join room failed.");
    } else {
        Log::Warning("[LiteNetLobby] Join room failed: {}", reason);
    }
    // After a busy answer the flag waits for ConsumeCreateRejectedServerBusy, and no list is
    // requested. After other failures a fresh list is asked for, as the one on show may be out of
    // date.
    if (_lastCreateRejectedServerBusy) return;
    RequestRoomList();
}

}  // namespace pelmix::shooter
