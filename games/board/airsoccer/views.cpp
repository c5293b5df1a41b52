/*
 * Turns the state of a table into the records its viewers get. `Packed` lays the common base of
 * seats, scores and turn; `Snapshot` adds the field, and `TurnNotice` adds the phase and the time
 * left. They only read the state, so they can be called at any moment for one user.
 */
#include "games/board/airsoccer/views.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "protocol/game_types.h"

namespace pelmix::airsoccer {

AirSoccerServerActionData Packed(const AirSoccerTurns::State& state, AirSoccerServerAction action) {
    AirSoccerServerActionData record{.RoomId = state.RoomId, .ServerAction = action};
    const Match& match = state.Game;
    // A match without players has no holder to ask, so `Turn` stays as it is by default.
    if (!match.Clients.empty()) record.Turn = match.Holder().ClientId;
    for (const Player& player : match.Clients) {
        // The score belongs to the team, so teammates show the same number.
        record.Clients.push_back({.id = player.ClientId,
                                  .name = player.ClientName,
                                  .team = player.Team,
                                  .score = match.Scores[player.Team],
                                  .rotation = static_cast<float>(player.Rotation)});
    }
    return record;
}

void FillPositions(const Field& field, AirSoccerServerActionData& record) {
    std::vector<AirSoccerCoinData> discs;
    for (const Coin& disc : field.Defenders()) {
        discs.push_back({.position = {disc.Body->Position.X, disc.Body->Position.Y}});
    }
    record.Defenders = std::move(discs);
    const Vector2 ball = field.Ball().Body->Position;
    record.Ball = {.position = {ball.X, ball.Y}};
}

AirSoccerServerActionData Snapshot(const AirSoccerTurns::State& state, const std::string& userId) {
    AirSoccerServerActionData snapshot = Packed(state, AirSoccerServerAction::UpdateDefenders);
    snapshot.ClientId = userId;
    // Without a pitch `Defenders` stays unset, which a reader can tell from an empty list.
    if (state.Pitch) FillPositions(*state.Pitch, snapshot);
    snapshot.intData = -1;
    // Always the full length; the time really left is in `TurnNotice`.
    snapshot.floatData = TurnSeconds;
    snapshot.boolData = state.Game.CanPass();
    return snapshot;
}

std::optional<AnyRecord> TurnNotice(const AirSoccerTurns::State& state, const std::string& userId) {
    const Match& match = state.Game;
    // Robots have no screen to bring up to date.
    if (match.Clients.empty() || IsRobotId(userId)) return std::nullopt;
    const int player = PlayerOf(match, userId);
    const bool choosing = !match.EveryoneHasAFormation();
    AirSoccerServerActionData record = Packed(state, AirSoccerServerAction::SetTurn);
    // `PlayerOf` gives a negative index for one without a seat, who gets an empty id as a
    // spectator.
    record.ClientId = player < 0 ? "" : userId;
    if (choosing) {
        // A captain whose side has chosen waits; one who has not chooses again.
        if (player >= 0 && match.Clients[player].SelectedFormation != -1)
            record.ServerAction = AirSoccerServerAction::Wait;
        record.intData = -1;
        record.floatData = TurnSeconds;
        record.boolData = true;
    } else {
        // Nothing to tell during a play-out: the next turn comes when it ends.
        if (match.Holder().State != TurnState::MayStrike) return std::nullopt;
        record.intData = 0;
        // Held at zero, since the due time may just have passed: 2 s late gives 0, not -2.
        record.floatData =
            std::chrono::duration<float>(std::max(state.TurnDue - state.Time->Now(), Duration::zero())).count();
        record.boolData = match.CanPass();
    }
    return AnyRecord(Net_AirSoccerData{.serverData = record});
}

}  // namespace pelmix::airsoccer
