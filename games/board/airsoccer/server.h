// Hosts a game of AirSoccer in a room on the kit's turn loop: seats two or four players in two sides, runs the
// captains' choice of formation, deals turns with their timers, plays every strike out on the server's own field in
// batches off the room's queue and takes that as the outcome, counts goals and passes, and ends the game when a side
// has enough goals. A robot thinks of its strike off the room's queue too, over its own copy of the field. Every wait
// is one of the rules' steps.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "games/board/airsoccer/rules.h"
#include "games/kit/server/turn_game.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::airsoccer {

struct ServerOptions {
    // How long a robot thinks about a strike, on the room's clock.
    Duration RobotBudget = std::chrono::milliseconds(2'200);
    // And how many physics steps it may spend on it: the bound where the clock does not run while it thinks.
    int RobotStepAllowance = 500'000;
};

GameServerEntry ServerEntry(ServerOptions options);
GameServerEntry ServerEntry();

struct AirSoccerTurns {
    static constexpr Hooks Optional{Hook::Opening, Hook::Advance, Hook::OffQueue, Hook::Returning, Hook::Notices};
    struct State {
        Match Game;
        std::unique_ptr<Field> Pitch;
        // The strike being played out, if one is: the turn's one strike, so the kit drops a play-out or a robot's
        // answer that comes back after its turn.
        std::optional<PlayOut> Playing;
        std::string RoomId;
        ServerOptions Options;
        // The robot captain who answers a formation, and the formation he answers.
        int FormationRobot = 0;
        int FormationSeen = 0;
        // Who receives the pass that the next turn follows, if anybody.
        std::optional<int> Receiver;
        // When the running turn's time is up.
        Duration TurnDue{};
        const Clock* Time = nullptr;
        LiveTable* Table = nullptr;
    };
    using Move = Net_AirSoccerData;

    static constexpr bool TimedBySteps = true;
    static constexpr Duration TurnTime = std::chrono::seconds(15);

    static std::optional<State> Start(const TurnStart& start);
    // The captains choose their formations.
    static MoveOutcome Opening(State& state, Random& chance);
    static MoveOutcome Apply(State& state, const Mover& mover, const Move& move, Random& chance);
    static MoveOutcome Advance(State& state, const std::string& key, Random& chance);
    static OffQueueRun<State> OffQueue(State& state, const std::string& key, Random& chance);

    // A field as it stands, to a spectator or one who comes back; the record is the same.
    static AnyRecord View(const State& state, const Viewer& viewer);
    // The turn as it stands, with the time left of it, to one who has just come: the formations while they are
    // chosen, the playing turn after; a spectator is sent his field first.
    static std::vector<Notice> Notices(const State& state, const Viewer& viewer);
};

using AirSoccerServer = TurnGame<AirSoccerTurns>;

}  // namespace pelmix::airsoccer
