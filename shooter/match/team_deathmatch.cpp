/*
 * Counts team deathmatch kills, shows both teams' scores and ends the round at the goal.
 * Initialize offers this object to the game manager for TDM, and shows or hides the score panel by
 * the answer. On the authority a death runs through OnServerDeath, which adds the point, refreshes
 * the panel and then checks the goal; other score changes reach the panel through
 * OnRoomPropertiesUpdate. The scores live in the room and not in this object, so every reader
 * fetches them anew through RoomOf.
 */
#include "shooter/match/team_deathmatch.h"

#include "platform/log/log.h"
#include "shooter/core/extensions.h"
#include "shooter/core/utility_helper.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/match_clock.h"
#include "shooter/match/match_context.h"
#include "shooter/match/match_rules.h"
#include "shooter/match/room_settings.h"
#include "shooter/match/score_panels.h"
#include "shooter/net/keys.h"

namespace pelmix::shooter {
namespace {

// Null when the context has no network, and also when the network has no current room.
const zv_LiteNetRoom* RoomOf(World& world) {
    auto& context = MatchContextOf(world);
    return context.HasNetwork() ? context.Network().CurrentRoom().get() : nullptr;
}

}  // namespace

// Can be called again until it succeeds: registered turns true only once the manager holds this
// very object as its mode logic, and from then on the call does nothing.
void zv_TeamDeathMatch::TryRegister() {
    if (registered) return;
    Initialize();
    registered = _world.Service<zv_GameManager>().GameModeLogic == this;
}

void zv_TeamDeathMatch::Initialize() {
    auto& manager = _world.Service<zv_GameManager>();
    auto& panel = _world.Service<zv_TeamDeathMatchUI>();
    if (!manager.IsGameMode(GameMode::TDM, this)) {
        panel.Hide();
        return;
    }
    panel.ShowUp();
    const auto* mode = zv_Extensions::GetModeInfo(GameDataOf(_world), GameMode::TDM);
    // A room with bots fills both teams with them, so one player starts it.
    const bool withBots = _world.Service<zv_RoomSettings>().CurrentRoomInfo.withBots;
    // One player is also enough when the game data has no entry for TDM, as mode is null then.
    manager.WaitForPlayers(mode && !withBots ? mode->RequiredPlayersToStart : 1);
}

int32_t zv_TeamDeathMatch::ResolveMatchGoal() const {
    // The qualified name reaches the free function; inside the class the bare name would find this
    // method instead.
    return shooter::ResolveMatchGoal(MatchContextOf(_world).RoomProperties(),
                                     zv_Extensions::GetModeInfo(GameDataOf(_world), GameMode::TDM));
}

Team zv_TeamDeathMatch::GetWinnerTeam() const {
    const zv_LiteNetRoom* room = RoomOf(_world);
    return LeadingTeam(zv_Extensions::GetRoomScore(room, Team::Team1), zv_Extensions::GetRoomScore(room, Team::Team2));
}

bool zv_TeamDeathMatch::isLocalPlayerWinner() const {
    return GetWinnerTeam() == _world.Service<zv_GameManager>().LocalTeam();
}

void zv_TeamDeathMatch::OnFinishTime(bool /*gameOver*/) {}

void zv_TeamDeathMatch::OnRoomPropertiesUpdate(const PropertyTable& changed) {
    // The table holds what changed, so one score key is enough to redraw. Both scores are then
    // read from the room, since the other one may be absent here.
    if (!changed.Has(Keys::Team1Score) && !changed.Has(Keys::Team2Score)) return;
    const zv_LiteNetRoom* room = RoomOf(_world);
    _world.Service<zv_TeamDeathMatchUI>().SetScores(zv_Extensions::GetRoomScore(room, Team::Team1),
                                                    zv_Extensions::GetRoomScore(room, Team::Team2));
}

void zv_TeamDeathMatch::OnServerDeath(const zv_ActorDeath& death) {
    auto& context = MatchContextOf(_world);
    // Suicides and killer numbers below 2 score nothing: killer 1 stops here, while killer 2 with
    // victim 3 goes on.
    if (!context.IsAuthority() || death.KillerActor == death.VictimActor || death.KillerActor < 2) return;
    const PlayerPtr killer = context.Session->RoomState.GetPlayer(death.KillerActor);
    // The victim may be null and the kill still counts, but without the killer there is no team to
    // credit.
    const PlayerPtr victim = context.Session->RoomState.GetPlayer(death.VictimActor);
    if (!killer) return;
    const Team team = zv_Extensions::GetPlayerTeam(*killer);
    if (team != Team::Team1 && team != Team::Team2) return;
    // A team-mate's kill is no point for his team.
    if (victim && zv_Extensions::GetPlayerTeam(*victim) == team) return;
    // The server's own copy of the room holds every point before this one, so two kills in a frame both count.
    zv_Extensions::SetTeamScore(context.Network(), RoomOf(_world), team, 1);
    // The room's whole table is passed as the change, so the panel shows the new point at once.
    // This comes before the goal check, which may end the round.
    OnRoomPropertiesUpdate(*context.RoomProperties());
    TryFinishAuthoritativeMatch();
}

void zv_TeamDeathMatch::TryFinishAuthoritativeMatch() {
    auto& context = MatchContextOf(_world);
    auto& clock = _world.Service<zv_MatchTimeManager>();
    // Once the time is up, a late kill must not finish the round a second time.
    if (!context.IsAuthority() || clock.IsTimeUp()) return;
    const zv_LiteNetRoom* room = RoomOf(_world);
    const int32_t team1 = zv_Extensions::GetRoomScore(room, Team::Team1);
    const int32_t team2 = zv_Extensions::GetRoomScore(room, Team::Team2);
    const int32_t goal = ResolveMatchGoal();
    // Without a goal the clock alone ends the match.
    if (goal < 1 || zv_UtilityHelper::CheckIfATeamWon(room, goal) == Team::None) return;
    Log::Info("[TDM] Goal reached (goal={}, T1={}, T2={}, master=True)", goal, team1, team2);
    clock.FinishRound(RoundFinishCause::GameModeLogic);
}

}  // namespace pelmix::shooter
