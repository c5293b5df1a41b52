// Hosts a game of Coup in a room on the kit's turn loop, as players answer each other at a table: the rules show the
// table as a claim, a block or a challenge goes on, bound every wait with the phase's own timer, and the robots answer
// whatever the game awaits of them once the table has been still a moment. Its parts: server.cpp the rules' face to
// the kit, requests.cpp the requests and turn actions, answers.cpp the confirmations, blocks, bomb, exchange and
// inspection, challenges.cpp challenges and card losses, turns.cpp the phase's timer and the passing of the turn.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "games/bluffing/coup/descriptor.h"
#include "games/bluffing/coup/rules.h"
#include "games/kit/server/turn_game.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::coup {

GameServerEntry ServerEntry();

struct CoupTurns {
    static constexpr Hooks Optional{Hook::Audience,   Hook::CancelRequest, Hook::Hands,  Hook::OnExit,
                                    Hook::Redealable, Hook::Opening,       Hook::Advance};
    // What the phase's one timer comes to: each new wait replaces the last.
    enum class Phase { None, Timeout, NextTurn, CoupFalls, Reveal, InspectorDone };
    struct State {
        CoupGame Game;
        UserIds Order;      // The players, in seat order.
        std::string Owing;  // Who owes a card in `WaitForSelectDestroyedCard`.
        // When each player's last request came, for the spacing rule.
        std::map<std::string, Duration> LastRequest;
        Phase Next = Phase::None;
        const Clock* Time = nullptr;
        LiveTable* Table = nullptr;
    };
    using Move = Net_CoupGameData;

    static std::optional<State> Start(const TurnStart& start);
    // The deal is shown and the first turn's time runs.
    static MoveOutcome Opening(State& state, Random& chance);
    static MoveOutcome Apply(State& state, const Mover& mover, const Move& move, Random& chance);
    // The phase's timer.
    static MoveOutcome Advance(State& state, const std::string& key, Random& chance);
    // A leaver is out of play at once; what he owed is settled for him now.
    static MoveOutcome OnExit(State& state, const std::string& player, Random& chance);
    // Only a player still in play may vote to cancel, once.
    static bool CancelRequest(State& state, const std::string& voter);

    // A wait's time: a live bomb's answers take longer.
    static Duration TurnTime(const State& state);
    // The turn player while he chooses, those who may answer a claim, or the one asked alone.
    static UserIds Awaited(const State& state);
    static constexpr Duration RobotsWait = std::chrono::milliseconds(500);
    // One after another, with a human-like pause between them, and after the people's first half second.
    static std::vector<Duration> RobotTimes(const State& state, const UserIds& robots, Random& chance);
    static std::optional<Move> RobotMove(const State& state, const std::string& robot, Random& chance);

    static const UserIds& Audience(const State& state) { return state.Order; }
    // A player sees his own hand alone, and the exchanger or inspector what he was handed; the record is the whole
    // truth, the deck and every hand with it.
    static AnyRecord View(const State& state, const Viewer& viewer);
    // What is hidden: each player's hand, the cards handed to the exchanger, and the deck, which nobody sees.
    static std::vector<OwnedHand<std::vector<std::string>>> Hands(State& state);
    // While a turn's action is chosen, before a claim can be challenged or a card shown.
    static bool Redealable(const State& state, const std::string& player);
};

using CoupServer = TurnGame<CoupTurns>;

}  // namespace pelmix::coup
