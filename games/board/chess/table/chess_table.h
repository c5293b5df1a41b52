// The chess table: draws each state, offers the selected piece's legal moves, sends the chosen one, counts the
// clocks down between states, and replays a finished game.
#pragma once

#include <QStringList>
#include <optional>

#include "games/board/chess/rules.h"
#include "games/board/chess/table/chess_skin.h"
#include "games/kit/board/scene/board_scene.h"
#include "games/kit/table/game_table.h"

namespace pelmix::chess {

class ChessTable : public GameTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(ChessTable)
    QML_UNCREATABLE("The client makes the table")
    Q_PROPERTY(pelmix::board::BoardScene* board READ Board CONSTANT)
    // "selected", "last" or "check" by square key.
    Q_PROPERTY(QVariantMap marks READ Marks NOTIFY changed)
    // A touch that the rules refuse: the own king's square (column and row as the board counts them) blinks.
    Q_PROPERTY(int warnings MEMBER _warnings NOTIFY warned)
    Q_PROPERTY(int kingColumn MEMBER _kingColumn NOTIFY warned)
    Q_PROPERTY(int kingRow MEMBER _kingRow NOTIFY warned)
    // Black's view: band 8 at the bottom.
    Q_PROPERTY(bool flipped READ Flipped NOTIFY changed)
    Q_PROPERTY(bool myTurn READ MyTurn NOTIFY changed)
    Q_PROPERTY(bool inCheck READ InCheck NOTIFY changed)
    Q_PROPERTY(bool promoting MEMBER _promoting NOTIFY changed)
    Q_PROPERTY(bool whiteBelow READ WhiteBelow NOTIFY changed)
    Q_PROPERTY(QString nearId READ NearId NOTIFY changed)
    Q_PROPERTY(QString farId READ FarId NOTIFY changed)
    Q_PROPERTY(QString nearName READ NearName NOTIFY changed)
    Q_PROPERTY(QString farName READ FarName NOTIFY changed)
    Q_PROPERTY(QString nearClock MEMBER _nearClock NOTIFY clocksChanged)
    Q_PROPERTY(QString farClock MEMBER _farClock NOTIFY clocksChanged)
    Q_PROPERTY(bool nearToMove READ NearToMove NOTIFY changed)
    Q_PROPERTY(bool running READ Running NOTIFY changed)
    // Pieces each side has taken, as kind letters.
    Q_PROPERTY(QStringList nearTaken READ NearTaken NOTIFY changed)
    Q_PROPERTY(QStringList farTaken READ FarTaken NOTIFY changed)
    Q_PROPERTY(QString result MEMBER _result NOTIFY changed)
    // How the game ended, under the result: mate or a fallen flag.
    Q_PROPERTY(QString resultReason MEMBER _resultReason NOTIFY changed)
    Q_PROPERTY(bool canReview READ CanReview NOTIFY changed)
    Q_PROPERTY(bool reviewing MEMBER _reviewing NOTIFY changed)
    Q_PROPERTY(QString reviewLabel MEMBER _reviewLabel NOTIFY changed)
    Q_PROPERTY(bool reviewLabelWhite MEMBER _reviewLabelWhite NOTIFY changed)
    Q_PROPERTY(int pieceSet READ PieceIndex NOTIFY changed)
    Q_PROPERTY(QString lightColor READ LightColor NOTIFY changed)
    Q_PROPERTY(QString darkColor READ DarkColor NOTIFY changed)
    Q_PROPERTY(QVariantList pieceSets READ PieceSetList CONSTANT)
    Q_PROPERTY(QVariantList grounds READ GroundList CONSTANT)

public:
    explicit ChessTable(ClientCode& client);

    board::BoardScene* Board() { return &_board; }
    QVariantMap Marks() const { return _marks; }
    bool Flipped() const { return MyColor() == Side::Black; }
    bool WhiteBelow() const { return !Flipped(); }
    bool MyTurn() const;
    bool InCheck() const { return chessGame.IsCheck; }
    QString NearId() const { return ToQt(Near()); }
    QString FarId() const { return ToQt(Far()); }
    QString NearName() const { return ToQt(NameOf(Near())); }
    QString FarName() const { return ToQt(NameOf(Far())); }
    bool NearToMove() const { return !chessGame.Nobat.empty() && chessGame.Nobat == Near(); }
    bool Running() const { return !chessGame.Nobat.empty() && !chessGame.End; }
    QStringList NearTaken() const;
    QStringList FarTaken() const;
    bool CanReview() const { return chessGame.End && !chessGame.AllMoves.empty() && !_result.isEmpty(); }
    int PieceIndex() const { return _skin.PieceIndex; }
    QString LightColor() const;
    QString DarkColor() const;
    QVariantList PieceSetList() const;
    QVariantList GroundList() const;

    // A touch on a house of the board, by band and house.
    void Touch(int band, int house);
    // The promotion panel's choice: "Q", "R", "B" or "N".
    Q_INVOKABLE void SetUpgrade(const QString& letter);
    // Redraws the clocks from the local time since the last state.
    Q_INVOKABLE void Tick();
    Q_INVOKABLE void OpenReview();
    Q_INVOKABLE void SetPiece(int step);
    Q_INVOKABLE void CloseReview();
    Q_INVOKABLE void ChangePiece(int index);
    Q_INVOKABLE void ChangeGroundWhite(const QString& name);
    Q_INVOKABLE void ChangeGroundBlack(const QString& name);
    Q_INVOKABLE void SaveChessSetting();

    const ChessGame& State() const { return chessGame; }

signals:
    void clocksChanged();
    void warned();

private:
    void Draw(const AnyRecord& gameData) override;
    void Reset() override;
    void ReciveFromServer(const ChessGame& game);
    void Redraw();
    void DrawPosition(const ChessGame& position);
    void Dropped(const std::string& pieceId, board::Square square);
    void SendToServer(const LegalMove& move);
    void ShowResult();
    void Warn();
    std::optional<Side> MyColor() const;
    std::string Near() const;
    std::string Far() const;
    QString ClockText(float seconds) const;

    ChessGame chessGame;
    ChessGame _start;  // The first state of the game, from which the review replays.
    std::optional<std::pair<int, int>> SelectedPicee;
    std::optional<LegalMove> _pendingPromotion;
    bool _promoting = false;
    bool _sent = false;  // A move is on its way: nothing more until the next state.
    Duration _receivedAt{};
    QString _nearClock, _farClock;
    QString _result;
    QString _resultReason;
    bool _reviewing = false;
    int _reviewIndex = 0;
    QString _reviewLabel;
    bool _reviewLabelWhite = true;
    ChessSave _skin;
    board::BoardScene _board;
    QVariantMap _marks;
    int _warnings = 0;
    int _kingColumn = 0, _kingRow = 0;
};

}  // namespace pelmix::chess
