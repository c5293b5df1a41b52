// The code-breaker table: the viewer's twelve rows with their pins, the opponent's latest pins, the hidden code and
// a palette from which the player builds his guess of four colours on his turn.
#pragma once

#include <QStringList>
#include <QVariantList>

#include "games/kit/table/game_table.h"
#include "games/puzzle/codebreaker/rules.h"

namespace pelmix::codebreaker {

class fekrbekr_game_manager : public GameTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(CodeBreakerTable)
    QML_UNCREATABLE("The client makes the table")
    // Twelve rows, row 0 first: {shown, colors: four letters, pins: four pins}.
    Q_PROPERTY(QVariantList rows MEMBER _rows NOTIFY changed)
    Q_PROPERTY(int activeRow READ ActiveRow NOTIFY changed)
    // The letters chosen for the current row, "" where free.
    Q_PROPERTY(QStringList chosen READ Chosen NOTIFY changed)
    Q_PROPERTY(bool canSend READ CanSend NOTIFY changed)
    Q_PROPERTY(bool myTurn READ MyTurn NOTIFY changed)
    Q_PROPERTY(QStringList opponentPins MEMBER _opponentPins NOTIFY changed)
    // The code's letters once revealed, else "" for each.
    Q_PROPERTY(QStringList code READ CodeShown NOTIFY changed)
    Q_PROPERTY(QString nearId READ NearId NOTIFY changed)
    Q_PROPERTY(QString farId READ FarId NOTIFY changed)
    Q_PROPERTY(QString nearName READ NearName NOTIFY changed)
    Q_PROPERTY(QString farName READ FarName NOTIFY changed)
    Q_PROPERTY(bool nearToMove READ NearToMove NOTIFY changed)
    Q_PROPERTY(bool farToMove READ FarToMove NOTIFY changed)
    Q_PROPERTY(QString win_text MEMBER win_text NOTIFY changed)

public:
    explicit fekrbekr_game_manager(ClientCode& client);

    int ActiveRow() const { return game.active_house; }
    QStringList Chosen() const;
    bool CanSend() const;
    bool MyTurn() const;
    QStringList CodeShown() const;
    QString NearId() const { return ToQt(Near()); }
    QString FarId() const { return ToQt(OpponentOf(game, Near())); }
    QString NearName() const { return ToQt(NameOf(Near())); }
    QString FarName() const { return ToQt(NameOf(OpponentOf(game, Near()))); }
    bool NearToMove() const { return !game.game_ended && !game.nobat.empty() && game.nobat == Near(); }
    bool FarToMove() const { return !game.game_ended && !game.nobat.empty() && game.nobat != Near(); }

    // A palette ball: its letter goes to the first free slot, unless the row holds it already.
    Q_INVOKABLE void TapBall(const QString& letter);
    // A slot of the current row gives its colour back.
    Q_INVOKABLE void TapSlot(int slot);
    Q_INVOKABLE void SendGuess();

    const fekrbekr_Game& State() const { return game; }

private:
    void Draw(const AnyRecord& gameData) override;
    void Reset() override;
    void Take_from_server(const fekrbekr_Game& state);
    void TakeTurnLeft(const fekrbekr_TurnLeft& turn);
    void update_houses();
    void ShowOpponentPins();
    void end();
    std::string Near() const;

    fekrbekr_Game game;
    std::vector<house> houses_info;
    Code my_select_balls = Code(CodeLength);
    bool _sent = false;
    bool _endHeard = false;
    QVariantList _rows;
    QStringList _opponentPins;
    QString win_text;
};

}  // namespace pelmix::codebreaker
