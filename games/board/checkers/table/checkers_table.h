// The checkers table: draws each state, shows which pieces may move and, for the chosen one, every legal
// destination with the pieces it would take, and sends the chosen move.
#pragma once

#include "games/board/checkers/rules.h"
#include "games/kit/board/scene/board_scene.h"
#include "games/kit/table/game_table.h"

namespace pelmix::checkers {

class CheckersTable : public GameTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(CheckersTable)
    QML_UNCREATABLE("The client makes the table")
    Q_PROPERTY(pelmix::board::BoardScene* board READ Board CONSTANT)
    // "movable", "selected", "damaged" (taken by the chosen move) or "last" by square key.
    Q_PROPERTY(QVariantMap marks MEMBER _marks NOTIFY changed)
    // White's view: the board turned, band 1 at the top.
    Q_PROPERTY(bool turned READ Turned NOTIFY changed)
    Q_PROPERTY(bool myTurn READ MyTurn NOTIFY changed)
    Q_PROPERTY(bool mustCapture READ MustCapture NOTIFY changed)
    Q_PROPERTY(QString nearId READ NearId NOTIFY changed)
    Q_PROPERTY(QString farId READ FarId NOTIFY changed)
    Q_PROPERTY(QString nearName READ NearName NOTIFY changed)
    Q_PROPERTY(QString farName READ FarName NOTIFY changed)
    Q_PROPERTY(bool nearWhite READ NearWhite NOTIFY changed)
    Q_PROPERTY(bool nearToMove READ NearToMove NOTIFY changed)
    // Pieces of each colour taken so far.
    Q_PROPERTY(int whiteDestroyed READ WhiteDestroyed NOTIFY changed)
    Q_PROPERTY(int blackDestroyeds READ BlackDestroyeds NOTIFY changed)
    Q_PROPERTY(QString result MEMBER _result NOTIFY changed)

public:
    explicit CheckersTable(ClientCode& client);

    board::BoardScene* Board() { return &_board; }
    bool Turned() const { return UserID() == game.Player1; }
    bool MyTurn() const { return !IsSpectator() && !game.EndGame && !_sent && game.Nobat == MyId(); }
    bool MustCapture() const { return MyTurn() && game.CanDamaged; }
    QString NearId() const { return ToQt(UserID()); }
    QString FarId() const { return ToQt(UserID() == game.Player1 ? game.Player2 : game.Player1); }
    QString NearName() const { return ToQt(NameOf(UserID())); }
    QString FarName() const { return ToQt(NameOf(FarId().toStdString())); }
    bool NearWhite() const { return UserID() == game.Player1; }
    bool NearToMove() const { return !game.EndGame && game.Nobat == UserID(); }
    int WhiteDestroyed() const;
    int BlackDestroyeds() const;

    // A touch on a square: one of the player's pieces chooses it, an offered square sends the move.
    void Touch(int band, int house);

    const CheckersGame& State() const { return game; }

private:
    void Draw(const AnyRecord& gameData) override;
    void Reset() override;
    void ProcessGameData(const CheckersGame& state);
    void Redraw();
    const CheckersPiece* PieceOf(const std::string& pieceId) const;
    void SendToServer(const CheckersMoveInfo& move);
    // The viewer: the local player, or for a spectator the black player.
    std::string UserID() const;

    CheckersGame game;
    std::optional<int> SelectedPieceID;
    std::vector<CheckersMoveInfo> ActiveWays;
    bool _sent = false;
    QString _result;
    board::BoardScene _board;
    QVariantMap _marks;
};

}  // namespace pelmix::checkers
