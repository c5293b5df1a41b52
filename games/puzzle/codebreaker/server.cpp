/*
 * Fits the rules to the kit's turn loop. Start deals a State, Apply passes each move to
 * ProcessMove and turns its result into a MoveOutcome, and View and Notices shape what a viewer is
 * sent. IdleMove and RobotMove only propose a move; the state changes when Apply takes it. The
 * hooks keep nothing themselves: what lasts between calls, the robot's knowledge included, is in
 * State.
 */
#include "games/puzzle/codebreaker/server.h"

#include <algorithm>

#include "games/kit/server/server_entry.h"
#include "games/puzzle/codebreaker/descriptor.h"
#include "games/puzzle/codebreaker/views.h"
#include "platform/log/log.h"

namespace pelmix::codebreaker {
namespace {

constexpr Duration RobotThought = 3s;
// The robots that a room's moderator seats; a draw against one credits nobody.
constexpr char SeatedRobot[] = "robot1x";

// Needs a finished game, since any win_player other than "draw" is taken for the winner's id.
MoveOutcome OutcomeOf(const fekrbekr_Game& game) {
    const std::string& p1 = game.player1;
    const std::string& p2 = game.player2;
    if (game.win_player == Draw) {
        Log::Info("ServerLog {} | Draw", game.RoomId.Str());
        // Matched as a part of the id, so whatever follows or precedes it makes no difference.
        const bool seatedRobot = p1.find(SeatedRobot) != std::string::npos || p2.find(SeatedRobot) != std::string::npos;
        return MoveOutcome::Over(seatedRobot ? UserIds{} : UserIds{p1, p2});
    }
    Log::Info("ServerLog {} | Winner: {}", game.RoomId.Str(), game.win_player.Str());
    return MoveOutcome::Over({game.win_player}, {OpponentOf(game, game.win_player)});
}

}  // namespace

GameServerEntry ServerEntry() {
    // A move travels wrapped in Net_FekrBekrMove, so the route names the inner record and its room
    // and player fields.
    return MakeServerEntry<CodeBreakerServer>(
        Descriptor(), RegisterRecords,
        {RouteInner(&Net_FekrBekrMove::fekrbekr_Move, &fekrbekr_move::RoomId, &fekrbekr_move::UserID)});
}

std::optional<CodeBreakerTurns::State> CodeBreakerTurns::Start(const TurnStart& start) {
    const UserIds& players = start.Players;
    // The first id becomes player1 and so opens every round.
    State state{.Game = NewGame(players[0], players[1], start.Room.room.Roomid, GenerateUniqueColors(start.Chance))};
    if (IsRobotId(players[0]) || IsRobotId(players[1])) state.Robot.emplace();
    Log::Info("ServerLog {} | FekrBekr started: {} vs {}", state.Game.RoomId.Str(), players[0], players[1]);
    return state;
}

namespace {

// The palette's colours by name, in its order.
constexpr const char* ColourWords[] = {"آبی", "بنفش", "نارنجی", "زرد", "قرمز", "صورتی", "سبز", "خاکستری"};

std::string ColourNames(const Code& colors) {
    std::string names;
    for (const auto& letter : colors) {
        const auto at = std::ranges::find_if(AllColors, [&](const char* each) { return letter == each; });
        if (at == std::end(AllColors)) continue;
        if (!names.empty()) names += "، ";
        // The two arrays are parallel and must keep the same order: "z" is at index 3 in the
        // palette and takes the fourth word.
        names += ColourWords[at - std::begin(AllColors)];
    }
    return names;
}

}  // namespace

// A guess out of turn, or one that is not four letters of the palette, changes nothing.
MoveOutcome CodeBreakerTurns::Apply(State& state, const Mover& mover, const Move& move, Random& chance) {
    fekrbekr_Game& game = state.Game;
    // A move for another room is dropped before the rules see it, while a bad guess in this room
    // counts as refused.
    if (move.RoomId != game.RoomId) return MoveOutcome::Dropped();
    const Result result = ProcessMove(game, mover.Id, move.colors, chance);
    if (result == Result::Refused) return MoveOutcome::Refused();
    if (state.Robot && IsRobotId(mover.Id)) {
        // ProcessMove has already raised active_house if the second player guessed, so his row is
        // one back: after his guess in round 4 it is 5, and 5 - 1 = 4. For the first player
        // nothing is subtracted.
        const house& row = RowsOf(game, mover.Id)[game.active_house - (mover.Id == game.player2)];
        state.Robot->Learn(*row.color, *row.pins_state);
    }
    MoveOutcome outcome = result == Result::Ended ? OutcomeOf(game) : MoveOutcome::Moved();
    // His table never sent the row he was filling, so the clock's row is drawn, and he is told what it was.
    if (mover.OnBehalf && !IsRobotId(mover.Id) && move.colors) {
        // Attached to either kind of outcome, so he is told even when the drawn row ended the
        // game.
        return std::move(outcome).Warning(mover.Id, "زمانتان تمام شد و ردیف " + ColourNames(*move.colors) +
                                                        " به‌جای شما فرستاده شد.");
    }
    return outcome;
}

MoveOutcome CodeBreakerTurns::OnExit(State& state, const std::string& player) {
    // Has to run before OutcomeOf, which reads the win_player set here. The leaver must be one of
    // the two players, as Forfeit ignores others.
    Forfeit(state.Game, player);
    return OutcomeOf(state.Game);
}

std::optional<fekrbekr_move> CodeBreakerTurns::IdleMove(const State& state, Random& chance) {
    // Made in the name of whoever is to move, with four palette letters, so it passes IsGuess.
    return Move{.RoomId = state.Game.RoomId, .UserID = state.Game.nobat, .colors = GenerateUniqueColors(chance)};
}

std::optional<Duration> CodeBreakerTurns::RobotDelay(const State& state) {
    // No delay in a game without a robot; RobotMove relies on this, as it uses Robot without a
    // check.
    if (!state.Robot) return std::nullopt;
    return RobotThought;
}

std::optional<fekrbekr_move> CodeBreakerTurns::RobotMove(const State& state, Random& chance) {
    return Move{
        .RoomId = state.Game.RoomId, .UserID = state.Game.nobat, .colors = state.Robot->ChooseBestGuess(chance)};
}

AnyRecord CodeBreakerTurns::View(const State& state, const Viewer& viewer) {
    switch (viewer.What) {
        case Viewer::Kind::Player: return PlayerView(state.Game, viewer.UserId);
        case Viewer::Kind::Spectator: return SpectatorView(state.Game);
        case Viewer::Kind::Refused: {
            // His own view, marked so that his clock keeps running.
            fekrbekr_Game answer = PlayerView(state.Game, viewer.UserId);
            // Before the first accepted guess the state still says Start, on which the table would
            // clear its board.
            answer.state = int(Phase::Playing);
            // On false the table neither restarts the turn clock nor plays the turn sound.
            answer.currect_info = false;
            return answer;
        }
        case Viewer::Kind::Record:
        default: break;
    }
    // The record gets the whole state, with the hidden code and both players' guesses.
    return state.Game;
}

std::vector<Notice> CodeBreakerTurns::Notices(const State& state, const Viewer& viewer) {
    // After the end no turn runs, so there is no time to tell.
    if (state.Game.nobat.empty()) return {};
    return {{fekrbekr_TurnLeft{.RoomId = state.Game.RoomId,
                               .nobat = state.Game.nobat,
                               .SecondsLeft = static_cast<float>(ToSeconds(viewer.Left))},
             /*Kept=*/false}};
}

}  // namespace pelmix::codebreaker
