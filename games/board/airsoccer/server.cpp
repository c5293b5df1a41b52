/*
 * Fills the kit's hooks for a match: a hook either answers from the state or hands it to an
 * AirSoccerPlay, which makes the change and gives the outcome. Start comes first, since the other
 * hooks read the match and the field that it makes. The two slow jobs, playing a strike out and a
 * robot's thinking, work on data taken out of the state, and their closing functions check that
 * the answer still fits before they use it. A robot's strike comes back in through Apply, like a
 * player's, but marked OnBehalf.
 */
#include "games/board/airsoccer/server.h"

#include <utility>

#include "games/board/airsoccer/descriptor.h"
#include "games/board/airsoccer/play.h"
#include "games/board/airsoccer/robot.h"
#include "games/board/airsoccer/views.h"
#include "games/kit/server/server_entry.h"
#include "platform/log/log.h"

namespace pelmix::airsoccer {
namespace {

using State = AirSoccerTurns::State;

// The budget is captured by reference, so the stop check holds good just for the length of this
// call.
AirSoccerClientActionData Think(const RobotView& view, const ThinkingBudget& budget) {
    return ThinkOfStrike(view, [&budget] { return budget.IsSpent(); });
}

}  // namespace

GameServerEntry ServerEntry() {
    return ServerEntry(ServerOptions{});
}

GameServerEntry ServerEntry(ServerOptions options) {
    return {
        .Game = Descriptor(),
        .RegisterRecords = RegisterRecords,
        .Moves = {RouteBy(&Net_AirSoccerData::clientData, &AirSoccerClientActionData::RoomId,
                          &AirSoccerClientActionData::ClientId)},
        // The server's options are the content that every game of the entry is handed.
        .Create =
            [options](const GameContent&) {
                // The lambda keeps its own copy of the options, since it can run after this
                // function has returned. The content it is called with is ignored; Start reads the
                // options back through ContentAs.
                return std::make_unique<AirSoccerServer>(std::make_shared<const ServerOptions>(options));
            },
    };
}

// Gives no state unless there are two or four players. Their order matters: NewMatch deals the
// sides and the captains by place in the list.
std::optional<State> AirSoccerTurns::Start(const TurnStart& start) {
    if (start.Players.size() != 2 && start.Players.size() != 4) {
        Log::Error("Invalid number of players for AirSoccer game.");
        return std::nullopt;
    }
    // Time is a borrowed pointer to the clock of the start, so that clock has to outlive the
    // state; OffQueue reads it for the robot's budget.
    State state{.RoomId = start.Room.room.Roomid, .Time = &start.Time};
    if (const auto options = ContentAs<ServerOptions>(start.Content)) state.Options = *options;
    std::vector<std::pair<std::string, std::string>> idsAndNames;
    for (const std::string& id : start.Players) {
        const SessionUser* user = start.Room.GetUserById(id);
        // A user who is not found, or whose profile has no name, goes by his id.
        const std::string name = user ? std::string(user->Profile.Name) : std::string();
        idsAndNames.emplace_back(id, name.empty() ? id : name);
    }
    state.Game = NewMatch(idsAndNames, Settings::Of(start.Room.room));
    state.Pitch = std::make_unique<Field>();
    Log::Info("ServerLog {} | {}", state.RoomId, "Game Started");
    return state;
}

MoveOutcome AirSoccerTurns::Opening(State& state, Random& chance) {
    return Played<AirSoccerPlay>(state, chance, &AirSoccerPlay::Open);
}

MoveOutcome AirSoccerTurns::Apply(State& state, const Mover& mover, const Move& move, Random& chance) {
    // A player acts only for himself; the route has already dropped a move made in another's name.
    if (std::string_view(move.clientData.ClientId) != mover.Id) return MoveOutcome::Dropped();
    // A robot's id counts only with OnBehalf, which the closing step of OffQueue sets. A move that
    // arrives under a robot's id without it changes nothing.
    if (IsRobotId(mover.Id) && !mover.OnBehalf) return MoveOutcome::Dropped();
    return Played<AirSoccerPlay>(state, chance, &AirSoccerPlay::OnClientAction, move.clientData);
}

// Each key names a wait that is over, and one AirSoccerPlay carries out its step. Outcome uses the
// play up, so it has to be the last call. An unknown key runs no step.
MoveOutcome AirSoccerTurns::Advance(State& state, const std::string& key, Random& chance) {
    AirSoccerPlay play(state, chance);
    if (key == FormationKey) {
        play.ForceSelectFormation();
    } else if (key == TurnKey) {
        play.OnTurnTimeout();
    } else if (key == RobotFormationKey) {
        play.OnFormation(state.FormationRobot, ChooseFormation(state.FormationSeen));
    } else if (key == NextTurnKey) {
        // The receiver is passed twice, as the fact that there was a pass and as the disc: with
        // none, the arguments are false and empty.
        play.NextClientTurn(state.Receiver.has_value(), state.Receiver);
    } else if (key == RobotKey) {
        play.RobotThinks();
    }
    return std::move(play).Outcome();
}

// PlayOutRun plays the strike; any other key is taken as the robot's thinking. The copy is made
// before the exchange moves the original out, so the state still has a field while the play-out
// runs.
OffQueueRun<State> AirSoccerTurns::OffQueue(State& state, const std::string& key, Random& chance) {
    if (key == PlayOutRun) {
        // A strike's play-out costs tens of milliseconds, so the field runs on the thinking pool while the room shows
        // a copy of where it stood; it comes back to the room, which drops it if the game has moved on.
        return SettleOff<State>(
            std::exchange(state.Pitch, state.Pitch->Copy()),
            [roomId = state.RoomId](std::unique_ptr<Field>& field) { return PlayOutOn(*field, roomId); },
            [](State& state, Random& chance, std::unique_ptr<Field> field, PlayOut found) {
                // With no strike marked as playing, the returned field is thrown away and the copy
                // in the state stays.
                if (!state.Playing) return MoveOutcome::Dropped();
                // The played field and its step counts go into the state before FinishPlayOut,
                // which works from them.
                state.Pitch = std::move(field);
                *state.Playing = found;
                return Played<AirSoccerPlay>(state, chance, &AirSoccerPlay::FinishPlayOut);
            });
    }
    // The robot thinks over his own copy of the field and his own chance, within his budget.
    const int robot = state.Game.ClientTurn;
    RobotView view{.Pitch = state.Pitch->Copy(),
                   .Question = QuestionOf(state.Game, state.RoomId),
                   .Chance = std::make_shared<Random>(chance.Fork()),
                   .StepAllowance = state.Options.RobotStepAllowance};
    return ThoughtOff<State>(*state.Time, state.Options.RobotBudget, std::move(view), Think,
                             [robot](State& state, Random& chance, std::optional<AirSoccerClientActionData> strike,
                                     const std::string& failure) {
                                 // Without an answer the robot plays a random strike, so a failed
                                 // thought does not cost him his turn.
                                 if (!strike) {
                                     Log::Error("ServerLog {} | Bot AI خطا: {} — fallback به random", state.RoomId,
                                                failure);
                                     strike = RandomStrike(state.Game.Clients[robot], state.RoomId, chance);
                                 }
                                 if (!AirSoccerPlay(state, chance).RobotStillOnTurn(robot))
                                     return MoveOutcome::Dropped();
                                 const std::string id = state.Game.Clients[robot].ClientId;
                                 // Apply compares the strike's ClientId with this id, so the
                                 // strike has to carry the robot's own id or it is dropped.
                                 return Apply(state, {id, /*OnBehalf=*/true}, Move{.clientData = *strike}, chance);
                             });
}

AnyRecord AirSoccerTurns::View(const State& state, const Viewer& viewer) {
    // Someone coming back gets an empty record when there is no field yet or he is not one of the
    // players; other viewers go straight to the snapshot.
    if (viewer.What == Viewer::Kind::Returning && (!state.Pitch || PlayerOf(state.Game, viewer.UserId) < 0)) return {};
    return Snapshot(state, viewer.UserId);
}

std::vector<Notice> AirSoccerTurns::Notices(const State& state, const Viewer& viewer) {
    std::vector<Notice> notices;
    if (viewer.What == Viewer::Kind::Joining) {
        // The snapshot travels inside the carrier record here, while View gives it bare; the
        // table's Draw takes both shapes. It goes ahead of the turn, so the turn finds a field to
        // apply to.
        notices.push_back({Net_AirSoccerData{.serverData = Snapshot(state, viewer.UserId)}});
    }
    if (std::optional<AnyRecord> turn = TurnNotice(state, viewer.UserId)) notices.push_back({*std::move(turn)});
    return notices;
}

}  // namespace pelmix::airsoccer
