/*
 * Translates between the kit's hooks and the battle rules: a hook reads the room's clock, hands
 * plain seconds to the rules, and turns the flags they leave in the battle into a `MoveOutcome`.
 * Control goes from `Start` through the wait in `Opening` to `Tick`, once `GameStarted` is set by
 * `Advance` or by the last ready request in `Apply`. Both of those paths reset `LastUpdate`,
 * because the first tick would otherwise count the card selection as battle time. `Tick`, `OnExit`
 * and `CancelVoted` can each end the room.
 */
#include "games/action/divoruzi/server.h"

#include <algorithm>

#include "games/action/divoruzi/descriptor.h"
#include "games/kit/server/server_entry.h"
#include "platform/log/log_helper.h"
#include "protocol/game_types.h"

namespace pelmix::divoruzi {
namespace {

double Now(const DivOruziTicks::State& state) {
    return ToSeconds(state.Time->Now());
}

// Sorts by team alone. An exit does not take a player out of `Players`, so one who walked out
// still wins or loses with his team.
MoveOutcome Ending(const Battle& battle) {
    UserIds winners, losers;
    for (const DivOruziPlayer& player : battle.Players) {
        (player.Team == battle.WinnerTeam ? winners : losers).push_back(player.UserID.Str());
    }
    return MoveOutcome::Over(winners, losers).UnlessUnseen();
}

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<DivOruziServer>(
        Descriptor(), RegisterRecords,
        {RouteBy(&Net_VurOvurData::divOruziClientSendedData, &DivOruziClientSendedData::RoomID,
                 &DivOruziClientSendedData::UserID)});
}

std::optional<DivOruziTicks::State> DivOruziTicks::Start(const TurnStart& start) {
    State state{.Cards = &BuiltInCatalogue(), .Time = &start.Time, .Seats = start.Players};
    // The order decides the teams, since `NewBattle` splits the seats by index: of four, the first
    // two play for team 0 and the last two for team 1.
    std::ranges::stable_sort(state.Seats, {},
                             [&](const std::string& id) { return start.Room.GetUserById(id)->SeatIndex; });
    const Settings settings = Settings::Of(start.Room.room);
    const BattleSetup setup{.RoomId = start.Room.room.Roomid,
                            .Seats = state.Seats,
                            .CastleHealth = double(settings.CastleHealth),
                            .ControllSoldier = settings.ControllSoldier,
                            .WorkerMode = settings.WorkerMode};
    state.Battle = NewBattle(setup, Now(state), start.Time.UtcNow());
    state.LastUpdate = Now(state);
    return state;
}

MoveOutcome DivOruziTicks::Opening(State& state) {
    // With robots in all seats everybody is ready from the start, so there is no selection to wait
    // for.
    if (state.Battle.GameStarted) return MoveOutcome::Dropped();
    return MoveOutcome::Paused(std::chrono::seconds(int(SelectionSeconds)));
}

MoveOutcome DivOruziTicks::Advance(State& state, Random&) {
    MarkEverybodyReady(state.Battle);
    state.LastUpdate = Now(state);
    // `Period` gave no interval until now; restarting the clock lets the ticks begin.
    return MoveOutcome::ShownOnly().RestartingClock();
}

MoveOutcome DivOruziTicks::Apply(State& state, const Mover& mover, const Move& move) {
    if (IsListed(state.Gone, mover.Id)) return MoveOutcome::Dropped();
    Battle& battle = state.Battle;
    // Read before the request is processed, because that request may itself start the battle.
    const bool wasStarted = battle.GameStarted;
    if (!ProcessClientData(battle, *state.Cards, move.divOruziClientSendedData, mover.Id, Now(state))) {
        return MoveOutcome::Dropped();
    }
    if (wasStarted || !battle.GameStarted) return MoveOutcome::ShownOnly();
    // The last to be ready starts the battle, and the selection's minute is over.
    state.LastUpdate = Now(state);
    return MoveOutcome::Moved().RestartingClock();
}

std::optional<Duration> DivOruziTicks::Period(const State& state) {
    if (!state.Battle.GameStarted) return std::nullopt;
    return TickInterval;
}

MoveOutcome DivOruziTicks::Tick(State& state) {
    Battle& battle = state.Battle;
    const double now = Now(state);
    // The time really elapsed, not `TickInterval`: a tick that comes 40 ms after the last one
    // moves the battle by 0.04 s.
    const double dt = now - state.LastUpdate;
    state.LastUpdate = now;
    try {
        UpdateGame(battle, *state.Cards, dt, now);
    } catch (const std::exception&) {
        LogHelper::LogWarning("[GameLoopPhase] Unhandled exception", std::current_exception(), "room=" + battle.RoomID);
        // The exception may have left the tick half applied, so the battle is not continued from
        // there.
        return MoveOutcome::Cancelled();
    }
    // An end is reported only on a tick that also raised this flag.
    if (!battle.informationUpdated) return MoveOutcome::Moved();
    battle.informationUpdated = false;
    return battle.EndGmae ? Ending(battle) : MoveOutcome::ShownOnly();
}

MoveOutcome DivOruziTicks::OnExit(State& state, const std::string& player) {
    Battle& battle = state.Battle;
    const DivOruziPlayer* leaver = FindPlayer(battle, player);
    AddIfMissing(state.Gone, player);
    UserIds left;
    for (const std::string& seat : state.Seats) {
        if (!IsRobotId(seat) && !IsListed(state.Gone, seat)) left.push_back(seat);
    }
    // Robots do not count as left. Two people keep the battle going even if both are on the same
    // team.
    if (left.size() > 1) return MoveOutcome::Noted();
    const DivOruziPlayer* remaining = left.empty() ? nullptr : FindPlayer(battle, left.front());
    battle.WinnerTeam = remaining ? remaining->Team : 1 - leaver->Team;
    battle.EndGmae = true;
    return Ending(battle);
}

MoveOutcome DivOruziTicks::CancelVoted(State& state) {
    state.Battle.EndGmae = true;
    state.Battle.WinnerTeam = -1;
    return MoveOutcome::Cancelled(/*shown=*/true);
}

int DivOruziTicks::SideOf(const State& state, const std::string& userId) {
    const DivOruziPlayer* player = FindPlayer(state.Battle, userId);
    return player ? player->Team : 0;
}

bool DivOruziTicks::Redeal(State& state, const std::string& viewer, Random&) {
    return ShiftHidden(state.Battle, SideOf(state, viewer));
}
void DivOruziTicks::Told(State& state) {
    // The table adds a strike for each entry of each state it gets, so an attack left in the list
    // would be shown and land again.
    state.Battle.PointAttacks.clear();
    if (state.Battle.EndGmae) EndUnits(state.Battle, Now(state));
}

}  // namespace pelmix::divoruzi
