// Who controls the hosted room, and the match's start, the players' leaving and the room's reset.
#include <algorithm>

#include "platform/log/log.h"
#include "shooter/net/keys.h"
#include "shooter/net/lobby.h"
#include "shooter/net/names.h"
#include "shooter/net/room_info.h"
#include "shooter/net/session.h"

namespace pelmix::shooter {

// The property and the remembered number can be out of step, and the larger one wins: a property
// of 0 with a remembered 3 gives 3. A number that should no longer count must therefore be cleared
// or replaced in both places.
int32_t zv_LiteNetLobby::GetRoomHostActor() const {
    const auto& room = _session.RoomState.CurrentRoom();
    const int32_t property = room ? room->CustomProperties->ReadInt32(Keys::RoomHostActorKey, 0) : 0;
    return std::max(property, _authoritativeRoomHostActor);
}

// Works as GetRoomHostActor does: the larger of property and field, and 0 when neither knows a
// creator.
int32_t zv_LiteNetLobby::GetRoomCreatorActor() const {
    const auto& room = _session.RoomState.CurrentRoom();
    const int32_t property = room ? room->CustomProperties->ReadInt32(Keys::RoomCreatorActorKey, 0) : 0;
    return std::max(property, _authoritativeRoomCreatorActor);
}

// Takes the first player in list order whose number is 2 or more, so the answer is the lowest
// number only if the list is sorted that way. With no such player it is 0, which callers read as
// nobody.
int32_t zv_LiteNetLobby::ResolveEarliestRoomActor() const {
    for (const auto& player : _session.RoomState.PlayerList()) {
        if (player->ActorNumber >= 2) return player->ActorNumber;
    }
    return 0;
}

bool zv_LiteNetLobby::IsEarliestConnectedClient(int32_t actor) const {
    const int32_t earliest = ResolveEarliestRoomActor();
    // With no player list yet there is nobody to compare with, so every actor above 1 passes. Once
    // the list has entries, just one number can match.
    if (_session.RoomState.PlayerList().empty()) return actor > 1;
    return earliest >= 2 && earliest == actor;
}

bool zv_LiteNetLobby::IsRoomHostActor(int32_t actor) const {
    if (actor < 2) return false;
    const int32_t host = GetRoomHostActor();
    // A known host settles the question. The earliest player stands in only while no host is
    // recorded, so a later joiner is refused as long as an earlier one is listed.
    if (host > 1) return host == actor;
    return IsEarliestConnectedClient(actor);
}

// Numbers below 2 are passed over, so a table without these keys, or with a creator of 0, leaves
// the remembered actors as they were. Forgetting them is left to the methods that reset the
// fields.
void zv_LiteNetLobby::NoteRoomHostFromProperties(const PropertyTable* properties) {
    if (!properties) return;
    const int32_t creator = properties->ReadInt32(Keys::RoomCreatorActorKey, 0);
    if (creator >= 2) _authoritativeRoomCreatorActor = creator;
    const int32_t host = properties->ReadInt32(Keys::RoomHostActorKey, 0);
    // The table may repeat a host already known. The comparison keeps the log to real changes, and
    // the creator is stored first so that the logged values already include it.
    if (host >= 2 && host != _authoritativeRoomHostActor) {
        _authoritativeRoomHostActor = host;
        if (IsClientSide()) {
            Log::Info("[LiteNetLobby] Room host is actor {}. localActor={} creator={} confirmedCreator={} canStart={}",
                      host, _session.RoomState.LocalActorNumber(), _authoritativeRoomCreatorActor,
                      _localIsConfirmedRoomCreator, CanControlMatchStart());
        }
    }
}

bool zv_LiteNetLobby::IsActorConnected(int32_t actor) const {
    return _session.Transport.IsActorConnected(actor);
}

// The list order decides who comes first. Pass the leaving actor as the exception, or 0 to pass
// over no real player. The result can be 0, or 1 if that actor is listed and connected, which is
// why callers test for a number above 1.
int32_t zv_LiteNetLobby::EarliestConnectedAdmittedActor(int32_t except) const {
    for (const auto& player : _session.RoomState.PlayerList()) {
        const int32_t actor = player->ActorNumber;
        if (actor != except && IsActorConnected(actor)) return actor;
    }
    return 0;
}

// The field and the property both take the new number because GetRoomHostActor returns the larger:
// with 5 left in either place, a transfer to actor 2 would still read as 5.
void zv_LiteNetLobby::TransferHost(int32_t from, int32_t to) {
    _authoritativeRoomHostActor = to;
    PropertyTable host;
    host.Set(std::string(Keys::RoomHostActorKey), to);
    _session.RoomState.SetRoomProperties(host, true);
    Log::Info("[LiteNetLobby] Host actor {} left. Host transferred to actor {}.", from, to);
}

void zv_LiteNetLobby::EnsureRoomHostOnServer() {
    if (!IsServerSide() || !HasHostedRoom()) return;
    // A host or creator who is not in the room, or whose connection is gone, is passed over.
    const auto present = [&](int32_t actor) { return actor > 1 && IsActorAdmittedToRoom(actor); };
    // The candidates are tried in a fixed order: the known host, then the creator, then the first
    // connected player of the list. A host who is still present therefore keeps the room however
    // often this runs.
    int32_t host = GetRoomHostActor();
    if (!present(host)) host = present(GetRoomCreatorActor()) ? GetRoomCreatorActor() : 0;
    if (!present(host)) host = EarliestConnectedAdmittedActor(0);
    // Nobody qualifies, so nothing is written and a later call can still find a host.
    if (host < 2) return;
    _authoritativeRoomHostActor = host;
    PropertyTable table;
    table.Set(std::string(Keys::RoomHostActorKey), host);
    // The new host becomes the creator as well only when no creator is known. An existing creator
    // is kept, because CanActorStartMatch gives him the start even when another actor is host.
    if (GetRoomCreatorActor() <= 1) table.Set(std::string(Keys::RoomCreatorActorKey), host);
    _session.RoomState.SetRoomProperties(table, true);
    Log::Info("[LiteNetLobby] Room host confirmed on server: actor {}.", host);
}

bool zv_LiteNetLobby::IsLocalRoomCreator() const {
    if (!_session.Transport.IsSessionActive()) return false;
    const auto& room = _session.RoomState.CurrentRoom();
    // The confirmation belongs to a room name. It counts while no room is known or no name was
    // recorded, but once both are there the names must agree, so a confirmation for one room does
    // not carry over to another by this test.
    if (_localIsConfirmedRoomCreator &&
        (!room || _localConfirmedRoomName.empty() || room->Name == _localConfirmedRoomName)) {
        return true;
    }
    const int32_t local = _session.RoomState.LocalActorNumber();
    const int32_t creator = GetRoomCreatorActor();
    // The lower bound matters: unset numbers are 0, and without it a local actor of 0 would match
    // an unknown creator of 0.
    if (local >= 2 && (local == creator || local == _cachedLocalCreatorActor)) return true;
    return !_localConfirmedRoomName.empty() && room && room->Name == _localConfirmedRoomName;
}

bool zv_LiteNetLobby::IsLocalRoomHost() const {
    if (!IsClientSide()) return false;
    // The creator counts as host even when the recorded host is another actor. Only a client that
    // is not the creator has its number compared.
    if (IsLocalRoomCreator()) return true;
    const int32_t local = _session.RoomState.LocalActorNumber();
    return local >= 2 && IsRoomHostActor(local);
}

bool zv_LiteNetLobby::CanControlMatchStart() const {
    // Without an active session there is no room host to ask about, so the network's master client
    // decides.
    if (!_session.Transport.IsSessionActive()) return _session.Network.IsMasterClient();
    return _session.Transport.IsServer() || IsLocalRoomHost();
}

bool zv_LiteNetLobby::SidesCanPlay() const {
    const auto& room = _session.RoomState.CurrentRoom();
    if (!room) return true;
    const ZORVRoomInfo info = RoomInfoFromRoom(room->Name, room->MaxPlayers, room->CustomProperties.get());
    // Bots stand on both sides.
    if (info.autoTeamSelection || info.withBots || IsOneTeamRoomMode(info.gameMode)) return true;
    // The players that the match waits for, as its mode counts them.
    const auto& modes = _session.Settings.GameData.GameModes;
    const auto mode = std::ranges::find(modes, info.gameMode, &ShooterGameData::ModeSettings::Mode);
    // A mode missing from the settings, or one that needs fewer than two players, puts no
    // condition on the sides.
    if (mode == modes.end() || mode->RequiredPlayers < 2) return true;
    // A member who has not chosen yet chooses on the map, where he may take the side that nobody holds.
    std::vector<PlayerPtr> players = _session.RoomState.HumanPlayerList();
    // A listen host plays too, though his room's list leaves him out.
    const PlayerPtr local = _session.RoomState.LocalPlayer();
    // The local player is added only if the list does not hold him already, otherwise he would be
    // counted twice. On a dedicated server nobody plays locally, so nobody is added.
    if (local && !_session.Settings.DedicatedServer && std::ranges::find(players, local) == players.end()) {
        players.push_back(local);
    }
    int32_t first = 0, second = 0, undecided = 0;
    for (const PlayerPtr& player : players) {
        const int32_t team = TeamNumberOf(*player->CustomProperties);
        first += team == 1 ? 1 : 0;
        second += team == 2 ? 1 : 0;
        undecided += team == 1 || team == 2 ? 0 : 1;
    }
    // Each empty side needs one undecided player to fill it. Three players on side 1 and one
    // undecided give 0 + 1 <= 1, so the match may start; without the undecided one it is 1 <= 0
    // and may not. Two undecided players alone are enough for both sides.
    return (first > 0 ? 0 : 1) + (second > 0 ? 0 : 1) <= undecided;
}

void zv_LiteNetLobby::RequestStartMatch() {
    // This test only spares a request that would be refused. HandleStartMatchRequest judges the
    // actor again on the server's own records.
    if (IsLocalRoomHost()) _session.Transport.SendEvent(EventCode::StartMatchRequestEvent, PropertyTable());
}

// The creator may start the match even after the host's role went to someone else, but both must
// still be admitted to the room.
bool zv_LiteNetLobby::CanActorStartMatch(int32_t actor) const {
    if (actor < 2 || !IsActorAdmittedToRoom(actor)) return false;
    if (IsRoomHostActor(actor)) return true;
    const int32_t creator = GetRoomCreatorActor();
    return creator > 1 && actor == creator;
}

void zv_LiteNetLobby::HandleStartMatchRequest(int32_t actor) {
    // A repeated request during a running match stops here, so it cannot move _matchStartedAt,
    // from which CheckWalkOut measures the time played.
    if (!IsServerSide() || !HasHostedRoom() || IsMatchStarted() || !CanActorStartMatch(actor)) return;
    if (!SidesCanPlay()) {
        Log::Info("[LiteNetLobby] Start by actor {} refused: a side has no player.", actor);
        return;
    }
    PropertyTable start;
    start.Set(std::string(Keys::WaitingState), int32_t{1});
    _session.RoomState.SetRoomProperties(start, true);
    Log::Info("[LiteNetLobby] Match started by actor {}.", actor);
    _matchLoadRequestedOnServer = true;
    _matchStartedAt = _session.Now();
    // A walkout left from an earlier match would make CheckWalkOut return at once for this one.
    _walkedOut.reset();
}

void zv_LiteNetLobby::NoteReadyState(int32_t actor, bool ready) {
    if (!IsServerSide() || !IsActorAdmittedToRoom(actor)) return;
    // Looking first keeps each actor in the list once, in the order in which they became ready.
    // Withdrawing when not listed changes nothing.
    const bool listed = std::ranges::find(_readyActors, actor) != _readyActors.end();
    if (ready && !listed) _readyActors.push_back(actor);
    if (!ready) std::erase(_readyActors, actor);
}

void zv_LiteNetLobby::SendReadyListToActor(int32_t actor) {
    // A listen host's own waiting room answers the newcomer: it knows its player's state too.
    if (!IsServerSide() || !_session.Settings.DedicatedServer || !_session.Settings.GameData.UsingWaitingRoom) return;
    // The numbers are joined by commas and the receiver is left out: with 2, 5 and 7 ready, actor
    // 5 gets "2,7". If nobody else is ready the event still goes out, with an empty list.
    std::string list;
    for (const int32_t ready : _readyActors) {
        // Whoever left since is no longer of the room.
        if (ready == actor || !IsActorAdmittedToRoom(ready)) continue;
        list += (list.empty() ? "" : ",") + std::to_string(ready);
    }
    PropertyTable table;
    table.Set("playerID", list);
    _session.Transport.SendEventToActor(EventCode::WaitingInitialSyncEvent, table, actor);
}

void zv_LiteNetLobby::SetInitialWaitingState() {
    // Without a waiting room the property is not written here. The 0 set below is what
    // HandleStartMatchRequest later turns into 1.
    if (!_session.Settings.GameData.UsingWaitingRoom) return;
    PropertyTable waiting;
    waiting.Set(std::string(Keys::WaitingState), int32_t{0});
    _session.RoomState.SetRoomProperties(waiting, true);
}

void zv_LiteNetLobby::HandleLeaveMatchRequest(int32_t actor) {
    if (!IsServerSide()) return;
    auto& state = _session.RoomState;
    const int32_t host = GetRoomHostActor();
    // The player and his team are read before he is removed, since the notice and the walkout
    // check below still need them.
    const PlayerPtr player = state.GetPlayer(actor);
    const std::string team = player ? player->CustomProperties->ReadString(Keys::TeamKey) : std::string();
    if (host > 1 && actor == host) {
        // A host who is the last human takes the room with him. The reset clears everything and
        // sends the empty room list itself, so the steps below are skipped.
        if (state.GetHumanPlayerCount() < 2) return ResetHostedMatch("host left match");
        _admittedRoomActors.erase(actor);
        state.RemovePlayer(actor);
        _authoritativeRoomHostActor = 0;
        // A player who dropped out of the match is kept for his return, but cannot host it meanwhile.
        const int32_t next = EarliestConnectedAdmittedActor(actor);
        if (next > 1) TransferHost(actor, next);
    } else {
        _admittedRoomActors.erase(actor);
        state.RemovePlayer(actor);
    }
    if (player) {
        PropertyTable left;
        left.Set("actorNumber", actor);
        left.Set("nickName", player->NickName);
        _session.Transport.SendEvent(EventCode::PlayerLeft, left);
    }
    // For a leaving host the last-human case was settled above by the reset, so the check for an
    // empty room is made here for the other players.
    if (!(host > 1 && actor == host)) TryClearEmptyHostedRoom();
    // Must come after the removal, because the check counts those who stayed. If the call before
    // it has reset the match, _matchStartedAt is -1 and the check returns at once.
    if (player) CheckWalkOut(team);
    BroadcastRoomList();
}

void zv_LiteNetLobby::CheckWalkOut(const std::string& team) {
    // A match already over, whose players leave from its end's screens, keeps the result it had.
    if (!IsServerSide() || !IsBridgedRoom() || !IsMatchStarted() || IsMatchEndArmed() || _walkedOut ||
        _matchStartedAt < 0) {
        return;
    }
    const auto& room = _session.RoomState.CurrentRoom();
    const std::vector<PlayerPtr> stayed = _session.RoomState.HumanPlayerList();
    if (!room || stayed.empty()) return;
    WalkOut walkOut;
    // In a one-team mode the win goes to the last player left, by name. In a two-team mode it goes
    // to a side, and only when the leaver's side is empty and the other is not: if Team1 loses its
    // last player while Team2 has two, Team2 wins.
    if (IsOneTeamRoomMode(RoomGameMode(room->CustomProperties.get()))) {
        if (stayed.size() != 1) return;
        walkOut.Player = stayed.front()->NickName;
    } else {
        if (team != "Team1" && team != "Team2") return;
        const std::string other = team == "Team1" ? "Team2" : "Team1";
        const auto onSide = [&stayed](const std::string& side) {
            return std::ranges::any_of(stayed, [&side](const PlayerPtr& player) {
                return player->CustomProperties->ReadString(Keys::TeamKey) == side;
            });
        };
        if (onSide(team) || !onSide(other)) return;
        walkOut.Side = other;
    }
    const double played = _session.Now() - _matchStartedAt;
    // A match this short gets no winner. _walkedOut stays empty, so nothing is recorded as a
    // walkout.
    if (played < MinMatchSecondsForWalkOutWin) {
        Log::Info("[LiteNetLobby] A side walked out of the handed-off match {} after {:.0f} s: its room calls it off.",
                  LogSafe(room->Name), played);
        return;
    }
    Log::Info("[LiteNetLobby] {} walked out of the handed-off match {} after {:.0f} s: {} wins.",
              walkOut.Side.empty() ? std::string("Everybody else") : team, LogSafe(room->Name), played,
              walkOut.Side.empty() ? LogSafe(walkOut.Player) : walkOut.Side);
    // Recorded before the match is finished, so that later leavers find it set and cannot finish
    // the match a second time.
    _walkedOut = walkOut;
    _session.World.FinishWalkedOutMatch(walkOut.Side, walkOut.Player);
}

void zv_LiteNetLobby::ForgetCreatorIfGone(int32_t actor) {
    // Actor numbers are given again to whoever comes next: a creator's number left behind would make a stranger the
    // creator, able to start the match.
    if (actor < 2 || GetRoomCreatorActor() != actor || !HasHostedRoom()) return;
    // Both the field and the property go to 0, because GetRoomCreatorActor would return whichever
    // still held the old number.
    _authoritativeRoomCreatorActor = 0;
    PropertyTable creator;
    creator.Set(std::string(Keys::RoomCreatorActorKey), int32_t{0});
    _session.RoomState.SetRoomProperties(creator, true);
}

void zv_LiteNetLobby::HandleServerPlayerGone(int32_t actor) {
    auto& state = _session.RoomState;
    // Read before anything is forgotten, because the question is whether he was host at the moment
    // he went.
    const bool wasHost = GetRoomHostActor() == actor;
    ForgetRegistration(actor);
    ForgetCreatorIfGone(actor);
    const PlayerPtr player = state.GetPlayer(actor);
    // The registration and the creator's number are cleared even for an actor without a player.
    // Only the notice and the removal need one.
    if (!player) return;
    PropertyTable left;
    left.Set("actorNumber", actor);
    _session.Transport.SendEvent(EventCode::PlayerLeft, left);
    _admittedRoomActors.erase(actor);
    state.RemovePlayer(actor);
    // A host who drops before the start would otherwise hold the start for ever.
    if (wasHost && HasHostedRoom()) {
        _authoritativeRoomHostActor = 0;
        // If no connected player is left there is no transfer, and TryClearEmptyHostedRoom below
        // decides what becomes of the room.
        if (const int32_t next = EarliestConnectedAdmittedActor(actor); next > 1) TransferHost(actor, next);
    }
    TryClearEmptyHostedRoom();
    BroadcastRoomList();
}

void zv_LiteNetLobby::ResetHostedMatch(const std::string& reason) {
    if (!_session.Transport.IsServer()) return;
    Log::Info("[LiteNetLobby] Resetting hosted match ({}).", reason);
    // A deadline of -1 means not armed. Both are disarmed here, otherwise one left from this match
    // could reset the next room.
    _reconnectGraceDeadline = -1;
    _matchStartedAt = -1;
    _walkedOut.reset();
    _matchEndResetDeadline = -1;
    _session.World.ClearAllViews();
    _matchLoadRequestedOnServer = false;
    _disconnectedActors.clear();
    _actorToClientId.clear();
    _clientIdToActor.clear();
    ForgetTokensOfTheGone();
    _admittedRoomActors.clear();
    _readyActors.clear();
    _session.RoomState.Clear();
    // These fields outlive the room's properties, and the getters return the larger of the two, so
    // an old number left here would name a host or creator in the next room.
    _authoritativeRoomHostActor = 0;
    _authoritativeRoomCreatorActor = 0;
    _session.RequestReturnToLobby();
    BroadcastEmptyRoomList();
}

void zv_LiteNetLobby::TryClearEmptyHostedRoom() {
    if (!_session.Transport.IsServer()) return;
    const int32_t humans = _session.RoomState.GetHumanPlayerCount();
    const int clients = _session.Transport.GetConnectedHumanClientCount();
    const bool started = IsMatchStarted();
    if (started || HasHostedRoom()) {
        // Connected clients and humans in the room are counted apart. Both present: the room lives
        // on. Clients but no humans in the room: it was abandoned and is reset. No clients: it is
        // reset unless a running match has actors reserved for their return.
        if (clients > 0 && humans > 0) return;
        if (clients > 0) return ResetHostedMatch("match abandoned");
        if (started && HasActorsReservedForReconnect()) {
            // Only the first call sets the deadline. Later calls during the hold leave it alone,
            // so they cannot keep an empty match alive beyond the grace period.
            if (_reconnectGraceDeadline < 0) {
                _reconnectGraceDeadline = _session.Now() + ReconnectGracePeriodSeconds;
                Log::Info(
                    "[LiteNetLobby] All clients dropped but {} reserved for reconnect — holding match {:.0f}s "
                    "before reset.",
                    _disconnectedActors.size(), ReconnectGracePeriodSeconds);
            }
            return;
        }
        return ResetHostedMatch(humans == 0 ? "room empty" : "all clients disconnected");
    }
    // Neither a match nor a hosted room exists here, so it is enough to clear the room state;
    // there is nothing for a full reset to end.
    if (humans == 0) {
        _session.RoomState.Clear();
        BroadcastEmptyRoomList();
    }
}

void zv_LiteNetLobby::ArmMatchEndAutoReset() {
    // The first arming stands, so repeated end-of-match notices do not push the reset back.
    if (_matchEndResetDeadline >= 0) return;
    // The wait is at least 15 seconds longer than the countdown after the match: a countdown of 60
    // gives 75, or MatchEndAutoResetSeconds if that is more.
    const double delay =
        std::max(MatchEndAutoResetSeconds, static_cast<double>(_session.Settings.GameData.AfterMatchCountdown) + 15);
    _matchEndResetDeadline = _session.Now() + delay;
    Log::Info("[LiteNetLobby] Match ended — auto-reset backstop armed in {:.0f}s.", delay);
}

void zv_LiteNetLobby::TickMatchEndAutoReset() {
    if (_matchEndResetDeadline < 0) return;
    // If the room was already reset or closed some other way, the deadline is dropped, so it
    // cannot fire on a room opened later.
    if (!IsServerSide() || (!IsMatchStarted() && !HasHostedRoom())) {
        _matchEndResetDeadline = -1;
        return;
    }
    if (_session.Now() < _matchEndResetDeadline) return;
    _matchEndResetDeadline = -1;
    Log::Info("[LiteNetLobby] Match-end auto-reset fired — forcing lingering clients out and resetting.");
    _session.Transport.ForceDisconnectAllClients(-1, "match-end auto-reset");
    ResetHostedMatch("match ended (auto)");
}

void zv_LiteNetLobby::OnHostedRoomClosedRemotely(bool wasInMatch) {
    // ClearRuntimeSession drops the joined flag, so a second notice for the same closing ends here
    // unless it says that a match was running.
    if (!_joinedLobbyRoom && !wasInMatch) return;
    Log::Info("[LiteNetLobby] Hosted room closed on server. wasInMatch={}", wasInMatch);
    ClearRuntimeSession();
    ReturnToMainLobbyUI();
    if (!wasInMatch) RequestRoomList();
}

void zv_LiteNetLobby::ReturnToMainLobbyUI() {
    _session.World.OnReturnedToLobby();
}

// Forgets the room and all that was learned about its actors. The saved reconnect endpoint and the
// client's own token are not touched, so a return stays possible; ClearSession and AbandonSession
// go further.
void zv_LiteNetLobby::ClearRuntimeSession() {
    _waitingRoomEnterRequested = false;
    _joinedLobbyRoom = false;
    _pendingClientJoin = false;
    _localIsConfirmedRoomCreator = false;
    _localConfirmedRoomName.clear();
    _authoritativeRoomHostActor = 0;
    _authoritativeRoomCreatorActor = 0;
    _cachedLocalCreatorActor = 0;
    _cachedLivePlayerCounts.clear();
    _cachedLiveMaxPlayers.clear();
    _pendingClientNicks.clear();
    _actorToClientId.clear();
    _clientIdToActor.clear();
    _reconnectTokens.clear();
    _disconnectedActors.clear();
    _admittedRoomActors.clear();
    _lastWorldResync.clear();
    // The number is read before the room state is cleared, because it may have to be put back
    // below.
    const int32_t local = _session.RoomState.LocalActorNumber();
    _session.RoomState.Clear();
    // A client still registered with the server keeps its actor: with actor 1 it could neither create nor join again.
    if (!_session.Transport.IsServer()) {
        _session.RoomState.SetLocalActorNumber(_session.Transport.IsClientConnected() ? local : 1);
    }
}

}  // namespace pelmix::shooter
