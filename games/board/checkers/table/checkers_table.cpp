/*
 * Shows a checkers game on the client and turns taps and drags into moves. Each state from the
 * server replaces the local copy whole and drops any selection, and `Redraw` then rebuilds pieces,
 * marks and hints from it. Taps and drops both end in `Touch`, which selects a piece with its
 * legal moves or sends the move that ends on the touched square. The board itself is not changed
 * by sending: the piece moves when the server's next state arrives.
 */
#include "games/board/checkers/table/checkers_table.h"

#include <algorithm>

#include "client/core/client_code.h"
#include "games/kit/board/scene/square_marks.h"

namespace pelmix::checkers {
namespace {

constexpr board::Glide PieceGlide{board::Glide::Rate, 10};

board::Square SquareOf(int band, int house) {
    // A square is column then row, both from 0, so band 6, house 3 becomes column 2, row 5.
    return {house - 1, band - 1};
}

bool OnBoard(int band, int house) {
    return band >= 1 && band <= 8 && house >= 1 && house <= 8;
}

int Taken(const std::vector<CheckersPiece>& pieces) {
    return int(std::ranges::count(pieces, true, &CheckersPiece::Destroyed));
}

}  // namespace

CheckersTable::CheckersTable(ClientCode& client)
    : GameTable(client, "checkersTable", ViewUrl("Pelmix.Checkers", "CheckersBoard")),
      _board(client.Frames(), client.GetRandom(), board::BoardGeometry(8, 8), PieceGlide) {
    _board.Tapped = [this](const board::BoardItem& item) {
        if (const auto* square = std::get_if<board::Square>(&item)) return Touch(square->Row + 1, square->Column + 1);
        // A tap on a piece counts as a tap on its square; an unknown or captured piece is ignored.
        if (const CheckersPiece* piece = PieceOf(std::get<board::TappedPiece>(item).Id))
            Touch(piece->Band, piece->House);
    };
    // A piece dragged onto a square is chosen and sent there, as two taps would.
    _board.Dropped = [this](const std::string& pieceId, board::Square square) {
        const CheckersPiece* piece = PieceOf(pieceId);
        if (!piece || !MyTurn()) return;
        if (SelectedPieceID != piece->ID) Touch(piece->Band, piece->House);
        // The selection is still empty if the piece is not the player's own or has no legal move,
        // and then nothing is sent.
        if (SelectedPieceID) Touch(square.Row + 1, square.Column + 1);
    };
}

// Takes the ids that `Redraw` makes, a colour letter and the piece's number, such as "W13".
// Captured pieces give null, like unknown ones.
const CheckersPiece* CheckersTable::PieceOf(const std::string& pieceId) const {
    if (pieceId.size() < 2) return nullptr;
    const auto& pieces = pieceId[0] == 'W' ? game.WhitePiece : game.BlackPiece;
    const auto found = std::ranges::find(pieces, std::stoi(pieceId.substr(1)), &CheckersPiece::ID);
    return found == pieces.end() || found->Destroyed ? nullptr : &*found;
}

std::string CheckersTable::UserID() const {
    // Whoever is not one of the two players gets Black's id.
    return MyId() == game.Player1 || MyId() == game.Player2 ? MyId() : game.Player2.Str();
}

int CheckersTable::WhiteDestroyed() const {
    return Taken(game.WhitePiece);
}

int CheckersTable::BlackDestroyeds() const {
    return Taken(game.BlackPiece);
}

void CheckersTable::Draw(const AnyRecord& gameData) {
    if (const auto* state = gameData.As<CheckersGame>()) ProcessGameData(*state);
}

void CheckersTable::Reset() {
    game = {};
    SelectedPieceID.reset();
    ActiveWays.clear();
    _sent = false;
    _result.clear();
    _board.SetPieces({});
    _marks.clear();
}

void CheckersTable::ProcessGameData(const CheckersGame& state) {
    // A game's first state also resets a spectator who stayed on from the last one.
    if (state.LastWay.empty() && state.NewTime) _result.clear();
    game = state;
    // A refused move brings the state back too, so the player is not left waiting on a move that
    // was not accepted.
    _sent = false;
    SelectedPieceID.reset();
    ActiveWays.clear();
    // A state sent again after a refusal has `NewTime` false, so it neither restarts the clock nor
    // repeats the sounds.
    if (state.NewTime) {
        StartTurnClock(TurnTime, MyTurn());
        if (state.LastDestroyedCount > 0)
            _client.PlaySound("pop");
        else if (!state.LastWay.empty())
            _client.PlaySound("tap");
        if (MyTurn()) _client.PlaySound("turn");
    }
    if (state.EndGame) {
        const bool won = state.WinPlayer == UserID();
        _result =
            IsSpectator() ? (state.WinPlayer == state.Player1 ? "سفید برد" : "سیاه برد") : (won ? "بردی!" : "باختی");
        // Spectators see the result text but get no sound and no end-of-game action.
        if (!IsSpectator()) {
            _client.PlaySound(won ? "win" : "lose");
            _client.EndGameAction(3);
        }
    }
    Redraw();
}

void CheckersTable::Touch(int band, int house) {
    if (!MyTurn()) return;
    const auto& own = MyId() == game.Player1 ? game.WhitePiece : game.BlackPiece;
    const auto piece = std::ranges::find_if(
        own, [&](const CheckersPiece& p) { return !p.Destroyed && p.Band == band && p.House == house; });
    if (piece != own.end()) {
        ActiveWays.clear();
        SelectedPieceID.reset();
        // `LegalMoves` covers the whole side, so when another piece must capture, this one finds
        // no moves and the error sound plays.
        for (const CheckersMoveInfo& move : LegalMoves(game)) {
            if (move.MovedPieceID == piece->ID) ActiveWays.push_back(move);
        }
        if (!ActiveWays.empty())
            SelectedPieceID = piece->ID;
        else
            _client.PlaySound("error");
        return Redraw();
    }
    // When two chains of the piece end on the same square, the first in the order of `LegalMoves`
    // is sent.
    const auto way = std::ranges::find_if(
        ActiveWays, [&](const CheckersMoveInfo& move) { return move.NewBand == band && move.NewHouse == house; });
    if (way != ActiveWays.end()) return SendToServer(*way);
    // A touch anywhere else drops the selection.
    SelectedPieceID.reset();
    ActiveWays.clear();
    Redraw();
}

void CheckersTable::SendToServer(const CheckersMoveInfo& chosen) {
    if (IsSpectator()) return;
    // The copy takes the ids, which `LegalMoves` leaves empty; the server drops a move whose room
    // does not match. `chosen` may refer into `ActiveWays`, so it must not be used after the clear
    // below.
    CheckersMoveInfo move = chosen;
    move.UserID = MyId();
    move.RoomID = game.RoomID;
    _client.SendDataToServer(Net_CheckersMove{move});
    _sent = true;
    SelectedPieceID.reset();
    ActiveWays.clear();
    Redraw();
}

void CheckersTable::Redraw() {
    board::SquareMarks marks;
    // Marks the squares of captured pieces and the landings; the square the piece left is not part
    // of `LastWay`.
    for (const CheckersVector2& step : game.LastWay) {
        if (OnBoard(step.x, step.y)) marks.Mark(SquareOf(step.x, step.y), "last");
    }
    std::vector<int> movable;
    if (MyTurn()) {
        for (const CheckersMoveInfo& move : LegalMoves(game)) movable.push_back(move.MovedPieceID);
    }
    std::vector<board::Piece> pieces;
    for (const auto* list : {&game.WhitePiece, &game.BlackPiece}) {
        for (const CheckersPiece& piece : *list) {
            if (piece.Destroyed || !OnBoard(piece.Band, piece.House)) continue;
            const board::Square at = SquareOf(piece.Band, piece.House);
            pieces.push_back(
                {piece.Color + std::to_string(piece.ID), piece.Color + (piece.Type == King ? "K" : ""), at});
            // An empty selection equals no id, so nothing is marked as selected then.
            if (SelectedPieceID == piece.ID)
                marks.Mark(at, "selected");
            else if (std::ranges::count(movable, piece.ID) > 0)
                marks.Mark(at, "movable");
        }
    }
    std::vector<board::Square> hints;
    for (const CheckersMoveInfo& way : ActiveWays) {
        hints.push_back(SquareOf(way.NewBand, way.NewHouse));
        // As in `ApplyMove`, every second entry from 0 is a captured square; a plain step has one
        // entry and marks nothing.
        for (size_t i = 0; i + 1 < way.Way.size(); i += 2) {
            if (OnBoard(way.Way[i].x, way.Way[i].y)) marks.Mark(SquareOf(way.Way[i].x, way.Way[i].y), "damaged");
        }
    }
    // All the marks must be in place before this, including those added with the hints.
    _marks = marks.Map();
    _board.SetTurned(Turned());
    _board.SetPieces(std::move(pieces));
    _board.SetHints(std::move(hints));
    emit changed();
}

}  // namespace pelmix::checkers
