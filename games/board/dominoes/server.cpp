/*
 * Runs dominoes as a chain of paused steps over one State. Deal starts a round, PassTurn opens the
 * turn or sends a stuck holder to DrawOrPass, and Apply accepts a play; when a pause ends, Advance
 * runs the step it was given. Open is true only while the holder may lay, which keeps plays out
 * during pauses. Pace.Last holds the event from which players and spectators get their views.
 */
#include "games/board/dominoes/server.h"

#include <algorithm>

#include "games/board/dominoes/descriptor.h"
#include "games/kit/server/server_entry.h"
#include "platform/log/log.h"
#include "protocol/game_types.h"

namespace pelmix::dominoes {
namespace {

using State = DominoTurns::State;
using Step = DominoTurns::Step;

// Deal and Opening share DealPause, so the first round waits as long as the later ones.
constexpr Duration DealPause = 2s;
constexpr Duration PlayPause = 1s;
constexpr Duration NoTilePause = 1s;
constexpr Duration RoundPause = 2s;
constexpr int RobotMinMs = 1000, RobotMaxMs = 2000;

// A tile as a person reads it, such as «۳|۵».
std::string PersianTile(std::string_view tile) {
    std::string named;
    for (const char pips : tile) {
        if (!named.empty()) named += '|';
        // The Persian digits run from U+06F0 on.
        named += static_cast<char>(0xDB);
        // U+06F0 is DB B0 in UTF-8, so the digit '5' becomes DB B5. All ten digits share the first
        // byte.
        named += static_cast<char>(0xB0 + (pips - '0'));
    }
    return named;
}

// Turn is left alone, and the PassTurn that follows flips it. So whoever laid the last tile opens
// the next round: if player 0 goes out, PassTurn moves to 1, the round ends, and the next PassTurn
// comes back to 0.
MoveOutcome Deal(State& state, Random& chance) {
    StartNewRound(state.Game, chance);
    state.Open = false;
    return Show(state, {.Action = ServerAction::SetTiles, .Turn = state.Holder()}, Step::Turn, DealPause);
}

// The turn passes; a round whose hand is laid out ends after a pause, and a holder with no tile to lay is shown his
// turn for a moment before he draws or passes.
MoveOutcome PassTurn(State& state) {
    state.Turn = state.Turn == 0 ? 1 : 0;
    state.Open = false;
    // Checked before anybody is given the turn, so the opponent of a player who has gone out
    // cannot lay another tile.
    if (state.Game.players[0].tiles.empty() || state.Game.players[1].tiles.empty()) {
        return Hold(state, Step::EndRound, RoundPause);
    }
    Log::Info("ServerLog-Domino | It's {}'s turn.", state.Holder());
    const Event turn{.Action = ServerAction::SetTurn, .Turn = state.Holder()};
    if (!HasPlayableTile(state.Game, state.Turn)) {
        Log::Info("ServerLog-Domino | {} has no playable tile.", state.Holder());
        // Open stays false here, so ToMove names nobody and a play sent during this pause is
        // dropped.
        return Show(state, turn, Step::DrawOrPass, NoTilePause);
    }
    // Set before the turn is told, since ToMove and Apply both depend on it.
    state.Open = true;
    return NextTurnTelling(state, turn);
}

MoveOutcome EndRound(State& state) {
    state.Open = false;
    // Scores must be added before GameWinner looks at them and before the event is shown.
    ScoreRound(state.Game);
    Log::Info("ServerLog-Domino | Round Ended, Client1:{} , Client2:{}", state.Game.players[0].score,
              state.Game.players[1].score);
    const std::optional<int> winner = GameWinner(state.Game);
    if (!winner)
        return Show(state, {.Action = ServerAction::RoundEnded, .Turn = state.Holder()}, Step::NewRound, RoundPause);
    const std::string& won = state.Game.players[*winner].clientId;
    const std::string& lost = state.Game.players[1 - *winner].clientId;
    // No further step runs after the game is over, so the last event is set by hand. Its Turn
    // carries the winner, which the table reads to announce the result.
    state.Pace.Last = {.Action = ServerAction::GameEnded, .Turn = won};
    Log::Info("ServerLog-Domino | Client {} has won! Game ended!", won);
    return MoveOutcome::Over({won}, {lost});
}

// The drawn tile is shown before the holder's turn comes again.
MoveOutcome DrawOrPass(State& state, Random& chance) {
    // Nothing can be drawn: the turn passes if the opponent can lay; otherwise the line is blocked
    // and the round ends at once.
    if (!state.Game.bank || state.Game.boneyard.empty()) {
        if (HasPlayableTile(state.Game, 1 - state.Turn)) return PassTurn(state);
        return EndRound(state);
    }
    // The boneyard was found not empty above, so there is a tile to take.
    const std::string tile = DrawTile(state.Game, state.Turn, chance).value();
    const Event drawn{.Action = ServerAction::AddTile, .Turn = state.Holder(), .Tile = tile, .Drawer = state.Holder()};
    // Step::Turn will flip the turn, so it is flipped here first to bring it back to the drawer.
    // If player 0 draws, Turn becomes 1 and PassTurn makes it 0 again. He goes on drawing this way
    // until a tile fits or the boneyard is empty. The event is built before the flip, so it names
    // the drawer.
    state.Turn = 1 - state.Turn;
    return Show(state, drawn, Step::Turn);
}

}  // namespace

GameServerEntry ServerEntry() {
    // The room and client ids sit in the inner record, so the route is given pointers to them
    // there.
    return MakeServerEntry<DominoGameServer>(
        Descriptor(), RegisterRecords,
        {RouteInner(&Net_DominoMove::ClientActionDataDomino, &ClientActionDataDomino::RoomId,
                    &ClientActionDataDomino::ClientId)});
}

std::optional<State> DominoTurns::Start(const TurnStart& start) {
    Log::Info("ServerLog-Domino | Game Started with {} players", start.Players.size());
    const Settings settings = Settings::Of(start.Room.room);
    State state{.RoomId = start.Room.room.Roomid};
    state.Game.winScore = settings.TargetScore;
    state.Game.bank = settings.Bank;
    // The order of the players fixes their places, 0 and 1. Two are needed before Deal, which
    // already reads the holder at place 1.
    for (const std::string& player : start.Players) state.Game.players.push_back({.clientId = player});
    // Called for its changes to the state; its outcome is dropped, and Opening gives the matching
    // pause.
    Deal(state, start.Chance);
    return state;
}

MoveOutcome DominoTurns::Opening(State&) {
    return MoveOutcome::Paused(DealPause, /*shown=*/true);
}

MoveOutcome DominoTurns::Apply(State& state, const Mover& mover, const Move& move) {
    if (move.ClientAction != ClientAction::PlayTile) return MoveOutcome::Dropped();
    const auto player = std::ranges::find(state.Game.players, mover.Id, &DominoPlayer::clientId);
    if (player == state.Game.players.end()) return MoveOutcome::Dropped();
    // Logged before the play is judged, so refused plays appear in the log too.
    if (!mover.OnBehalf) Log::Info("ServerLog-Domino | {} played tile {}", mover.Id, move.Tile.Str());
    const int place = int(player - state.Game.players.begin());
    // Lay comes last because it changes the game: a play from the wrong player or at the wrong
    // time must be stopped before it.
    if (place != state.Turn || !state.Open || !Lay(state.Game, place, move.Tile.Str())) return MoveOutcome::Dropped();
    // A second play sent before the turn passes is dropped.
    state.Open = false;
    MoveOutcome shown =
        Show(state, {.Action = ServerAction::TilePlayed, .Turn = state.Holder(), .Tile = move.Tile.Str()}, Step::Turn,
             PlayPause);
    if (!mover.OnBehalf || IsRobotId(mover.Id)) return shown;
    // A person whose time ran out is told which tile was laid for him.
    return std::move(shown).Warning(mover.Id, "زمانتان تمام شد و مهرهٔ " + PersianTile(move.Tile.Str().substr(0, 2)) +
                                                  " به‌جای شما بازی شد.");
}

MoveOutcome DominoTurns::Advance(State& state, Step step, Random& chance) {
    switch (step) {
        case Step::Turn: return PassTurn(state);
        case Step::DrawOrPass: return DrawOrPass(state, chance);
        case Step::EndRound: return EndRound(state);
        case Step::NewRound: return Deal(state, chance);
    }
    return MoveOutcome::Dropped();
}

std::optional<DominoTurns::Move> DominoTurns::IdleMove(const State& state, Random&) {
    // Robots come here too, through RobotMove. There is no move when no tile of the holder fits.
    const std::optional<std::string> play = AutoPlayTile(state.Game, state.Turn);
    if (!play) return std::nullopt;
    return Move{
        .RoomId = state.RoomId, .ClientId = state.Holder(), .ClientAction = ClientAction::PlayTile, .Tile = *play};
}

std::optional<Duration> DominoTurns::RobotDelay(const State&, Random& chance) {
    // One to two seconds, well inside the ten of TurnTime.
    return chance.Next(RobotMinMs, RobotMaxMs) * 1ms;
}

MoveOutcome DominoTurns::OnExit(State& state, const std::string&) {
    state.Pace.Last = {.Action = ServerAction::GameEnded, .Turn = state.Holder()};
    return MoveOutcome::Cancelled(/*shown=*/true);
}

AnyRecord DominoTurns::View(const State& state, const Viewer& viewer) {
    switch (viewer.What) {
        case Viewer::Kind::Joining:
            // Somebody who joins needs the whole line, which the last event alone does not hold;
            // without two players there is nothing to show yet.
            if (state.Game.players.size() != 2) return {};
            return FullSync(state.Game, state.RoomId, state.Holder());
        case Viewer::Kind::Player: {
            const auto player = std::ranges::find(state.Game.players, viewer.UserId, &DominoPlayer::clientId);
            return PlayerView(state.Game, state.RoomId, int(player - state.Game.players.begin()), state.Pace.Last);
        }
        case Viewer::Kind::Spectator: return SpectatorView(state.Game, state.RoomId, state.Pace.Last);
        case Viewer::Kind::Record:
        default: break;
    }
    if (state.Game.players.size() != 2) return {};
    return RecordView(state.Game, state.RoomId, state.Holder());
}

std::vector<OwnedHand<std::vector<std::string>>> DominoTurns::Hands(State& state) {
    std::vector<OwnedHand<std::vector<std::string>>> hands;
    // These point into the state itself, so they hold only while the state stays in place and its
    // player list is not resized.
    for (DominoPlayer& player : state.Game.players) hands.push_back({player.clientId, &player.tiles});
    hands.push_back({"", &state.Game.boneyard});
    return hands;
}

}  // namespace pelmix::dominoes
