// A billiard robot's choice, made of what the server knows of the turn: what it thinks over (its own copy of the
// table and its inputs) for a shot or for a call, the thought itself, which may run away from the room, and what
// stands in for a thought that failed.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "games/billiard/robot/billiard_ai.h"
#include "games/billiard/rules.h"

namespace pelmix::billiard {

struct RobotThought {
    int Robot = 0;
    bool ProMode = false;
    std::shared_ptr<const BilliardPhysics> Table;
    BilliardAI::Inputs Inputs;
    uint64_t Seed = 0;
};

// What the robot of that index knows of the match at any decision.
BilliardAI::Inputs RobotInputs(const Match& match, int robot);
// A shot from `cueSpot`, with the cue ball movable where the turn allows and the robot has not yet put it down.
RobotThought ShotThoughtOf(const Match& match, const BilliardPhysics& table, int robot, Vector2 cueSpot,
                           bool canMoveCue, bool kitchenOnly, Random& chance);
// The eight ball's pocket, or in pro mode a ball and a pocket.
RobotThought CallThoughtOf(const Match& match, const BilliardPhysics& table, int robot, bool proMode, Random& chance);

// The thoughts, within the time that `spent` tells of; a failure leaves nothing and says why in `failure`.
std::optional<AIDecision> ThinkOfShot(const RobotThought& thought, const std::function<bool()>& spent,
                                      std::string& failure);
std::optional<ProModeSelection> ThinkOfCall(const RobotThought& thought, const std::function<bool()>& spent,
                                            std::string& failure);

// The cue shown at `angle` from `cue`, as a player's aim update.
client_action::StrikeUpdate AimAt(float angle, Vector2 cue, Decimal hitX, Decimal hitY);
// One step of the robot's aim at its decision: the cue at an angle and the wait after it; a decision without steps
// aims once and waits a second. Nothing once the aim is done and the strike is due.
struct AimStep {
    client_action::StrikeUpdate Update;
    std::chrono::milliseconds Wait{};
};
std::optional<AimStep> AimStepOf(const AIDecision& decision, std::size_t step, Vector2 cueSpot);

// The pocket nearest the eight ball, for a pocket call that failed.
int PocketNearestEight(const BilliardPhysics& table);
// A called shot as the robot makes it: its choice where the rules let it stand, else the first ball that may be
// called with pocket 0; nothing where no ball may be called.
std::optional<client_action::SubmitProModeSelection> RobotProModeCall(const Match& match, const BilliardPhysics& table,
                                                                      int robot,
                                                                      const std::optional<ProModeSelection>& choice);

}  // namespace pelmix::billiard
