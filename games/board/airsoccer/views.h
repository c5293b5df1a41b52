// What the players and spectators of AirSoccer are shown: each record with the seats, the score and whose turn it is,
// the field as it stands, and the turn for one who has just come.
#pragma once

#include <optional>
#include <string>

#include "games/board/airsoccer/server.h"

namespace pelmix::airsoccer {

// A record of the table, to nobody yet.
AirSoccerServerActionData Packed(const AirSoccerTurns::State& state, AirSoccerServerAction action);
// The discs and the ball where they stand.
void FillPositions(const Field& field, AirSoccerServerActionData& record);
// The field as it stands, to that user.
AirSoccerServerActionData Snapshot(const AirSoccerTurns::State& state, const std::string& userId);
// The turn as it stands, with the time left of it: the formations while they are chosen, the playing turn after, and
// nothing during a play-out.
std::optional<AnyRecord> TurnNotice(const AirSoccerTurns::State& state, const std::string& userId);

}  // namespace pelmix::airsoccer
