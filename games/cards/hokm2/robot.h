// How a robot plays two-player Hokm. It knows its own cards, what it is offered and the table.
#pragma once

#include <optional>

#include "games/cards/hokm2/rules.h"
#include "platform/async/random.h"

namespace pelmix::hokm2 {

// The code that the robot hakem names from its five cards.
std::string RobotTrump(const Cards& hand, bool noTrumps);
// The two cards that it discards.
Cards RobotDiscard(const Cards& hand, std::string_view hokm);
// 1 keeps the shown card, 2 takes the hidden one.
int RobotDecision(const Cards& offered, std::string_view hokm);
// A legal card of the seat's hand; the seat must hold one.
Card RobotCard(const Hokm2_Game& game, Seat seat);

// A move of the player in the game's present phase, with nothing chosen yet.
MoveHokm2n MoveOf(const Hokm2_Game& game, const std::string& player);
// The robot hakem's trump, once the turn to name it is shown.
MoveHokm2n RobotTrumpMove(const Hokm2_Game& game);
// While both seats discard or decide, the move of the robot at `seat`, unless he is a person or has made it.
std::optional<MoveHokm2n> RobotMoveAt(const Hokm2_Game& game, Seat seat);
// How long the robot to play thinks: a while to follow, longer to lead once a trick has been shown, at once otherwise.
Duration RobotPlayWait(const Hokm2_Game& game, Random& chance);
// The card of the robot whose turn it is.
MoveHokm2n RobotPlay(const Hokm2_Game& game);
// An idler's trump drawn by lot or random legal card; a discard or a decision is the rules' own.
MoveHokm2n IdleChoice(const Hokm2_Game& game, const std::string& player, Random& chance);

}  // namespace pelmix::hokm2
