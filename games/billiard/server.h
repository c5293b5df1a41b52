// Hosts a game of billiard in a room on the kit's turn loop: deals the turns with their timers, replays every strike
// on the server's own table off the room's queue and takes that replay as the outcome, applies the rules of the room's
// variant, plays for robots, who think of their shots and calls off the room's queue too, and ends the game. The
// clients' reports only pace the decision. Every wait is one of the rules' steps. server.cpp is the rules' face to the
// kit, and play.h the play of a move, step or run, in its parts.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "games/billiard/robot/choice.h"
#include "games/billiard/rules.h"
#include "games/kit/server/turn_game.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::billiard {

GameServerEntry ServerEntry();

struct BilliardTurns {
    static constexpr Hooks Optional{Hook::FewestPlayers, Hook::AsksForTable, Hook::Opening, Hook::Advance,
                                    Hook::OffQueue};
    static constexpr float TurnTimerGraceSeconds = 2.0f;
    // How long a robot may think about one decision, on the room's clock.
    static constexpr Duration RobotThinkingTime = std::chrono::seconds(2);

    // What a robot's next step is, on its one timer.
    enum class RobotNext { Think, Aim, RandomAim, RandomStrike, PocketCall, ProModeCall };
    struct RobotStep {
        RobotNext Next = RobotNext::Think;
        int Robot = 0;
        std::shared_ptr<const AIDecision> Decision;
        std::size_t Aim = 0;
        Duration Pause{};
        client_action::Strike Strike;
    };
    struct State {
        std::string RoomId;
        Match Game;
        std::unique_ptr<BilliardPhysics> Physics;
        std::unique_ptr<StrikeRecorder> Recorder;

        Duration LastTurnChange = Duration::min();
        // The strike in flight: the steps of the server's replay and its setup. It is the turn's one strike, so the
        // kit drops a replay that comes back after its turn.
        bool StrikeRunning = false;
        int ReplaySteps = 0;
        StrikeSetup Setup;
        server_action::Strike LastStrike;
        Duration StrikeTime{};
        bool AwaitingDecision = false;
        bool ReplayDone = false;
        bool StrikeResultProcessed = false;
        // A robot puts the cue ball down once a turn, and strikes from where it stands then.
        bool RobotPlacedCueBall = false;
        Vector2 RobotCueSpot;
        // When aim updates were last relayed, to hold them to 15 a second.
        std::deque<Duration> Relayed;

        // What the waiting steps come to: the turn's timeout, whether the transition is the first, the robot's
        // next step, and the thoughts that go off the queue.
        Timeout TurnTimeout = Timeout::Shot;
        int TimedOut = 0;
        bool FirstTransition = false;
        RobotStep Robot;
        RobotThought Shot;
        RobotThought Call;

        const Clock* Time = nullptr;
        LiveTable* Table = nullptr;
    };
    using Move = Net_BilliardData;

    static constexpr bool TimedBySteps = true;
    // A lone player is given a robot of the game's own.
    static constexpr int FewestPlayers = 1;
    static constexpr Duration TurnTime = std::chrono::seconds(30);

    // The second seat, if empty, is a robot's.
    static std::optional<State> Start(const TurnStart& start);
    // Each player's table is set up and the first turn comes a second later.
    static MoveOutcome Opening(State& state, Random& chance);
    static MoveOutcome Apply(State& state, const Mover& mover, const Move& move, Random& chance);
    static MoveOutcome Advance(State& state, const std::string& key, Random& chance);
    static OffQueueRun<State> OffQueue(State& state, const std::string& key, Random& chance);
    // A spectator may ask for the table, which he is sent whole (`View`).
    static bool AsksForTable(const Move& move);
    // A full state addressed to that viewer; the record is the same, addressed to nobody.
    static AnyRecord View(const State& state, const Viewer& viewer);
};

using BilliardServer = TurnGame<BilliardTurns>;

// A strike is being replayed or waits for its decision.
inline bool StrikeInFlight(const BilliardTurns::State& state) {
    return state.StrikeRunning || state.AwaitingDecision;
}

}  // namespace pelmix::billiard
