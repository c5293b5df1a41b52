/*
 * Carries the local player from joining a room to the loading of its map. Joining arms a deadline,
 * OnUpdate fires the due steps in turn (team, screen, cover, map load), and a room property that
 * turns to started begins the second half of that chain. Ready marks travel apart from this, as
 * events that fill readyPlayers. The session's hooks reach the object through a shared cell, so
 * OnEnable must come before the room's changes can arrive, and OnDisable cuts them off. Leaving
 * the room resets every step and both kinds of ready state.
 */
#include "shooter/match/waiting_room.h"

#include <algorithm>
#include <charconv>

#include "platform/log/log.h"
#include "shooter/core/extensions.h"
#include "shooter/core/match_facade.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "shooter/net/session.h"

namespace pelmix::shooter {
namespace {

// Strips spaces and tabs only. The result is a view into the caller's text, so that text has to
// outlive it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

double zv_WaitingRoom::Now() const {
    return GetWorld().Time().Time;
}

void zv_WaitingRoom::OnEnable() {
    auto& network = _session.Network;
    _callbacks.push_back(network.AddCallback(EventCode::WaitingPlayerReadyEvent,
                                             [this](const PropertyTable& table) { OnLiteNetReadyEvent(table); }));
    _callbacks.push_back(network.AddCallback(EventCode::WaitingInitialSyncEvent,
                                             [this](const PropertyTable& table) { OnLiteNetInitialSyncEvent(table); }));
    // The cell lives from enable to disable, so the hooks below are pushed once for that span.
    // After a disable the old hooks stay in the session's lists with an expired cell, and the next
    // enable pushes a new set bound to a new cell.
    if (_alive) return;
    // The session's hooks outlive this object; each does nothing once it is gone.
    _alive = std::make_shared<zv_WaitingRoom*>(this);
    // A weak reference, because a shared one held by the session's lists would keep the cell alive
    // for as long as the session.
    auto alive = std::weak_ptr<zv_WaitingRoom*>(_alive);
    _session.Callbacks.RoomPropertiesUpdate.push_back([alive](const PropertyTable& changed) {
        if (const auto room = alive.lock(); room && *room) (*room)->OnRoomPropertiesUpdate(changed);
    });
    _session.Callbacks.PlayerEnteredRoom.push_back([alive](const PlayerPtr& player) {
        if (const auto room = alive.lock(); room && *room) (*room)->OnPlayerEntered(player);
    });
    _session.Callbacks.PlayerLeftRoom.push_back([alive](const PlayerPtr& player) {
        if (const auto room = alive.lock(); room && *room) (*room)->OnPlayerLeft(player);
    });
    _session.Callbacks.PlayerPropertiesUpdate.push_back([alive](const PlayerPtr&, const PropertyTable& changed) {
        if (const auto room = alive.lock(); room && *room) (*room)->OnPlayerPropertiesUpdate(changed);
    });
    _session.Callbacks.LeftRoom.push_back([alive] {
        if (const auto room = alive.lock(); room && *room) (*room)->OnLeftRoom();
    });
}

void zv_WaitingRoom::OnDisable() {
    for (const auto id : _callbacks) _session.Network.RemoveCallback(id);
    _callbacks.clear();
    // A hook that is running now holds its own reference, so the reset alone would not expire the
    // cell. The null stops whatever else still reaches it.
    if (_alive) *_alive = nullptr;
    _alive.reset();
}

// Returns whether the room carries the state at all; without a room or the property, state is set
// to Waiting. Any stored value but 1 also reads as Waiting.
bool zv_WaitingRoom::TryGetWaitingState(const zv_ShooterSession& session, WaitingState& state) {
    const auto& room = session.RoomState.CurrentRoom();
    if (!room || !room->CustomProperties->Has(Keys::WaitingState)) {
        state = WaitingState::Waiting;
        return false;
    }
    state =
        room->CustomProperties->ReadInt32(Keys::WaitingState, 0) == 1 ? WaitingState::Started : WaitingState::Waiting;
    return true;
}

// What an earlier stay left must go first: MoveToMap refuses to start while a map deadline or a
// map step is still set. A room that has already started leads straight there, with no role
// written and no team step armed.
void zv_WaitingRoom::OnJoinedRoom() {
    _screenAt = _mapAt = -1;
    _mapStep = MapStep::None;
    ++_move;
    WaitingState state;
    if (TryGetWaitingState(_session, state) && state == WaitingState::Started) return MoveToMap();
    PropertyTable own;
    own.Set("UserRole", GameDataOf(GetWorld()).RolePrefix());
    _session.Network.SetPlayerProperties(_session.Network.LocalPlayer(), own);
    _teamAt = Now() + ScreenDelaySeconds;
}

// Each deadline is cleared before its step runs, so a step fires once. Joined at 10.0, the team is
// due at 10.35; if the frame that picks it comes at 10.36, the screen is due at 10.86, since the
// second wait counts from that frame.
void zv_WaitingRoom::OnUpdate() {
    const double now = Now();
    if (_teamAt >= 0 && now >= _teamAt) {
        _teamAt = -1;
        AutoJoinToTeam();
        _screenAt = now + TeamDelaySeconds;
    }
    if (_screenAt >= 0 && now >= _screenAt) {
        _screenAt = -1;
        ShowTheScreen();
    }
    if (_mapAt >= 0 && now >= _mapAt) {
        _mapAt = -1;
        // A player who came back from a cut is already on the map, in his body again: nothing covers or reloads it.
        if (!IsOnTheMap()) CoverTheLobby();
    }
    // Stands after the cover is asked for: with no screen, or with a cover that reports at once,
    // the step is already Covered and the map loads in this same frame.
    if (_mapStep == MapStep::Covered) LoadTheMap();
}

// The screen shows the room, and the lobby lifts the cover of the way in from it.
void zv_WaitingRoom::ShowTheScreen() {
    // Set even when there is no screen, so the flag tells that the step was reached.
    ScreenShown = true;
    if (!Screen) return;
    Screen->SetActive(true);
    Refresh();
}

// The scene's name alone is not enough: the local player must also be in the match, and the name
// must be the one that the current room asks for.
bool zv_WaitingRoom::IsOnTheMap() const {
    const auto& room = _session.RoomState.CurrentRoom();
    return room && _session.World.HasLocalPlayerInMatch() &&
           _session.World.ActiveSceneName() == room->CustomProperties->ReadString(Keys::SceneNameKey);
}

// The map loads only under the lobby's black cover, once it stands whole, and at the frame after it rose: that of
// another object's routine is no place to change the scene.
void zv_WaitingRoom::CoverTheLobby() {
    // Must be set before the fade is requested. A cover that calls back at once tests for
    // Covering, and would be turned away if the step were set afterwards.
    _mapStep = MapStep::Covering;
    if (!Screen || !_alive) {
        _mapStep = MapStep::Covered;
        return;
    }
    // The callback keeps the number of its own move. If the player leaves during the fade and
    // joins again, _move has gone from 1 to 3, and the late callback for 1 changes nothing.
    Screen->FadeInLobbyCover(CoverFadeInSeconds, [alive = std::weak_ptr<zv_WaitingRoom*>(_alive), move = _move] {
        const auto room = alive.lock();
        if (!room || !*room || (*room)->_move != move || (*room)->_mapStep != MapStep::Covering) return;
        (*room)->_mapStep = MapStep::Covered;
    });
}

// Asks again whether the player is on the map, because he may have arrived there while the cover
// was rising.
void zv_WaitingRoom::LoadTheMap() {
    _mapStep = MapStep::None;
    if (!IsOnTheMap()) _session.Lobby.LoadMapFromCurrentRoom();
}

// The serving machine writes the started state into the room itself. A room host that does not
// serve can only request it through the lobby, and anyone else's call does nothing.
void zv_WaitingRoom::StartGame() {
    if (!_session.Lobby.SidesCanPlay()) return;
    if (_session.Transport.IsServer()) {
        PropertyTable start;
        start.Set(std::string(Keys::WaitingState), static_cast<int32_t>(WaitingState::Started));
        _session.Network.SetRoomProperties(start);
    } else if (_session.Lobby.IsLocalRoomHost()) {
        _session.Lobby.RequestStartMatch();
    }
}

void zv_WaitingRoom::JoinToTeam(Team team) {
    zv_Extensions::SetPlayerTeam(_session.Network, GetWorld().Service<zv_ZORV>(), _session.Network.LocalPlayer(), team);
}

// The first rule that fits decides: a one-team mode, a side already held, a room that leaves the
// choice to its players, a bridged side, and last the balance of both teams. A room without
// automatic selection therefore leaves a teamless player as he is, even if a bridged side is set.
void zv_WaitingRoom::AutoJoinToTeam() {
    auto& network = _session.Network;
    if (zv_Extensions::IsOneTeamModeForCurrentRoom(network)) return JoinToTeam(Team::All);
    const PlayerPtr local = network.LocalPlayer();
    const Team current = local ? zv_Extensions::GetPlayerTeam(*local) : Team::None;
    if (current == Team::Team1 || current == Team::Team2) return;
    const auto room = network.CurrentRoom();
    if (room && !zv_Extensions::GetRoomInfo(*room).autoTeamSelection) return;
    if (BridgedLocalTeam == 1 || BridgedLocalTeam == 2) return JoinToTeam(static_cast<Team>(BridgedLocalTeam));
    const auto players = network.PlayerList();
    const auto team1 = static_cast<int32_t>(zv_Extensions::GetPlayersInTeam(players, Team::Team1).size());
    const auto team2 = static_cast<int32_t>(zv_Extensions::GetPlayersInTeam(players, Team::Team2).size());
    JoinToTeam(zv_Extensions::ResolveBalancedTeam(team1, team2, _session.RoomState.LocalActorNumber()));
}

// Flips the local flag at once and sends the new value, with the WaitingState key serving here as
// the ready mark (1 or 0). The list readyPlayers is left to OnLiteNetReadyEvent.
void zv_WaitingRoom::SetLocalPlayerReady() {
    isLocalReady = !isLocalReady;
    PropertyTable table;
    table.Set(std::string(Keys::WaitingState), isLocalReady ? 1 : 0);
    table.Set("playerID", _session.RoomState.LocalActorNumber());
    _session.Network.SendDataOverNetwork(EventCode::WaitingPlayerReadyEvent, table);
}

bool zv_WaitingRoom::IsPlayerReady(const zv_LiteNetPlayer& player) const {
    return std::ranges::find(readyPlayers, player.ActorNumber) != readyPlayers.end();
}

// Keeps the list free of duplicates, as the same actor can come both by a ready event and by the
// initial sync.
void zv_WaitingRoom::AddReady(int32_t actor) {
    if (std::ranges::find(readyPlayers, actor) == readyPlayers.end()) readyPlayers.push_back(actor);
}

void zv_WaitingRoom::OnLiteNetReadyEvent(const PropertyTable& table) {
    if (!table.Has(Keys::WaitingState)) return;
    // The server passes on only a player's own ready state; its stamp names who sent it.
    const int32_t actor = table.ReadInt32(SenderActorKey, table.ReadInt32("playerID", 0));
    if (table.ReadInt32(Keys::WaitingState, 0) == 1) {
        AddReady(actor);
    } else {
        std::erase(readyPlayers, actor);
    }
    if (Screen) Screen->UpdateAllPlayersStates();
}

// Takes either a single number or a comma-separated text. It only adds marks: from "3, 7,x" come 3
// and 7, while x is skipped, and an empty text adds nobody.
void zv_WaitingRoom::OnLiteNetInitialSyncEvent(const PropertyTable& table) {
    const auto* value = table.Find("playerID");
    if (!value) return;
    if (std::holds_alternative<int32_t>(*value)) {
        AddReady(std::get<int32_t>(*value));
        if (Screen) Screen->UpdateAllPlayersStates();
        return;
    }
    const std::string text = table.ReadString("playerID");
    std::string_view rest = text;
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        const std::string_view part = Trim(rest.substr(0, comma));
        int32_t actor = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), actor);
        // The whole part must be a number. For "7a" the parse stops before the a, the end does not
        // match, and the part is dropped.
        if (!part.empty() && error == std::errc() && end == part.data() + part.size()) AddReady(actor);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (Screen) Screen->UpdateAllPlayersStates();
}

bool zv_WaitingRoom::IsHostHere() const {
    return _session.Lobby.IsLocalRoomHost();
}

void zv_WaitingRoom::OnPlayerEntered(const PlayerPtr& player) {
    Refresh();
    // Only a host that serves the room sends the list: a dedicated server's relay takes it from no client.
    if (!player || !IsHostHere() || !_session.Transport.IsServer() || !_session.Lobby.HasJoinedLobbyRoom()) return;
    std::string list;
    // Actors 3 and 7 give "3,7", the form that OnLiteNetInitialSyncEvent splits again.
    for (const int32_t actor : readyPlayers) list += (list.empty() ? "" : ",") + std::to_string(actor);
    PropertyTable table;
    table.Set("playerID", list);
    _session.Transport.SendEventToActor(EventCode::WaitingInitialSyncEvent, table, player->ActorNumber);
}

void zv_WaitingRoom::OnPlayerLeft(const PlayerPtr& player) {
    if (player) std::erase(readyPlayers, player->ActorNumber);
    Refresh();
}

void zv_WaitingRoom::OnPlayerPropertiesUpdate(const PropertyTable&) {
    if (!Screen) return;
    Screen->UpdatePlayerCount();
    Screen->InstancePlayerList();
}

void zv_WaitingRoom::Refresh() {
    if (!Screen) return;
    Screen->UpdateRoomInfoUI();
    Screen->UpdatePlayerCount();
    Screen->InstancePlayerList();
}

// Bumping _move turns away a cover still rising for this room. BridgedLocalTeam is not cleared
// here and so lasts beyond the stay.
void zv_WaitingRoom::OnLeftRoom() {
    readyPlayers.clear();
    isLocalReady = false;
    ScreenShown = false;
    LoadingScreenShown = false;
    _teamAt = _screenAt = _mapAt = -1;
    _mapStep = MapStep::None;
    ++_move;
    if (Screen) {
        Screen->ShowLoadingScreen(false);
        Screen->SetActive(false);
    }
}

void zv_WaitingRoom::OnRoomPropertiesUpdate(const PropertyTable& changed) {
    // The serving machine ignores its own room's changes, so the move to the map by this path is a
    // client's.
    if (_session.Transport.IsServer()) return;
    if (!changed.Has(Keys::WaitingState)) {
        if (!Screen) return;
        Screen->UpdateRoomInfoUI();
        if (changed.Has(Keys::GameModeKey) || changed.Has("Team") || changed.Has("TotalScore") ||
            changed.Has("UserRole")) {
            Screen->InstancePlayerList();
        }
        return;
    }
    // A table that carries the waiting state refreshes no part of the screen, and any value but
    // Started ends here.
    if (changed.ReadInt32(Keys::WaitingState, 0) != static_cast<int32_t>(WaitingState::Started)) return;
    if (!_session.Lobby.HasJoinedLobbyRoom()) {
        Log::Info("[WaitingRoom] WaitingState=Started received but local client is not in this room — ignoring.");
        return;
    }
    MoveToMap();
}

// A start can be reported more than once, by the join and by a property update; the guard keeps
// the first deadline. Begun at 20.0, the cover is due at 22.0 and stands whole about 0.3 seconds
// later.
void zv_WaitingRoom::MoveToMap() {
    if (_mapAt >= 0 || _mapStep != MapStep::None) return;
    LoadingScreenShown = true;
    _mapAt = Now() + LoadingScreenSeconds;
    if (Screen) Screen->ShowLoadingScreen(true);
}

}  // namespace pelmix::shooter
