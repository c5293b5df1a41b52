// The Atallo table: draws each state with its flips, marks the player's legal houses on his turn, sends his tap,
// and passes for him when he has no house.
#pragma once

#include "games/board/atallo/rules.h"
#include "games/kit/board/scene/board_scene.h"
#include "games/kit/table/game_table.h"

namespace pelmix::atallo {

class AtalloTable : public GameTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(AtalloTable)
    QML_UNCREATABLE("The client makes the table")
    Q_PROPERTY(pelmix::board::BoardScene* board READ Board CONSTANT)
    // "moved" on the house of the last disc laid.
    Q_PROPERTY(QVariantMap marks MEMBER _marks NOTIFY changed)
    Q_PROPERTY(bool myTurn READ MyTurn NOTIFY changed)
    Q_PROPERTY(QString nearId READ NearId NOTIFY changed)
    Q_PROPERTY(QString farId READ FarId NOTIFY changed)
    Q_PROPERTY(QString nearName READ NearName NOTIFY changed)
    Q_PROPERTY(QString farName READ FarName NOTIFY changed)
    // "B" for Player1 and for spectators, who follow him; "W" for Player2.
    Q_PROPERTY(QString myTeam READ My_Team NOTIFY changed)
    Q_PROPERTY(bool nearToMove READ NearToMove NOTIFY changed)
    Q_PROPERTY(int white_score READ WhiteScore NOTIFY changed)
    Q_PROPERTY(int black_score READ BlackScore NOTIFY changed)
    Q_PROPERTY(QString win_text MEMBER win_text NOTIFY changed)

public:
    explicit AtalloTable(ClientCode& client);

    board::BoardScene* Board() { return &_scene; }
    bool MyTurn() const;
    QString NearId() const { return ToQt(Near()); }
    QString FarId() const { return ToQt(Near() == game.Player1 ? game.Player2 : game.Player1); }
    QString NearName() const { return ToQt(NameOf(Near())); }
    QString FarName() const { return ToQt(NameOf(ToStd(FarId()))); }
    QString My_Team() const { return Near() == game.Player2 ? White : Black; }
    bool NearToMove() const { return !game.game_is_ended && game.Nobat == Near(); }
    int WhiteScore() const { return CountDiscs(_board, WhiteDisc); }
    int BlackScore() const { return CountDiscs(_board, BlackDisc); }

    void Tap(int bound, int index);

    const Net_AtalloComplate& State() const { return game; }

private:
    void Draw(const AnyRecord& gameData) override;
    void Reset() override;
    void Take_from_server(const Net_AtalloComplate& state);
    void Redraw();
    void Send(int bound, int index, MoveKind kind);
    std::string Near() const;

    Net_AtalloComplate game;
    Atallo_Game _board;  // The state as the rules see it.
    bool _sent = false;
    QString win_text;
    board::BoardScene _scene;
    QVariantMap _marks;
};

}  // namespace pelmix::atallo
