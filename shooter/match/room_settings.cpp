/*
 * Prepares the room for a match and brings the local player to a team and his first spawn. Begin
 * resets the scores, takes over the player's team property and reads the room's description, which
 * leads into CheckAutoSpawn. From there the player gets the join buttons, a waiting-room team at
 * once, or a delayed call to SelectTeamAutomatically. The description must be read before the
 * spawn check, since its automatic-team flag decides the way taken. Most steps do nothing without
 * a network.
 */
#include "shooter/match/room_settings.h"

#include "platform/log/log.h"
#include "shooter/core/extensions.h"
#include "shooter/core/match_facade.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/kill_feed.h"
#include "shooter/match/match_context.h"
#include "shooter/match/room_menu.h"
#include "shooter/net/keys.h"

namespace pelmix::shooter {
namespace {

// The kill feed's notices of a player's entry: "Joined in the match" (one-team modes) and "Join in " (a team).
constexpr std::string_view JoinedInTheMatch = "Joined in the match";
constexpr std::string_view JoinIn = "Join in ";

}  // namespace

void zv_RoomSettings::Begin() {
    // The player's stored options hold in every match: sound, volume, quality and the rest.
    if (!_world.IsServer()) zv_ZORV::Settings(_world).ApplySettings(_world, 0, true);
    auto& context = MatchContextOf(_world);
    if (!context.HasNetwork()) return;
    ResetRoom();
    SyncLocalTeamFromProperties();
    GetRoomInfo();
}

// The authority zeroes the team scores and the players' counters, while a client touches nothing
// but its own team property. Both forget the match's kept values and then announce the reset.
void zv_RoomSettings::ResetRoom() {
    auto& context = MatchContextOf(_world);
    matchPersistData.clear();
    if (!context.HasNetwork()) return;
    if (context.IsAuthority()) {
        PropertyTable scores;
        scores.Set(std::string(Keys::Team1Score), 0);
        scores.Set(std::string(Keys::Team2Score), 0);
        context.SetRoomProperties(scores);
        // The counters are the server's to write: every player starts the match at naught.
        PropertyTable counters;
        counters.Set(std::string(Keys::KillsKey), 0);
        counters.Set(std::string(Keys::DeathsKey), 0);
        counters.Set(std::string(Keys::ScoreKey), 0);
        counters.Set(std::string(Keys::BotKillsKey), 0);
        for (const PlayerPtr& player : context.Network().PlayerList()) {
            // Actor numbers below 2 are passed over, so their counters are not written.
            if (player->ActorNumber >= 2) context.Network().SetPlayerProperties(player, counters);
        }
    }
    const bool waitingRoom = zv_ZORV::UsingWaitingRoom(_world);
    // The old team is cleared just when no waiting room has given one and the match has not begun;
    // otherwise the property stands and SyncLocalTeamFromProperties can pick it up.
    if (!context.IsAuthority() && !waitingRoom && !context.Session->Lobby.IsMatchStarted()) {
        PropertyTable own;
        own.Set(std::string(Keys::TeamKey), "None");
        context.Network().SetPlayerProperties(context.Network().LocalPlayer(), own);
    }
    matchPersistData.clear();
    _world.Service<zv_EventHandler>().DispatchRoomPropertiesReset();
}

void zv_RoomSettings::GetRoomInfo() {
    auto& context = MatchContextOf(_world);
    if (!context.HasNetwork()) return;
    const auto room = context.Network().CurrentRoom();
    if (!room) return;
    // CurrentRoomInfo has to be filled before CheckAutoSpawn, which reads AutoTeamSelection from
    // it.
    CurrentRoomInfo = zv_Extensions::GetRoomInfo(*room);
    RoomInfoFetched = true;
    if (const auto& flow = _world.Service<zv_ParkedSpawnPort>(); flow.PreJoin) {
        flow.PreJoin(zv_ZORV::UsingWaitingRoom(_world));
    }
    CheckAutoSpawn();
}

// Picks the local player's way in. Automatic teams without a waiting room start the delay; a
// waiting room that already gave a team needs nothing more here; a room without automatic teams
// shows the buttons. What remains is an automatic waiting room with no team yet: a running match
// gives one at once, otherwise the delay runs.
void zv_RoomSettings::CheckAutoSpawn() {
    auto& context = MatchContextOf(_world);
    if (context.IsAuthority() || _world.IsServer() || !context.HasNetwork()) return;
    const bool waitingRoom = zv_ZORV::UsingWaitingRoom(_world);
    const Team team = _world.Service<zv_GameManager>().LocalTeam();
    const bool hasTeam = team == Team::Team1 || team == Team::Team2 || team == Team::All;
    auto autoTeam = [&] {
        // The call's id is kept so that TriggerAutoTeamSpawn can cancel it. Without a driver no
        // call is planned.
        if (context.Driver)
            _autoTeam = context.Driver->After(AutoTeamDelaySeconds, [this] { SelectTeamAutomatically(); });
    };
    if (AutoTeamSelection() && !waitingRoom) return autoTeam();
    if (waitingRoom && hasTeam) return;
    if (!AutoTeamSelection()) {
        ShowJoinButtons = true;
        return;
    }
    // The waiting room's team, at once when the match runs already: a late joiner goes straight in.
    if (context.Session->Lobby.IsMatchStarted()) {
        EnsureWaitingRoomTeam();
        return;
    }
    autoTeam();
}

// Does the automatic choice now. The waiting call is cancelled first, or it would run the choice a
// second time later.
void zv_RoomSettings::TriggerAutoTeamSpawn() {
    if (auto* driver = MatchContextOf(_world).Driver) driver->Cancel(_autoTeam);
    SelectTeamAutomatically();
}

// A team of 1 or 2 handed over from an earlier match wins over the head count. Otherwise the sizes
// of both teams and the local actor number decide.
Team zv_RoomSettings::BalancedTeamForLocal() const {
    if (BridgedLocalTeam == 1 || BridgedLocalTeam == 2) return static_cast<Team>(BridgedLocalTeam);
    const auto& manager = _world.Service<zv_GameManager>();
    return zv_Extensions::ResolveBalancedTeam(manager.PlayersInTeam(Team::Team1), manager.PlayersInTeam(Team::Team2),
                                              MatchContextOf(_world).LocalActor());
}

// Makes sure that the local player has a team in a waiting room, and returns it. Returns None
// without a waiting room or a network. Calling it again keeps a side already held, so a player is
// not moved when the balance changes.
Team zv_RoomSettings::EnsureWaitingRoomTeam() {
    auto& context = MatchContextOf(_world);
    if (!zv_ZORV::UsingWaitingRoom(_world) || !context.HasNetwork()) return Team::None;
    auto& network = context.Network();
    auto& facade = _world.Service<zv_ZORV>();
    if (zv_Extensions::IsOneTeamModeForCurrentRoom(network)) {
        zv_Extensions::SetPlayerTeam(network, facade, network.LocalPlayer(), Team::All);
        return Team::All;
    }
    const Team current = _world.Service<zv_GameManager>().LocalTeam();
    if (current == Team::Team1 || current == Team::Team2) {
        // The team is already in place, so just the facade's copy is brought into line.
        facade.LocalPlayer.Team = current;
        return current;
    }
    const Team team = BalancedTeamForLocal();
    zv_Extensions::SetPlayerTeam(network, facade, network.LocalPlayer(), team);
    Log::Info("[Match] Waiting-room team ensured: {} (actor {})", TeamName(team), context.LocalActor());
    return team;
}

void zv_RoomSettings::SelectTeamAutomatically() {
    // The delayed call has run or been cancelled, so its id is no longer of use.
    _autoTeam = 0;
    auto& context = MatchContextOf(_world);
    const auto& held = _world.Service<zv_GameManager>();
    // Things may have changed during the delay: the player may have a live body by now, or be due
    // to choose his team himself. Either one ends the automatic choice.
    if (!context.HasNetwork() || held.HasLiveLocalPlayerInstance() || held.AwaitingTeamChoice) return;
    auto& network = context.Network();
    auto& feed = _world.Service<zv_KillFeed>();
    const std::string nick = network.NickName();
    Team team = Team::All;
    if (zv_Extensions::IsOneTeamModeForCurrentRoom(network)) {
        feed.SendMessageEvent(nick + " " + zv_Extensions::Localized(std::string(JoinedInTheMatch)), false);
    } else {
        team = BalancedTeamForLocal();
        feed.SendTeamHighlightMessage(
            nick,
            zv_Extensions::Localized(std::string(JoinIn)) + " " + zv_Extensions::GetTeamName(GameDataOf(_world), team),
            team);
    }
    auto& manager = _world.Service<zv_GameManager>();
    if (auto* menu = _world.FindComponent<zv_RoomMenu>()) menu->OnAutoTeam();
    const auto* mode = zv_Extensions::GetModeInfo(GameDataOf(_world), CurrentGameMode());
    // The same rule as in the menu's JoinTeam: in a round already being played the team is set and
    // no body is spawned here.
    if (mode && mode->onRoundStartedSpawn == RoundStartSpawn::WaitUntilRoundFinish &&
        manager.GameMatchState == MatchState::Playing) {
        return manager.SetLocalPlayerToTeam(team);
    }
    manager.SpawnPlayer(team);
}

void zv_RoomSettings::SyncLocalTeamFromProperties() {
    auto& context = MatchContextOf(_world);
    if (!context.HasNetwork()) return;
    const PlayerPtr local = context.Network().LocalPlayer();
    const Team team = local ? zv_Extensions::GetPlayerTeam(*local) : Team::None;
    // None is not copied, so a player without a team property leaves the facade's team as it was.
    if (team != Team::None) _world.Service<zv_ZORV>().LocalPlayer.Team = team;
}

// Reads the description again without entering the spawn steps, unlike GetRoomInfo. Outside a room
// the last description stays.
void zv_RoomSettings::RefreshRoomInfo() {
    auto& context = MatchContextOf(_world);
    const auto room = context.HasNetwork() ? context.Network().CurrentRoom() : nullptr;
    if (room) CurrentRoomInfo = zv_Extensions::GetRoomInfo(*room);
}

// On a missing key the caller's value is left untouched, so it can hold a default beforehand.
bool zv_RoomSettings::TryGetMatchPersistData(const std::string& key, float& value) const {
    const auto found = matchPersistData.find(key);
    if (found == matchPersistData.end()) return false;
    value = found->second;
    return true;
}

// A new key counts from 0: adding 2.5 twice returns 2.5 and then 5.
float zv_RoomSettings::IncreaseMatchPersistData(const std::string& key, float value) {
    return matchPersistData[key] += value;
}

}  // namespace pelmix::shooter
