/*
 * Judges each move by the rules and hands the turn loop an outcome: dropped, moved or over. The
 * idle move and the robot's move come from one helper as ordinary move records with the seat's own
 * team, user and room ids, in the form that `Apply` checks. `Apply` changes the game through the
 * rules functions, and the winner is read from the game afterwards.
 */
#include "games/board/atallo/server.h"

#include "games/board/atallo/descriptor.h"
#include "games/kit/server/server_entry.h"

namespace pelmix::atallo {
namespace {

// A robot's thought: a while, and a little more for each disc that the tables show flipping.
constexpr Duration RobotThought = 700ms;
constexpr Duration RobotThoughtPerFlip = 100ms;

MoveOutcome OutcomeOf(const Atallo_Game& game, Result result) {
    switch (result) {
        case Result::Refused: return MoveOutcome::Dropped();
        case Result::Played: return MoveOutcome::Moved();
        case Result::Ended: break;
    }
    // An empty winner is a draw and names nobody; otherwise the loser is whichever seat the winner
    // does not hold.
    if (game.win_player.empty()) return MoveOutcome::Over();
    return MoveOutcome::Over({game.win_player}, {game.win_player == game.Player1 ? game.Player2 : game.Player1});
}

// The move of the player to move onto the house, or his pass without one.
move MoveTo(const Atallo_Game& game, const std::optional<Places>& house) {
    move chosen{.Team = DiscOf(game, game.Nobat) == WhiteDisc ? White : Black,
                .UserID = game.Nobat,
                .Room_Id = game.Room_Id,
                .state = int(house ? MoveKind::Place : MoveKind::Pass)};
    // A pass sets neither coordinate, since `Apply` does not read them for one.
    if (house) {
        chosen.bound = house->bound;
        chosen.index = house->index;
    }
    return chosen;
}

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<AtalloServer>(Descriptor(), RegisterRecords,
                                         {RouteInner(&Net_AtalloMove::AtalloMoveData, &move::Room_Id, &move::UserID)});
}

MoveOutcome AtalloTurns::Apply(State& game, const Mover& mover, const Move& m) {
    if (m.Room_Id != game.Room_Id || mover.Id != game.Nobat) return MoveOutcome::Dropped();
    // True when the move was made for a person, not for a robot, so that robots get no warning.
    const bool lapsed = mover.OnBehalf && !IsRobotId(mover.Id);
    if (m.state == int(MoveKind::Pass)) {
        // `OutcomeOf` takes the game by reference, so it sees the winner that a second pass has
        // just set.
        MoveOutcome passed = OutcomeOf(game, have_not_move(game));
        if (!lapsed || passed.What == MoveOutcome::Kind::Dropped) return passed;
        return std::move(passed).Warning(
            mover.Id,
            "زمانتان تمام شد؛ خانه‌ای برای مهره نداشتید و نوبتتان گذشت.");
    }
    const Owner own = DiscOf(game, mover.Id);
    // The coordinates are not checked here: the rules refuse a house off the board.
    if (m.state != int(MoveKind::Place) || m.Team != (own == WhiteDisc ? White : Black)) return MoveOutcome::Dropped();
    MoveOutcome placed = OutcomeOf(game, Take_information(game, m.bound, m.index));
    if (!lapsed || placed.What == MoveOutcome::Kind::Dropped) return placed;
    return std::move(placed).Warning(
        mover.Id, "زمانتان تمام شد و مهره‌ای به‌جای شما گذاشته شد.");
}

std::optional<move> AtalloTurns::IdleMove(const State& game, Random& chance) {
    return MoveTo(game, RandomHouse(game, chance));
}

std::optional<Duration> AtalloTurns::RobotDelay(const State& game) {
    // One flip gives 700 + 100 = 800 ms; without a last placement the count is 0 and 700 ms
    // remain.
    return RobotThought + RobotThoughtPerFlip * int(game.moved ? game.changed.size() : 0);
}

std::optional<move> AtalloTurns::RobotMove(const State& game, Random&) {
    return MoveTo(game, GreedyHouse(game, DiscOf(game, game.Nobat)));
}

AnyRecord AtalloTurns::View(const State& game, const Viewer& viewer) {
    if (viewer.What == Viewer::Kind::Record) return game;
    return ViewOf(game, viewer.What == Viewer::Kind::Spectator);
}

}  // namespace pelmix::atallo
