// What a robot seat of Coup decides, from the game alone: its own cards and coins, everybody's coins and number of
// cards, whose turn it is and what was claimed.
#pragma once

#include <functional>
#include <optional>
#include <set>

#include "games/bluffing/coup/records.h"
#include "games/kit/server/keyed_timers.h"
#include "platform/async/random.h"
#include "server/rooms/game_host.h"

namespace pelmix::coup {

// Whether the robot is the one the game waits on, or one of those whose answer it waits for.
bool ShouldRobotAct(const CoupGame& game, const CoupPlayer& robot);
// Its request for the current state; none when it has nothing to say.
std::optional<CoupClientSendedData> RobotDecision(const CoupGame& game, const std::string& robot, Random& random);
// The robot's value of a card, given its own coins and hand.
int GetCardValue(const CoupPlayer& robot, std::string_view card);

// Plays the robot seats of one game, on its room's timers: after each state the game sends out it asks every robot
// that the game waits for, one after another with a short human-like pause, and hands each decision back to the game
// as a player's request.
class CoupAI {
public:
    using SendDecision = std::function<void(const CoupClientSendedData&)>;

    CoupAI(GameHost& host, KeyedTimers& timers, SendDecision send) : _host(host), _timers(timers), _send(send) {}

    // Of a burst of calls only the last counts, half a second later.
    void TriggerAI(const CoupGame& game);
    void ClearGameState();

private:
    void ProcessRobotQueue(const CoupGame& game);
    void ProcessSingleRobot(const std::string& robot);

    GameHost& _host;
    KeyedTimers& _timers;
    SendDecision _send;
    // The server's live game, from its last trigger.
    const CoupGame* _game = nullptr;
    std::set<std::string> robotsCurrentlyActing;
};

}  // namespace pelmix::coup
