/*
 * Keeps the last state from the server twice, as received and as a board that the rules functions
 * can read, and rebuilds the discs, hints and marks from both on each redraw. A tap is tested
 * against the local board before it is sent. Sending closes the turn on this side until the next
 * state arrives, and the discs move only with that state.
 */
#include "games/board/atallo/table/atallo_table.h"

#include <algorithm>

#include "client/core/client_code.h"
#include "games/kit/board/scene/square_marks.h"

namespace pelmix::atallo {
namespace {

constexpr float EndSeconds = 3;

// Band 1 is the top row, so the board's row 0 is band 8.
board::Square SquareOf(int bound, int index) {
    // Band 3, house 4 gives column 3, row 5. The tap handler undoes it: 8 - 5 = 3 and 3 + 1 = 4.
    return {index - 1, 8 - bound};
}

// The last move, its flips and the winner are left out; they are read from the received state
// itself.
Atallo_Game BoardOf(const Net_AtalloComplate& state) {
    Atallo_Game game{.Player1 = state.Player1,
                     .Player2 = state.Player2,
                     .Room_Id = state.Room_Id,
                     .Nobat = state.Nobat,
                     .state = state.state,
                     .all_place = state.all_place,
                     .game_is_ended = state.game_is_ended};
    return game;
}

}  // namespace

AtalloTable::AtalloTable(ClientCode& client)
    : GameTable(client, "atalloTable", ViewUrl("Pelmix.Atallo", "AtalloBoard")),
      _scene(client.Frames(), client.GetRandom(), board::BoardGeometry(8, 8)) {
    _scene.Tapped = [this](const board::BoardItem& item) {
        // A disc stands on a house that nobody may take.
        const auto* square = std::get_if<board::Square>(&item);
        if (!square) return _client.PlaySound("error");
        Tap(8 - square->Row, square->Column + 1);
    };
}

std::string AtalloTable::Near() const {
    // Anyone who is not Player2, a spectator included, sees the table from Player1's side.
    return MyId() == game.Player2 ? game.Player2.Str() : game.Player1.Str();
}

bool AtalloTable::MyTurn() const {
    // The empty id is ruled out because it would equal an empty `Nobat`.
    return !IsSpectator() && !_sent && !game.game_is_ended && !MyId().empty() && game.Nobat == MyId();
}

void AtalloTable::Draw(const AnyRecord& gameData) {
    if (const auto* state = gameData.As<Net_AtalloComplate>()) Take_from_server(*state);
}

void AtalloTable::Reset() {
    game = {};
    _board = {};
    _sent = false;
    win_text.clear();
    _scene.SetPieces({});
    _marks.clear();
}

void AtalloTable::Take_from_server(const Net_AtalloComplate& state) {
    // A game's first state also resets a spectator who stayed on from the last one.
    if (state.state == int(State::Start)) win_text.clear();
    game = state;
    // `MyTurn` and the search for houses below read the state, the board and `_sent`, so all three
    // are renewed before the turn is judged.
    _board = BoardOf(state);
    _sent = false;
    if (state.info_curret) StartTurnClock(TurnTime, !IsSpectator() && !state.game_is_ended && state.Nobat == MyId());
    if (state.moved) _client.PlaySound(state.changed.size() > 2 ? "collect" : "card");
    if (state.game_is_ended) {
        win_text =
            state.win_player.empty() ? QString("مساوی") : "بازیکن  " + ToQt(NameOf(state.win_player)) + "    برنده شد";
        if (!IsSpectator()) {
            _client.PlaySound(state.win_player == MyId() ? "win" : "lose");
            _client.EndGameAction(EndSeconds);
        }
    } else if (MyTurn()) {
        // With no house to play the player passes at once.
        if (LegalHouses(_board, DiscOf(_board, MyId())).empty()) return Send(0, 0, MoveKind::Pass);
        _client.PlaySound("turn");
    }
    // The passing branch has already returned through `Send`, which redraws by itself.
    Redraw();
}

void AtalloTable::Tap(int bound, int index) {
    if (!MyTurn()) return;
    if (Flips(_board, bound, index, DiscOf(_board, MyId())).empty()) return _client.PlaySound("error");
    Send(bound, index, MoveKind::Place);
}

void AtalloTable::Send(int bound, int index, MoveKind kind) {
    if (IsSpectator()) return;
    // The record takes the index before the bound, the reverse of this method's parameters.
    _client.SendDataToServer(Net_AtalloMove{{index, bound, ToStd(My_Team()), MyId(), game.Room_Id, int(kind)}});
    // Set before the redraw, so that `MyTurn` is already false and the hints disappear.
    _sent = true;
    Redraw();
}

void AtalloTable::Redraw() {
    std::vector<board::Square> hints;
    if (MyTurn()) {
        for (const atallo::Places& house : LegalHouses(_board, DiscOf(_board, MyId())))
            hints.push_back(SquareOf(house.bound, house.index));
    }
    board::SquareMarks marks;
    if (game.moved) marks.Mark(SquareOf(game.moved->bound, game.moved->index), "moved");
    // A disc is known by its house; the last move's flips carry their place in the turn, so that they go one by one.
    std::vector<board::Piece> discs;
    for (const atallo::Places& house : game.all_place) {
        if (house.saheb == Nobody) continue;
        std::string kind = house.saheb == WhiteDisc ? "W" : "B";
        const auto flipped = std::ranges::find_if(
            game.changed, [&](const atallo::Places& p) { return p.bound == house.bound && p.index == house.index; });
        // The suffix is the offset in `changed`: the first disc turned to Black becomes "B:0", the
        // second "B:1".
        if (flipped != game.changed.end()) kind += ":" + std::to_string(flipped - game.changed.begin());
        // One digit for each coordinate is enough to keep the ids apart, as both run from 1 to 8.
        discs.push_back({"h" + std::to_string(house.bound) + std::to_string(house.index), kind,
                         SquareOf(house.bound, house.index)});
    }
    _marks = marks.Map();
    _scene.SetPieces(std::move(discs));
    _scene.SetHints(std::move(hints));
    emit changed();
}

}  // namespace pelmix::atallo
