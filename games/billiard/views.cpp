// What the players and spectators of a billiard table are shown: each message of the table, the turn as it opens or
// stands, and the whole table for one who comes to it late.
#include "games/billiard/views.h"

#include <algorithm>
#include <chrono>

namespace pelmix::billiard {

// A message of the table to `clientId`, the player of that index or a spectator (-1), with every player's name.
AnyRecord TableMessage(const BilliardTurns::State& state, std::string clientId, int index, BilliardServerAction action,
                       std::string actionData) {
    // A negative index marks a spectator: -1 gives ClientIndex -1 and IsSpectator true, while
    // player 0 gives false. Both fields come from the one argument, so they cannot disagree.
    BilliardServerMessage message{.ClientId = std::move(clientId),
                                  .RoomId = state.RoomId,
                                  .Action = action,
                                  .ActionData = std::move(actionData),
                                  .ClientIndex = index,
                                  .IsSpectator = index < 0};
    for (const BilliardClient& each : state.Game.Clients) message.Clients.push_back({each.Index, each.Name});
    return Net_BilliardData{.ServerMessage = std::move(message)};
}

// Scores are filled in only for a points match. Otherwise the field stays empty, which a viewer
// can tell apart from a score of nil to nil.
server_action::Initialize InitializeRecord(const Match& match, int player) {
    std::vector<ClientData> clients;
    for (const BilliardClient& client : match.Clients) clients.push_back({client.Index, client.Name});
    return {player, clients, match.ProMode, match.PoolPoints,
            match.PoolPoints ? ScorePair(std::vector(match.Scores.begin(), match.Scores.end())) : std::nullopt};
}

// The balls are read from the table at the moment of the call, so call this before the strike is
// played out on that table. Angle and power become floats only in the record; the setup keeps its
// own number type.
server_action::Strike StrikeShown(const BilliardPhysics& table, const StrikeSetup& setup) {
    return {.Balls = BallsOf(table),
            .CueBallPosition = setup.CueBallPosition,
            .StrikeAngle = setup.Angle.ToFloat(),
            .StrikePower = setup.Power.ToFloat(),
            .HitPointX = setup.HitPointX,
            .HitPointY = setup.HitPointY};
}

// Needs a table in `state.Physics`, since the cue ball is read from it without a check.
server_action::EnablePocketSelection CallRecord(const BilliardTurns::State& state, int seconds) {
    return {state.Game.CurrentTurn, seconds, state.Physics->CueBall->Position(), state.Game.Foul};
}

// Sends the raw Foul and IsBreakFoul flags, which suit a turn that is just opening.
// StandingTurnRecord overwrites both for a turn already under way. `state.Physics` must be set.
server_action::TurnChange TurnChangeRecord(const BilliardTurns::State& state, int timerTime) {
    const Match& match = state.Game;
    const BilliardClient& player = match.Current();
    server_action::TurnChange change{.CurrentTurn = match.CurrentTurn,
                                     .TimerTime = timerTime,
                                     .CanMoveCue = match.Foul,
                                     .IsBreaking = match.Strikes == 0,
                                     .BallsType = player.BallsType,
                                     .CueBallPosition = state.Physics->CueBall->Position(),
                                     .IsBreakFoul = match.IsBreakFoul};
    // Outside a points match the kitchen flag and the scores keep their defaults.
    if (match.PoolPoints) {
        change.IsKitchenRestricted = match.IsKitchenRestricted;
        change.Scores = std::vector(match.Scores.begin(), match.Scores.end());
    }
    return change;
}

int SecondsLeft(const BilliardTurns::State& state) {
    const Match& match = state.Game;
    // Duration::min() stands for a turn whose start was not noted. It has to be caught here,
    // because subtracting it from the present time could overflow.
    if (match.Current().TurnState == BilliardTurnState::Done || state.LastTurnChange == Duration::min())
        return match.TurnTime;
    // The cast drops the fraction, so 9.9 seconds passed count as 9.
    const auto passed =
        std::chrono::duration_cast<std::chrono::seconds>(state.Time->Now() - state.LastTurnChange).count();
    // With a turn of 30 seconds, 12 passed give 18, and 45 passed give -15, which is raised to 1.
    // An overdue turn thus still shows a second. TurnTime must be at least 1 for the clamp to be
    // valid.
    return std::clamp(match.TurnTime - static_cast<int>(passed), 1, match.TurnTime);
}

server_action::TurnChange StandingTurnRecord(const BilliardTurns::State& state) {
    server_action::TurnChange change = TurnChangeRecord(state, SecondsLeft(state));
    // These two lines must follow TurnChangeRecord, as they replace the opening values that it
    // filled in.
    change.CanMoveCue = CueBallInHandNow(state.Game);
    change.IsBreakFoul = KitchenAfterBreakFoulNow(state.Game);
    return change;
}

// Takes the cue ball in hand, the break foul and the time from the same helpers as
// StandingTurnRecord, so a late viewer gets the same answer from either record. Foul itself is
// sent raw beside them.
server_action::FullStateSync FullState(const BilliardTurns::State& state) {
    const Match& match = state.Game;
    const BilliardPhysics& table = *state.Physics;
    server_action::FullStateSync full{.CurrentTurn = match.CurrentTurn,
                                      .ProMode = match.ProMode,
                                      .Strikes = match.Strikes,
                                      .Foul = match.Foul,
                                      .ClientsBallType = GroupsOf(match),
                                      .Balls = BallsOf(table),
                                      .CueBall = CueBallOf(table),
                                      .SelectedPocketIndex = match.SelectedPocketIndex,
                                      .SelectedBallIndexProMode = match.SelectedBallIndexProMode,
                                      .SelectedPocketIndexProMode = match.SelectedPocketIndexProMode,
                                      .PocketSelectionActive = match.PocketSelectionActive,
                                      .ProModeSelectionActive = match.ProModeSelectionActive,
                                      .TimerTime = SecondsLeft(state),
                                      .CanMoveCue = CueBallInHandNow(match),
                                      .IsBreaking = match.Strikes == 0,
                                      .IsBreakFoul = KitchenAfterBreakFoulNow(match),
                                      .PoolPoints = match.PoolPoints,
                                      .IsKitchenRestricted = match.PoolPoints && match.IsKitchenRestricted};
    if (match.PoolPoints) full.Scores = std::vector(match.Scores.begin(), match.Scores.end());
    return full;
}

AnyRecord SpectatorRecord(const BilliardTurns::State& state, const std::string& spectatorID) {
    // Without a table there is nothing to show, and FullState would dereference a null pointer, so
    // an empty record goes back.
    if (!state.Physics) return {};
    return TableMessage(state, spectatorID, -1, BilliardServerAction::FullStateSync, ActionText(FullState(state)));
}

}  // namespace pelmix::billiard
