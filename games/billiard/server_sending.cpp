// What the billiard server sends: each message to the players at the table and to the spectators, and the whole
// table for one who comes to it late.
#include "games/billiard/play.h"

namespace pelmix::billiard {
namespace {

// A message of the table to `clientId`, the player of that index or a spectator (-1), with every player's name.
AnyRecord Message(const BilliardTurns::State& state, std::string clientId, int index, BilliardServerAction action,
                  std::string actionData) {
    // The sign of the index decides the role: -1 gives IsSpectator true, while player 0 gives
    // false.
    BilliardServerMessage message{.ClientId = std::move(clientId),
                                  .RoomId = state.RoomId,
                                  .Action = action,
                                  .ActionData = std::move(actionData),
                                  .ClientIndex = index,
                                  .IsSpectator = index < 0};
    for (const BilliardClient& each : state.Game.Clients) message.Clients.push_back({each.Index, each.Name});
    return Net_BilliardData{.ServerMessage = std::move(message)};
}

}  // namespace

// The record carries the player's own id and index. A robot is passed over before _play.Told() is
// reached, so for it neither that call nor the sending takes place.
void BilliardPlay::Send(int player, BilliardServerAction action, std::string actionData, bool cache) {
    const BilliardClient& client = _match.Clients[player];
    if (client.IsRobot()) return;
    _play.Told();
    _state.Table->TellAtTable(client.Id, Message(_state, client.Id, player, action, std::move(actionData)), cache);
}

// The record goes out under the id of player 0 but with index -1, and the client goes by the
// spectator flag that follows from it. The lambda holds actionData by reference, so it may be
// called only while this method runs.
void BilliardPlay::SendToSpectators(BilliardServerAction action, const std::string& actionData) {
    _play.Told();
    _state.Table->TellSpectators([&] { return Message(_state, _match.Clients[0].Id, -1, action, actionData); },
                                 /*keep=*/false);
}

// The call that the turn waits for, with the seconds left of it: to every viewer as it opens, or to one player.
void BilliardPlay::SendCall(bool proMode, int seconds, std::optional<int> player) {
    // The last value is the foul flag: after a foul the call says that the cue ball may be moved.
    // The pro call below copies these same four values, so both modes tell the client alike.
    const server_action::EnablePocketSelection call{_match.CurrentTurn, seconds, _table->CueBall->Position(),
                                                    _match.Foul};
    if (!proMode) {
        if (player) return ClientCall(*player, BilliardServerAction::EnablePocketSelection, call);
        return BroadcastToAll(BilliardServerAction::EnablePocketSelection, call, true);
    }
    const server_action::EnableProModeSelection proCall{call.CurrentTurn, call.TimeToSelect, call.CueBallPosition,
                                                        call.CanMoveCue};
    if (player) return ClientCall(*player, BilliardServerAction::EnableProModeSelection, proCall);
    BroadcastToAll(BilliardServerAction::EnableProModeSelection, proCall, true);
}

// The client puts entry i of the list on its own ball i, so BallsOf() has to keep the table's
// order; the cue ball travels apart from them.
void BilliardPlay::SendBallsUpdate(std::optional<int> player) {
    const server_action::UpdateBalls update{CueBallOf(*_table), BallsOf(*_table)};
    if (player) return ClientCall(*player, BilliardServerAction::UpdateBalls, update);
    BroadcastToAll(BilliardServerAction::UpdateBalls, update);
}

// Only the groups are sent. The client rebuilds its rail from the balls that its own table counts
// as pocketed at that moment, so a ball pocketed on the server alone shows up there only after a
// ball update.
void BilliardPlay::SendUpdateAvailableBalls() {
    BroadcastToAll(BilliardServerAction::UpdateAvailableBalls, server_action::UpdateAvailableBalls{GroupsOf(_match)},
                   true);
}

// Without a scorer, or with a delta of 0, the client takes over the scores but shows no change
// beside them; scorer 1 with delta 2 shows as +2.
void BilliardPlay::BroadcastScores(std::optional<int> scorer, int delta) {
    BroadcastToAll(BilliardServerAction::UpdateScores,
                   server_action::UpdateScores{std::vector(_match.Scores.begin(), _match.Scores.end()), scorer, delta},
                   true);
}

void BilliardPlay::Notify(BilliardNotification notice) {
    BroadcastToAll(BilliardServerAction::ShowNotification, server_action::ShowNotification{notice});
}

// Reads the state and changes nothing. state.Physics is dereferenced at once, so the caller must
// have made sure that it is set, as SpectatorRecord() does.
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
    // Outside pool points the scores stay unset, which the client takes as 0 to 0.
    if (match.PoolPoints) full.Scores = std::vector(match.Scores.begin(), match.Scores.end());
    return full;
}

AnyRecord SpectatorRecord(const BilliardTurns::State& state, const std::string& spectatorID) {
    // Before there is a table an empty record comes back, as there is no state to tell.
    if (!state.Physics) return {};
    return Message(state, spectatorID, -1, BilliardServerAction::FullStateSync, ActionText(FullState(state)));
}

void BilliardPlay::SendFullStateSyncToAllSpectators() {
    // Once the play has ended nothing goes out. Until then each spectator's record is built under
    // its own id, unlike in SendToSpectators().
    if (_play.HasEnded()) return;
    _play.Told();
    _state.Table->TellEachSpectator(
        [this](const std::string& spectator) { return SpectatorRecord(_state, spectator); });
}

}  // namespace pelmix::billiard
