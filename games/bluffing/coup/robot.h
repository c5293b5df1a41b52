// What a robot seat of Coup decides, from the game alone: its own cards and coins, everybody's coins and number of
// cards, whose turn it is and what was claimed.
#pragma once

#include <optional>

#include "games/bluffing/coup/records.h"
#include "platform/async/random.h"

namespace pelmix::coup {

// Whether the robot is the one the game waits on, or one of those whose answer it waits for.
bool RobotIsAsked(const CoupGame& game, const CoupPlayer& robot);
// Its request for the current state; none when it has nothing to say.
std::optional<CoupClientSendedData> RobotDecision(const CoupGame& game, const std::string& robot, Random& random);
// The robot's value of a card, given its own coins and hand.
int CardValue(const CoupPlayer& robot, std::string_view card);

}  // namespace pelmix::coup
