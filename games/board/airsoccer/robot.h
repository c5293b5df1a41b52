// The AirSoccer robot. For a strike it proposes candidates (which of its discs, at what angle and power), plays each
// forward on its own copy of the field with the same exact engine, scores where everything comes to rest and answers
// with one of the best. Its difficulty decides how finely it samples, which extra searches it runs, how many of the
// best it picks from and how much it misaims. It also gives the server a humanlike pause and its choice of formation.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "games/board/airsoccer/descriptor.h"
#include "games/board/airsoccer/field.h"
#include "games/board/airsoccer/records.h"
#include "games/board/airsoccer/rules.h"
#include "platform/async/random.h"

namespace pelmix::airsoccer {

// What the robot knows of the turn besides the field.
struct StrikeQuestion {
    int BotTeam = 0;
    int BotIndex = 0;  // Its place among the players, which fixes how it measures angles.
    std::string BotClientId;
    std::string RoomId;
    int PassesThisTurn = 0;
    int MaxPasses = 0;
    int ShootsPerTurn = 1;
    int ShootsThisTurn = 0;
    int TotalClients = 2;
    bool TeammateIsBot = false;
    BotDifficulty Difficulty = BotDifficulty::Hard;
};

namespace robot {
inline constexpr float MinPower = 0.07f;
inline constexpr float MaxPower = 0.2f;
inline constexpr float FallbackPower = 0.17f;
}  // namespace robot

struct StrikeAnswer {
    AirSoccerClientActionData Action;
    int Trials = 0;  // Strikes played forward.
    int Steps = 0;   // Physics steps that took.
};

// Searches on `field`, which it leaves as it found it, until `timeUp(steps spent)` says so between two trials or
// everything is tried. `chance` draws the pick among the best and the misaim.
StrikeAnswer ChooseStrike(Field& field, const StrikeQuestion& question, Random& chance,
                          const std::function<bool(int steps)>& timeUp);
// Angle 0, power 0.17, the first disc of the robot's team.
AirSoccerClientActionData FallbackStrike(const StrikeQuestion& question);
// What the robot on turn knows of it.
StrikeQuestion QuestionOf(const Match& match, const std::string& roomId);
// What a robot's search on the server works on: his own copy of the field and his own chance, which nobody else
// touches, and the most physics steps that it may spend, the bound where the clock does not run while he thinks.
struct RobotView {
    std::shared_ptr<Field> Pitch;
    StrikeQuestion Question;
    std::shared_ptr<Random> Chance;
    int StepAllowance = 0;
};
// His strike, searched for until `spent()` or the allowance says so.
AirSoccerClientActionData ThinkOfStrike(const RobotView& view, const std::function<bool()>& spent);
// A strike drawn at random, for a robot whose thought failed: an angle, one of his side's discs and a power, drawn in
// that order.
AirSoccerClientActionData RandomStrike(const Player& robot, const std::string& roomId, Random& chance);
// The formation that answers the opponent's.
int ChooseFormation(std::optional<int> opponentFormation);
// Seconds to wait before a strike, 0.5 to 8.
float HumanLikeDelay(BotDifficulty difficulty, bool isFirstShot, bool isLastShot, Random& chance);

}  // namespace pelmix::airsoccer
