/*
 * Turns the kit's events into calls on a short-lived BilliardPlay. An incoming message, a due step
 * named by its key or a finished off-queue run builds a play over the room's State, calls into it
 * and hands back its outcome, so whatever must last between events lives in State. Long work
 * leaves the queue as values moved or copied out of State, paired with a function that takes the
 * result back in. Keys carry no arguments: what a step needs is read from State when it comes due.
 */
#include "games/billiard/server.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

#include "games/billiard/descriptor.h"
#include "games/billiard/play.h"
#include "games/kit/server/robot_thinking.h"
#include "games/kit/server/server_entry.h"
#include "games/kit/server/shot_settle.h"
#include "platform/log/log.h"

namespace pelmix::billiard {

GameServerEntry ServerEntry() {
    // The room and sender are read from the client message; a record without one gets an empty
    // address.
    return MakeServerEntry<BilliardServer>(
        Descriptor(), RegisterRecords, {RouteOf<Net_BilliardData>([](const Net_BilliardData& data) {
            return data.ClientMessage ? MoveAddress{data.ClientMessage->RoomId, data.ClientMessage->ClientId}
                                      : MoveAddress{};
        })});
}

// ---- The rules' face to the kit

std::optional<BilliardTurns::State> BilliardTurns::Start(const TurnStart& start) {
    // A disagreement is logged and the game still starts.
    if (!FrictionAgrees()) Log::Error("[BilliardServer] This build's arithmetic does not agree with its peers");
    const Settings settings = Settings::Of(start.Room.room);
    const UserIds players = SeatedWithRobots(start.Room.GetSeatedUserIds(), PlayerCount, start.Chance);
    // Time is kept as a pointer, so the clock must outlive this state. Physics and Recorder are
    // still null here and must be filled before OffQueue dereferences the table.
    State state{.RoomId = start.Room.room.Roomid,
                .Game = NewMatch(settings.TurnTime, settings.ProMode, settings.PoolPoints, players),
                .Time = &start.Time};
    const Match& match = state.Game;
    Log::Info("Room({}) | {}", state.RoomId,
              fmt::format("Billiard Room initialized. TurnTime: {}s, ProMode: {}, PoolPoints: {}", match.TurnTime,
                          match.ProMode, match.PoolPoints));
    return state;
}

MoveOutcome BilliardTurns::Opening(State& state, Random& chance) {
    return Played<BilliardPlay>(state, chance, &BilliardPlay::Initialize);
}

MoveOutcome BilliardTurns::Apply(State& state, const Mover& mover, const Move& move, Random& chance) {
    if (!move.ClientMessage) return MoveOutcome::Dropped();
    const BilliardClientMessage& message = *move.ClientMessage;
    BilliardPlay play(state, chance);
    const std::optional<int> player = play.PlayerOf(mover.Id);
    // Only the server's own code acts for robots; a routed message comes from a person in the match.
    if (!player || std::string_view(message.ClientId) != mover.Id || state.Game.Clients[*player].IsRobot())
        return MoveOutcome::Dropped();
    play.OnClientMessage(*player, message);
    return std::move(play).Outcome();
}

MoveOutcome BilliardTurns::Advance(State& state, const std::string& key, Random& chance) {
    BilliardPlay play(state, chance);
    // A key that matches no branch calls nothing and still returns the play's outcome.
    if (key == TurnKey) {
        play.OnTimeout(state.TimedOut, state.TurnTimeout);
    } else if (key == TransitionKey) {
        play.NextTurn(false);
        // The exchange clears the flag as it reads it, so the full sync goes out once, and after
        // NextTurn so that it carries the new turn.
        if (std::exchange(state.FirstTransition, false)) play.SendFullStateSyncToAllSpectators();
    } else if (key == NextTurnKey) {
        play.NextTurn(false);
    } else if (key == PaceKey) {
        play.Decide();
    } else if (key == RobotKey) {
        play.RobotStepDue();
    }
    return std::move(play).Outcome();
}

OffQueueRun<BilliardTurns::State> BilliardTurns::OffQueue(State& state, const std::string& key, Random&) {
    if (key == ReplayRun) {
        // The server's replay of a strike costs milliseconds, so the table and its recorder run on the thinking pool
        // while the room shows a copy of where the balls stood; they come back to the room, which drops them if the
        // game has moved on meanwhile.
        struct Replay {
            std::unique_ptr<BilliardPhysics> Table;
            std::unique_ptr<StrikeRecorder> Recorder;
            StrikeSetup Setup;
        };
        return SettleOff<State>(
            Replay{.Table = std::exchange(state.Physics, CopyTable(*state.Physics)),
                   .Recorder = std::move(state.Recorder),
                   .Setup = state.Setup},
            [](Replay& world) { return ReplayStrike(*world.Table, *world.Recorder, world.Setup); },
            [](State& state, Random& chance, Replay world, const Replayed& replayed) {
                // Both go back first, so AfterReplay works on the replayed table and not on the
                // copy shown meanwhile.
                state.Physics = std::move(world.Table);
                state.Recorder = std::move(world.Recorder);
                return Played<BilliardPlay>(state, chance, &BilliardPlay::AfterReplay, replayed);
            });
    }
    // A robot thinks of its shot, or of its call, within its time; a thought that fails says why.
    const auto within = [](auto think) {
        // The thought is captured by value because this wrapper outlives the call that makes it.
        // An empty answer becomes an exception carrying the reason that the thought wrote into
        // failure.
        return [think](const RobotThought& thought, const ThinkingBudget& budget) {
            std::string failure;
            auto answer = think(thought, [&budget] { return budget.IsSpent(); }, failure);
            if (!answer) throw std::runtime_error(failure);
            return *answer;
        };
    };
    if (key == ShotRun) {
        // The robot's index is copied out now, so the answer is credited to the robot that was
        // asked even if state.Shot has changed since.
        return ThoughtOff<State>(
            *state.Time, RobotThinkingTime, state.Shot, within(ThinkOfShot),
            [robot = state.Shot.Robot](State& state, Random& chance, const std::optional<AIDecision>& decision,
                                       const std::string& failure) {
                return Played<BilliardPlay>(state, chance, &BilliardPlay::ShotThought, robot, decision, failure);
            });
    }
    // Whatever key is not tested above ends here as a call, so a new kind of run needs its own
    // branch before this line.
    return ThoughtOff<State>(
        *state.Time, RobotThinkingTime, state.Call, within(ThinkOfCall),
        [thought = state.Call](State& state, Random& chance, const std::optional<ProModeSelection>& choice,
                               const std::string& failure) {
            return Played<BilliardPlay>(state, chance, &BilliardPlay::CallThought, thought.Robot, thought.ProMode,
                                        choice, failure);
        });
}

bool BilliardTurns::AsksForTable(const Move& move) {
    return move.ClientMessage && move.ClientMessage->Action == BilliardClientAction::RequestInitialize;
}

AnyRecord BilliardTurns::View(const State& state, const Viewer& viewer) {
    return SpectatorRecord(state, viewer.UserId);
}

}  // namespace pelmix::billiard
