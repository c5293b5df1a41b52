#include "games/board/checkers/table/checkers_table.h"

#include <algorithm>

#include "client/core/client_code.h"

namespace pelmix::checkers {
namespace {

int SquareOf(int band, int house) {
    return (band - 1) * 8 + (house - 1);
}

int Taken(const std::vector<CheckersPiece>& pieces) {
    return int(std::ranges::count(pieces, true, &CheckersPiece::Destroyed));
}

}  // namespace

CheckersGameManager::CheckersGameManager(ClientCode& client)
    : GameTable(client, "checkersTable", ViewUrl("Pelmix.Checkers", "CheckersBoard")),
      _squares{{"square", &SquareRow::Square},     {"band", &SquareRow::Band},       {"house", &SquareRow::House},
               {"piece", &SquareRow::Piece},       {"king", &SquareRow::King},       {"movable", &SquareRow::Movable},
               {"selected", &SquareRow::Selected}, {"offered", &SquareRow::Offered}, {"damaged", &SquareRow::Damaged},
               {"lastMove", &SquareRow::LastMove}} {}

std::string CheckersGameManager::UserID() const {
    return MyId() == game.Player1 || MyId() == game.Player2 ? MyId() : game.Player2.Str();
}

int CheckersGameManager::WhiteDestroyed() const {
    return Taken(game.WhitePiece);
}

int CheckersGameManager::BlackDestroyeds() const {
    return Taken(game.BlackPiece);
}

void CheckersGameManager::Draw(const AnyRecord& gameData) {
    if (const auto* state = gameData.As<CheckersGame>()) ProcessGameData(*state);
}

void CheckersGameManager::Reset() {
    game = {};
    SelectedPieceID.reset();
    ActiveWays.clear();
    _sent = false;
    _result.clear();
    _squares.Clear();
}

void CheckersGameManager::ProcessGameData(const CheckersGame& state) {
    // A game's first state also resets a spectator who stayed on from the last one.
    if (state.LastWay.empty() && state.NewTime) _result.clear();
    game = state;
    _sent = false;
    SelectedPieceID.reset();
    ActiveWays.clear();
    if (state.NewTime) {
        ++_turn;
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
        if (!IsSpectator()) {
            _client.PlaySound(won ? "win" : "lose");
            _client.EndGameAction(3);
        }
    }
    Redraw();
}

void CheckersGameManager::Touch(int band, int house) {
    if (!MyTurn()) return;
    const auto& own = MyId() == game.Player1 ? game.WhitePiece : game.BlackPiece;
    const auto piece = std::ranges::find_if(
        own, [&](const CheckersPiece& p) { return !p.Destroyed && p.Band == band && p.House == house; });
    if (piece != own.end()) {
        ActiveWays.clear();
        SelectedPieceID.reset();
        for (const CheckersMoveInfo& move : LegalMoves(game)) {
            if (move.MovedPieceID == piece->ID) ActiveWays.push_back(move);
        }
        if (!ActiveWays.empty())
            SelectedPieceID = piece->ID;
        else
            _client.PlaySound("error");
        return Redraw();
    }
    const auto way = std::ranges::find_if(
        ActiveWays, [&](const CheckersMoveInfo& move) { return move.NewBand == band && move.NewHouse == house; });
    if (way != ActiveWays.end()) return SendToServer(*way);
    SelectedPieceID.reset();
    ActiveWays.clear();
    Redraw();
}

void CheckersGameManager::SendToServer(const CheckersMoveInfo& chosen) {
    if (IsSpectator()) return;
    CheckersMoveInfo move = chosen;
    move.UserID = MyId();
    move.RoomID = game.RoomID;
    _client.SendDataToServer(Net_CheckersMove{move});
    _sent = true;
    SelectedPieceID.reset();
    ActiveWays.clear();
    Redraw();
}

void CheckersGameManager::Redraw() {
    std::vector<SquareRow> rows(64);
    for (int band = 1; band <= 8; ++band) {
        for (int house = 1; house <= 8; ++house) {
            SquareRow& row = rows[SquareOf(band, house)];
            row.Square = SquareOf(band, house);
            row.Band = band;
            row.House = house;
        }
    }
    std::vector<int> movable;
    if (MyTurn()) {
        for (const CheckersMoveInfo& move : LegalMoves(game)) movable.push_back(move.MovedPieceID);
    }
    for (const auto* list : {&game.WhitePiece, &game.BlackPiece}) {
        for (const CheckersPiece& piece : *list) {
            if (piece.Destroyed || piece.Band < 1 || piece.Band > 8 || piece.House < 1 || piece.House > 8) continue;
            SquareRow& row = rows[SquareOf(piece.Band, piece.House)];
            row.Piece = piece.Color;
            row.King = piece.Type == King;
            row.Movable = std::ranges::count(movable, piece.ID) > 0;
            row.Selected = SelectedPieceID == piece.ID;
        }
    }
    for (const CheckersMoveInfo& way : ActiveWays) {
        rows[SquareOf(way.NewBand, way.NewHouse)].Offered = true;
        for (size_t i = 0; i + 1 < way.Way.size(); i += 2) rows[SquareOf(way.Way[i].x, way.Way[i].y)].Damaged = true;
    }
    for (const CheckersVector2& step : game.LastWay) {
        if (step.x >= 1 && step.x <= 8 && step.y >= 1 && step.y <= 8) rows[SquareOf(step.x, step.y)].LastMove = true;
    }
    _squares.Assign(std::move(rows));
    emit changed();
}

}  // namespace pelmix::checkers
