// What a robot seat of Coup decides, from the game alone: its own cards and coins, everybody's coins and number of
// cards, whose turn it is and what was claimed.
#pragma once

#include <optional>
#include <vector>

#include "games/bluffing/coup/records.h"
#include "platform/async/clock.h"
#include "platform/async/random.h"

namespace pelmix::coup {

// Whether the robot is the one the game waits on, or one of those whose answer it waits for.
bool ShouldRobotAct(const CoupGame& game, const CoupPlayer& robot);
// Its request for the current state; none when it has nothing to say.
std::optional<CoupClientSendedData> RobotDecision(const CoupGame& game, const std::string& robot, Random& random);
// The robot's value of a card, given its own coins and hand.
int GetCardValue(const CoupPlayer& robot, std::string_view card);

// When each of `count` robots answers, one after another with a short human-like pause, from the moment the table has
// been still: after the people's first half second while a person is in play.
std::vector<Duration> AnswerTimes(const CoupGame& game, std::size_t count, Random& random);

}  // namespace pelmix::coup
