/*
 * Turns the server's states into a picture of the board and the player's touches into moves. A
 * state comes in through Draw, replaces chessGame whole and ends any selection or wait; Redraw
 * then derives marks, hints and pieces from the fields. Touch and Dropped look for a legal move
 * from the selected piece, and SendToServer sends it and locks the board until the next state. A
 * move never changes chessGame here: the piece moves when the server's state says so. The review
 * uses the same Redraw, but replays the move list from _start on a copy.
 */
#include "games/board/chess/table/chess_table.h"

#include <algorithm>

#include "client/core/client_code.h"
#include "games/kit/board/scene/square_marks.h"
#include "platform/async/clock.h"

namespace pelmix::chess {
namespace {

constexpr float ResultSeconds = 5;
constexpr char ColumnLetters[] = "abcdefgh";
// A moved piece covers this share of the way left each second's tenth.
constexpr board::Glide PieceGlide{board::Glide::Rate, 10};

// Bands and houses count from 1 and squares from 0, and the order turns round, since a square is
// column first. Band 4, house 5 becomes column 4, row 3.
board::Square SquareOf(int band, int house) {
    return {house - 1, band - 1};
}

// "W5" for White's piece of ID 5; its picture is the side's letter and the kind's, "WK".
std::string PieceId(char side, const Piece& piece) {
    return side + std::to_string(piece.ID);
}

// The pointer leads into the given list, so it holds only while that list is unchanged; an empty
// house gives null.
const Piece* PieceAt(const std::vector<Piece>& pieces, int band, int house) {
    const auto found = std::ranges::find_if(pieces, [&](const Piece& p) { return p.Band == band && p.House == house; });
    return found == pieces.end() ? nullptr : &*found;
}

QStringList Letters(const std::vector<Piece>& pieces) {
    QStringList letters;
    for (const Piece& piece : pieces) {
        if (const PieceWays* kind = PatternOf(piece.Name)) letters.append(ToQt(kind->Name));
    }
    return letters;
}

// "(11)Nf3", or "(5)O-O" for a castling.
QString MoveLabel(const MoveInfo& move, int index) {
    QString label = QString("(%1)").arg(index + 1);
    if (move.Name == ShortCastling || move.Name == LongCastling) return label + ToQt(move.Name);
    // Only the first character of the name is shown: "N2" on band 3, house 6 gives "Nf3". A house
    // outside 1 to 8 gets no letter, as ColumnLetters has none for it.
    label += ToQt(move.Name.substr(0, 1));
    if (move.House >= 1 && move.House <= 8) label += QChar(ColumnLetters[move.House - 1]);
    return label + QString::number(move.Band);
}

// The move as its player sent it, from its entry in the list; none when the entry names nothing on the board.
std::optional<ChessMove> SentMove(const ChessGame& game, const MoveInfo& info) {
    // An entry with ID 0 points to no single piece, so its own name goes into the move as it
    // stands.
    if (info.ID == 0) return ChessMove{.MovePieceName = info.Name, .NewBand = info.Band, .NewHouse = info.House};
    const auto& own = info.Color == White ? game.WhitePiece : game.BlackPiece;
    const auto piece = std::ranges::find(own, info.ID, &Piece::ID);
    if (piece == own.end()) return std::nullopt;
    ChessMove move{.MovePieceName = piece->Name, .NewBand = info.Band, .NewHouse = info.House};
    // The entry holds the name after the move. If the piece in this position still has another
    // one, the move promoted it, and the new name's first letter is the choice. This holds only
    // when the position is the one just before the entry's move.
    if (piece->Name != info.Name) move.Upgrade = info.Name.substr(0, 1);
    return move;
}

}  // namespace

ChessTable::ChessTable(ClientCode& client)
    : GameTable(client, "chessTable", ViewUrl("Pelmix.Chess", "ChessBoard")),
      _board(client.Frames(), client.GetRandom(), board::BoardGeometry(8, 8), PieceGlide) {
    // A tap on a piece counts as a touch on the house where chessGame has it, so taking a piece or
    // castling onto a rook works whether the piece or its square was hit. "W13" is looked up as ID
    // 13 among White's pieces; an ID no longer on the board does nothing.
    _board.Tapped = [this](const board::BoardItem& item) {
        if (const auto* square = std::get_if<board::Square>(&item)) return Touch(square->Row + 1, square->Column + 1);
        const std::string& id = std::get<board::TappedPiece>(item).Id;
        const auto& pieces = id[0] == 'W' ? chessGame.WhitePiece : chessGame.BlackPiece;
        const auto found = std::ranges::find(pieces, std::stoi(id.substr(1)), &Piece::ID);
        if (found != pieces.end()) Touch(found->Band, found->House);
    };
    _board.Dropped = [this](const std::string& pieceId, board::Square square) { Dropped(pieceId, square); };
}

// Empty for whoever holds neither seat. Near, Far, the clocks and the taken pieces ask only
// whether this is Black, so such a viewer gets White's side.
std::optional<Side> ChessTable::MyColor() const {
    if (MyId() == chessGame.Player1) return Side::White;
    if (MyId() == chessGame.Player2) return Side::Black;
    return std::nullopt;
}

std::string ChessTable::Near() const {
    return MyColor() == Side::Black ? chessGame.Player2 : chessGame.Player1;
}

std::string ChessTable::Far() const {
    return MyColor() == Side::Black ? chessGame.Player1 : chessGame.Player2;
}

bool ChessTable::MyTurn() const {
    return !IsSpectator() && MyColor() && chessGame.Nobat == MyId() && !chessGame.End;
}

// The near side has taken pieces of the other colour, so Black's list is the destroyed white ones.
QStringList ChessTable::NearTaken() const {
    return Letters(MyColor() == Side::Black ? chessGame.WhitePieceDestroyed : chessGame.BlackPieceDestroyed);
}

QStringList ChessTable::FarTaken() const {
    return Letters(MyColor() == Side::Black ? chessGame.BlackPieceDestroyed : chessGame.WhitePieceDestroyed);
}

QString ChessTable::LightColor() const {
    for (const Ground& ground : PrimaryGrounds()) {
        if (_skin.WhiteBackground == ground.Name) return ground.Color;
    }
    // The first two grounds are also the ones that a default ChessSave names, so this fallback
    // agrees with LoadSkin's; keep them first.
    return PrimaryGrounds()[0].Color;
}

QString ChessTable::DarkColor() const {
    for (const Ground& ground : PrimaryGrounds()) {
        if (_skin.BlackBackground == ground.Name) return ground.Color;
    }
    return PrimaryGrounds()[1].Color;
}

QVariantList ChessTable::PieceSetList() const {
    QVariantList sets;
    for (const PieceSet& set : PieceSets()) {
        sets.append(QVariantMap{{"name", set.Name},
                                {"whiteBody", set.WhiteBody},
                                {"whiteLine", set.WhiteLine},
                                {"blackBody", set.BlackBody},
                                {"blackLine", set.BlackLine}});
    }
    return sets;
}

QVariantList ChessTable::GroundList() const {
    QVariantList grounds;
    for (const Ground& ground : PrimaryGrounds())
        grounds.append(QVariantMap{{"name", ground.Name}, {"color", ground.Color}});
    return grounds;
}

void ChessTable::Draw(const AnyRecord& gameData) {
    if (const auto* game = gameData.As<ChessGame>()) ReciveFromServer(*game);
}

void ChessTable::Reset() {
    chessGame = {};
    // Gives the review a position to replay from when no state with Start set has arrived, as for
    // someone who comes in during a game.
    _start = NewGame("", "", "", 0, 0);
    SelectedPicee.reset();
    _pendingPromotion.reset();
    _promoting = _sent = _reviewing = false;
    _result.clear();
    _resultReason.clear();
    // The file is read again at each reset, so a look that was tried but not saved is dropped
    // here.
    _skin = LoadSkin(_client.Config.DataPath);
    _board.SetPieces({});
    Redraw();
}

void ChessTable::ReciveFromServer(const ChessGame& game) {
    // A game's first state also resets a spectator who stayed on from the last one.
    if (game.Start) {
        _start = game;
        _result.clear();
        _resultReason.clear();
    }
    chessGame = game;
    // Tick counts the running clock down from this moment, so it must be set together with the new
    // times.
    _receivedAt = _client.GetClock().Now();
    // Any state, a refused move's included, ends a wait for the promotion choice; a review lasts past a repeated end.
    _pendingPromotion.reset();
    _promoting = _sent = false;
    if (!game.End) _reviewing = false;
    SelectedPicee.reset();
    if (!game.MovedPieceName.empty()) {
        // A check outweighs a capture, and a capture a plain move, so a state plays one of these
        // three at most.
        _client.PlaySound(game.IsCheck ? "notice" : !game.DestroyedPieceName.empty() ? "pop" : "tap");
    }
    if (MyTurn()) _client.PlaySound("turn");
    // Goes before Redraw, whose changed signal makes the view read the result and CanReview, which
    // needs a result that is not empty.
    if (game.End) ShowResult();
    Redraw();
    Tick();
}

void ChessTable::ShowResult() {
    // Without a winner, a draw or a departure, a player goes back to the room at once.
    const bool noWinner = chessGame.WinPlayer.empty();
    // Both clocks must have time left: a game without a winner where one stands at zero still gets
    // ResultSeconds.
    const bool returnsAtOnce = noWinner && chessGame.Player1Time > 0 && chessGame.Player2Time > 0;
    if (noWinner) {
        // Without a moved piece there was nothing to draw, so the result stays empty, and with it
        // CanReview stays false.
        _result = chessGame.MovedPieceName.empty() ? QString() : QString("مساوی");
    } else if (IsSpectator() || !MyColor()) {
        _result = chessGame.WinPlayer == chessGame.Player1 ? "سفید برد" : "سیاه برد";
    } else {
        _result = chessGame.WinPlayer == MyId() ? "بردی!" : "باختی";
        _client.PlaySound(chessGame.WinPlayer == MyId() ? "win" : "lose");
    }
    // A win is a mate or a flag that fell: the loser's clock stands at zero.
    const bool flagFell = chessGame.Player1Time <= 0 || chessGame.Player2Time <= 0;
    _resultReason = noWinner ? QString() : flagFell ? QString("وقت تمام شد") : QString("کیش و مات");
    if (!IsSpectator()) _client.EndGameAction(returnsAtOnce ? 0 : ResultSeconds);
}

// One touch either completes a move or changes the selection, and the order of the tries matters.
// With a piece selected, its legal destinations come first, then the house a castled king ends on;
// a touch that fits neither selects, deselects or warns. The legal moves come from chessGame, so
// they are those of the last state received.
void ChessTable::Touch(int band, int house) {
    if (!MyTurn() || _promoting || _sent || _reviewing) return;
    const std::vector<LegalMove> legal = LegalMoves(chessGame);
    if (SelectedPicee) {
        const auto [fromBand, fromHouse] = *SelectedPicee;
        std::vector<LegalMove> chosen;
        for (const LegalMove& move : legal) {
            if (move.FromBand == fromBand && move.FromHouse == fromHouse && move.NewBand == band &&
                move.NewHouse == house)
                chosen.push_back(move);
        }
        // A castling is a touch on the rook's house with the king selected, which goes before selecting the rook, or
        // on the house that the king ends on, where he has no plain move.
        if (chosen.empty() && house != fromHouse) {
            // The move itself names the rook's house: White's king on house 5 ends on house 7,
            // while NewHouse is 8. A touch on the king's own house is kept out above, so that it
            // still deselects him.
            for (const LegalMove& move : legal) {
                if (move.IsCastling() && move.FromBand == fromBand && move.FromHouse == fromHouse &&
                    move.NewBand == band && move.CastledKingHouse() == house)
                    chosen.push_back(move);
            }
        }
        const auto castling = std::ranges::find_if(chosen, &LegalMove::IsCastling);
        if (castling != chosen.end()) return SendToServer(*castling);
        if (!chosen.empty()) {
            // Promotions to one house differ only in their Upgrade, so the first one stands for
            // them all; SetUpgrade replaces its letter with the player's choice.
            if (chosen.front().Upgrade.empty()) return SendToServer(chosen.front());
            _pendingPromotion = chosen.front();
            _promoting = true;
            SelectedPicee.reset();
            Redraw();
            return;
        }
    }
    const auto& own = MyColor() == Side::Black ? chessGame.BlackPiece : chessGame.WhitePiece;
    const bool ownPiece = PieceAt(own, band, house) != nullptr;
    // With nothing selected the comparison is unequal, so a first touch selects. Another of his
    // own pieces takes the selection over, a second touch on the same piece drops it, and only a
    // house that the piece cannot reach warns.
    if (ownPiece && SelectedPicee != std::pair(band, house)) {
        SelectedPicee = {band, house};
    } else {
        if (SelectedPicee && !ownPiece) Warn();
        SelectedPicee.reset();
    }
    Redraw();
}

void ChessTable::Warn() {
    _client.PlaySound("error");
    const auto& own = MyColor() == Side::Black ? chessGame.BlackPiece : chessGame.WhitePiece;
    const auto king = std::ranges::find(own, Text(KingName), &Piece::Name);
    if (king == own.end()) return;
    _kingColumn = king->House - 1;
    _kingRow = king->Band - 1;
    // The count differs after each refusal, even when the king's square is the same as last time.
    // The square is set before the signal, so the view reads the two together.
    ++_warnings;
    emit warned();
}

void ChessTable::SetUpgrade(const QString& letter) {
    // A new state drops the waiting move, so a choice that comes after it finds nothing to send.
    if (!_pendingPromotion) return;
    // A copy, because SendToServer takes its argument by reference and resets _pendingPromotion.
    LegalMove move = *_pendingPromotion;
    move.Upgrade = ToStd(letter);
    _promoting = false;
    SendToServer(move);
}

void ChessTable::SendToServer(const LegalMove& move) {
    if (IsSpectator() || !MyTurn()) return;
    _client.SendDataToServer(
        Net_ChessMove{{MyId(), chessGame.RoomID, move.MovePieceName, move.NewBand, move.NewHouse, move.Upgrade}});
    // Touch ignores the board from here until ReciveFromServer clears this, so one turn cannot
    // send two moves. The Redraw below leaves the piece on its old house.
    _sent = true;
    _pendingPromotion.reset();
    SelectedPicee.reset();
    Redraw();
}

QString ChessTable::ClockText(float seconds) const {
    // The local count can pass zero before the server ends the game, and then shows 0:00. Parts of
    // a second are cut off: 125.9 gives "2:05". The upper bound shows as 333:20.
    const int whole = std::clamp(int(seconds), 0, 20000);
    return QString("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QChar('0'));
}

// Counts from the times in the last state and not from the last display, so it may be called at
// any pace without drifting. Only the clock of the player to move runs, in whole seconds: 300
// seconds in the state and 2.7 gone show 4:58.
void ChessTable::Tick() {
    float white = chessGame.Player1Time, black = chessGame.Player2Time;
    if (Running()) {
        const float elapsed =
            float(std::chrono::duration_cast<std::chrono::seconds>(_client.GetClock().Now() - _receivedAt).count());
        (chessGame.Nobat == chessGame.Player1 ? white : black) -= elapsed;
    }
    const bool nearWhite = MyColor() != Side::Black;
    _nearClock = ClockText(nearWhite ? white : black);
    _farClock = ClockText(nearWhite ? black : white);
    emit clocksChanged();
}

// Builds everything from the fields, so a caller sets them first. Hints and marks belong to the
// live state, and a review is drawn without them.
void ChessTable::Redraw() {
    board::SquareMarks marks;
    std::vector<board::Square> hints;
    if (SelectedPicee && !_reviewing) {
        const auto [fromBand, fromHouse] = *SelectedPicee;
        marks.Mark(SquareOf(fromBand, fromHouse), "selected");
        for (const LegalMove& move : LegalMoves(chessGame)) {
            if (move.FromBand != fromBand || move.FromHouse != fromHouse) continue;
            std::vector<board::Square> reached{SquareOf(move.NewBand, move.NewHouse)};
            // A castling is offered on both houses that Touch accepts: for White's short one the
            // rook's, column 7, and the king's end, column 6. The second is left out where the
            // king already stands there.
            if (move.IsCastling() && move.CastledKingHouse() != fromHouse)
                reached.push_back(SquareOf(move.NewBand, move.CastledKingHouse()));
            for (const board::Square& to : reached) {
                // Several moves can reach one house, such as the promotions of a pawn or a king's
                // plain step onto his castling house; it gets one hint.
                if (std::ranges::find(hints, to) == hints.end()) hints.push_back(to);
            }
        }
    }
    if (!_reviewing && !chessGame.AllMoves.empty() && !chessGame.MovedPieceName.empty()) {
        const MoveInfo& last = chessGame.AllMoves.back();
        // An entry with ID 0 has no one piece whose way could be marked.
        if (last.ID != 0) {
            if (chessGame.lsatBandMove >= 1)
                marks.Mark(SquareOf(chessGame.lsatBandMove, chessGame.lsatHouseMove), "last");
            if (last.Band >= 1 && last.Band <= 8 && last.House >= 1 && last.House <= 8)
                marks.Mark(SquareOf(last.Band, last.House), "last");
        }
    }
    if (chessGame.IsCheck && !_reviewing) {
        // The side in check is the one to move.
        const auto& defender = chessGame.Nobat == chessGame.Player1 ? chessGame.WhitePiece : chessGame.BlackPiece;
        const auto king = std::ranges::find(defender, Text(KingName), &Piece::Name);
        if (king != defender.end()) marks.Mark(SquareOf(king->Band, king->House), "check");
    }
    _marks = marks.Map();
    _board.SetTurned(Flipped());
    _board.SetHints(std::move(hints));
    if (_reviewing) {
        // Each step replays the game from the start up to and including _reviewIndex, so a step
        // back needs no undoing and chessGame stays untouched. At index 0 the first move is
        // already made.
        ChessGame position = _start;
        position.Nobat = position.Player1;
        position.End = false;
        for (int i = 0; i <= _reviewIndex && i < int(chessGame.AllMoves.size()); ++i) {
            // SentMove must see the position before this move, so it runs ahead of ApplyMove in
            // each round. An entry that does not fit ends the replay, and the position reached so
            // far is drawn.
            const std::optional<ChessMove> move = SentMove(position, chessGame.AllMoves[i]);
            if (!move || ApplyMove(position, *move) == Outcome::Refused) break;
            position.End = false;
        }
        return DrawPosition(position);
    }
    DrawPosition(chessGame);
}

// Gives the scene the complete list, where a taken piece is simply absent. The ID stays with a
// piece from house to house, which lets the scene glide it, while the picture follows the piece's
// present kind.
void ChessTable::DrawPosition(const ChessGame& position) {
    std::vector<board::Piece> pieces;
    for (const auto& [side, list] : {std::pair{'W', &position.WhitePiece}, std::pair{'B', &position.BlackPiece}}) {
        for (const Piece& piece : *list) {
            const PieceWays* kind = PatternOf(piece.Name);
            if (!kind) continue;
            pieces.push_back({PieceId(side, piece), side + kind->Name.Str(), SquareOf(piece.Band, piece.House)});
        }
    }
    _board.SetPieces(std::move(pieces));
    emit changed();
}

// A piece dragged onto a house is the two touches that a tap would take.
void ChessTable::Dropped(const std::string& pieceId, board::Square square) {
    const auto& pieces = pieceId[0] == 'W' ? chessGame.WhitePiece : chessGame.BlackPiece;
    const auto found = std::ranges::find(pieces, std::stoi(pieceId.substr(1)), &Piece::ID);
    if (found == pieces.end() || !MyTurn()) return;
    // A piece that is already selected is not touched again, since that would deselect it.
    if (SelectedPicee != std::pair(found->Band, found->House)) Touch(found->Band, found->House);
    // Nothing is selected if the first touch was refused, fell on the opponent's piece or itself
    // sent a move; the drop then does nothing more.
    if (SelectedPicee) Touch(square.Row + 1, square.Column + 1);
}

void ChessTable::OpenReview() {
    if (!CanReview()) return;
    _reviewing = true;
    // The end of the game waits for him to close it.
    HoldReturn(true);
    // Opens on the last move: after four moves the index is 3 and the label says (4). The step of
    // 0 draws it without a sound.
    _reviewIndex = int(chessGame.AllMoves.size()) - 1;
    SetPiece(0);
}

void ChessTable::SetPiece(int step) {
    // An empty list must stop here: the upper bound below would be -1, under the lower one, which
    // std::clamp does not allow.
    if (!_reviewing || chessGame.AllMoves.empty()) return;
    _reviewIndex = std::clamp(_reviewIndex + step, 0, int(chessGame.AllMoves.size()) - 1);
    const MoveInfo& move = chessGame.AllMoves[_reviewIndex];
    _reviewLabel = MoveLabel(move, _reviewIndex);
    _reviewLabelWhite = move.Color == White;
    if (step != 0) _client.PlaySound("tap");
    Redraw();
}

void ChessTable::CloseReview() {
    // Cleared before Redraw, which then shows the live position with its marks again. The return
    // that OpenReview held is let go last.
    _reviewing = false;
    Redraw();
    HoldReturn(false);
}

// Changes the look only in memory; SaveChessSetting writes it. An index outside the list is
// ignored, so _skin keeps naming a set that exists.
void ChessTable::ChangePiece(int index) {
    if (index < 0 || index >= int(PieceSets().size())) return;
    _skin.PieceIndex = index;
    emit changed();
}

void ChessTable::ChangeGroundWhite(const QString& name) {
    const auto found = std::ranges::find_if(PrimaryGrounds(), [&](const Ground& g) { return name == g.Name; });
    if (found == PrimaryGrounds().end()) return;
    _skin.WhiteBackground = found->Name;
    emit changed();
}

void ChessTable::ChangeGroundBlack(const QString& name) {
    const auto found = std::ranges::find_if(PrimaryGrounds(), [&](const Ground& g) { return name == g.Name; });
    if (found == PrimaryGrounds().end()) return;
    _skin.BlackBackground = found->Name;
    emit changed();
}

void ChessTable::SaveChessSetting() {
    SaveSkin(_client.Config.DataPath, _skin);
}

}  // namespace pelmix::chess
