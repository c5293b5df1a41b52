/*
 * Starts a player's turn as one timer under the clock's key, whose end makes the move.
 */
#include "games/kit/server/turn_clock.h"

#include "protocol/game_types.h"

namespace pelmix {

// The id alone picks both length and move; the other move is dropped uncalled.
void TurnClock::Start(const std::string& player, Action robotMove, Action idleMove) {
    _player = player;
    const bool isRobot = IsRobotId(player);
    _timers.StartTimer(_key, isRobot ? _robotDelay : _turnTime, isRobot ? std::move(robotMove) : std::move(idleMove));
}

// Uses neither length given at construction, so a clock started only this way may be built with
// zeros.
void TurnClock::Start(const std::string& player, Duration length, Action move) {
    _player = player;
    _timers.StartTimer(_key, length, std::move(move));
}

}  // namespace pelmix
