// What the players and spectators of a billiard table are shown.
#pragma once

#include <string>

#include "games/billiard/server.h"

namespace pelmix::billiard {

// A message of the table to `clientId`, the player of that index or a spectator (-1), with every player's name.
AnyRecord TableMessage(const BilliardTurns::State& state, std::string clientId, int index, BilliardServerAction action,
                       std::string actionData);
// The set-up of one player's table.
server_action::Initialize InitializeRecord(const Match& match, int player);
// A strike as every viewer is shown it, with the balls as they stood.
server_action::Strike StrikeShown(const BilliardPhysics& table, const StrikeSetup& setup);
// The call that the turn waits for, with the seconds left of it.
server_action::EnablePocketSelection CallRecord(const BilliardTurns::State& state, int seconds);
// The turn as it opens, with its whole time.
server_action::TurnChange TurnChangeRecord(const BilliardTurns::State& state, int timerTime);
// The turn as it stands, for a phone that comes to it late: the cue ball in hand and the kitchen that the turn began
// with, and the seconds that are left of it.
server_action::TurnChange StandingTurnRecord(const BilliardTurns::State& state);
int SecondsLeft(const BilliardTurns::State& state);
// What the whole table looks like now, for a phone that comes to it late.
server_action::FullStateSync FullState(const BilliardTurns::State& state);
AnyRecord SpectatorRecord(const BilliardTurns::State& state, const std::string& spectatorID);

}  // namespace pelmix::billiard
