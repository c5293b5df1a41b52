// What billiard's play sends: each message to the players at the table and to the spectators.
#include "games/billiard/play.h"
#include "games/billiard/views.h"

namespace pelmix::billiard {

// Sends one message to one seat. The record is built anew for that seat from its client's id, so
// each call moves its own copy of the action's data into it. A robot's seat returns before Told is
// called or anything reaches the table.
void BilliardPlay::Send(int player, BilliardServerAction action, std::string actionData, bool cache) {
    const BilliardClient& client = _match.Clients[player];
    if (client.IsRobot()) return;
    _play.Told();
    _state.Table->TellAtTable(client.Id, TableMessage(_state, client.Id, player, action, std::move(actionData)), cache);
}

void BilliardPlay::SendToSpectators(BilliardServerAction action, const std::string& actionData) {
    _play.Told();
    // Spectators have no seat, so the record is made with the id of seat 0 and -1 as the player
    // index, which matches no client.
    _state.Table->TellSpectators([&] { return TableMessage(_state, _match.Clients[0].Id, -1, action, actionData); },
                                 /*keep=*/false);
}

// The call that the turn waits for, with the seconds left of it: to every viewer as it opens, or to one player.
void BilliardPlay::SendCall(bool proMode, int seconds, std::optional<int> player) {
    // Both modes start from the same record; pro mode copies four of its fields into its own
    // message, so seconds reach either call by one path.
    const server_action::EnablePocketSelection call = CallRecord(_state, seconds);
    if (!proMode) {
        if (player) return ClientCall(*player, BilliardServerAction::EnablePocketSelection, call);
        return BroadcastToAll(BilliardServerAction::EnablePocketSelection, call, true);
    }
    const server_action::EnableProModeSelection proCall{call.CurrentTurn, call.TimeToSelect, call.CueBallPosition,
                                                        call.CanMoveCue};
    if (player) return ClientCall(*player, BilliardServerAction::EnableProModeSelection, proCall);
    BroadcastToAll(BilliardServerAction::EnableProModeSelection, proCall, true);
}

void BilliardPlay::SendBallsUpdate(std::optional<int> player) {
    // The balls are read from the table at this moment, so a caller that respots or restores balls
    // must do so before calling this.
    const server_action::UpdateBalls update{CueBallOf(*_table), BallsOf(*_table)};
    if (player) return ClientCall(*player, BilliardServerAction::UpdateBalls, update);
    BroadcastToAll(BilliardServerAction::UpdateBalls, update);
}

void BilliardPlay::SendUpdateAvailableBalls() {
    BroadcastToAll(BilliardServerAction::UpdateAvailableBalls, server_action::UpdateAvailableBalls{GroupsOf(_match)},
                   true);
}

void BilliardPlay::BroadcastScores(std::optional<int> scorer, int delta) {
    // The full totals go out along with the last change, so a viewer need not have seen the
    // earlier updates to show the right score.
    BroadcastToAll(BilliardServerAction::UpdateScores,
                   server_action::UpdateScores{std::vector(_match.Scores.begin(), _match.Scores.end()), scorer, delta},
                   true);
}

void BilliardPlay::Notify(BilliardNotification notice) {
    BroadcastToAll(BilliardServerAction::ShowNotification, server_action::ShowNotification{notice});
}

void BilliardPlay::SendFullStateSyncToAllSpectators() {
    if (_play.HasEnded()) return;
    _play.Told();
    // Each spectator's record is built from his own id, unlike SendToSpectators, which builds from
    // the id of seat 0.
    _state.Table->TellEachSpectator(
        [this](const std::string& spectator) { return SpectatorRecord(_state, spectator); });
}

}  // namespace pelmix::billiard
