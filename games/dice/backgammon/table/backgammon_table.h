// The backgammon table: the viewer always plays from his own side of the board, moving from the lower right round to
// the upper right, in his real colour. Shows the dice, which checkers may move and, for the chosen one, where each die
// takes it, glides every checker to its place in its stack, and sends the roll, the move and a surrender.
#pragma once

#include "games/dice/backgammon/rules.h"
#include "games/kit/board/cues.h"
#include "games/kit/board/scene/dice_roller.h"
#include "games/kit/board/scene/gliders.h"
#include "games/kit/table/game_table.h"
#include "platform/async/timer.h"
#include "platform/ui/list_model.h"

namespace pelmix::backgammon {

class BackgammonTable : public GameTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(BackgammonTable)
    QML_UNCREATABLE("The client makes the table")
    // The 24 points in the viewer's frame, then the bar (24) and the tray (25).
    Q_PROPERTY(pelmix::KeyedListModel* points READ Points CONSTANT)
    // The 30 checkers in board cells: 14 columns (12 points, the bar, the tray) by 12 rows.
    Q_PROPERTY(pelmix::board::Gliders* checkers READ CheckerSprites CONSTANT)
    Q_PROPERTY(pelmix::board::DiceRoller* dice READ Dice CONSTANT)
    Q_PROPERTY(int myTurnState MEMBER _myTurnState NOTIFY changed)  // 0 waiting, 1 may roll, 2 may move
    // The dice leave the viewer no move: the turn passes by itself.
    Q_PROPERTY(bool noMove MEMBER _noMove NOTIFY changed)
    Q_PROPERTY(QString nearId READ NearId NOTIFY changed)
    Q_PROPERTY(QString farId READ FarId NOTIFY changed)
    Q_PROPERTY(QString nearName READ NearName NOTIFY changed)
    Q_PROPERTY(QString farName READ FarName NOTIFY changed)
    Q_PROPERTY(bool nearWhite READ NearWhite NOTIFY changed)
    Q_PROPERTY(bool nearToMove READ NearToMove NOTIFY changed)
    Q_PROPERTY(int nearScore READ NearScore NOTIFY changed)
    Q_PROPERTY(int farScore READ FarScore NOTIFY changed)
    Q_PROPERTY(int goal READ Goal NOTIFY changed)
    Q_PROPERTY(bool surrenderLocked READ SurrenderLocked NOTIFY changed)
    // The surrender button's text: while it is locked, with the seconds until it opens.
    Q_PROPERTY(QString surrenderText READ SurrenderText NOTIFY changed)
    Q_PROPERTY(QString result MEMBER _result NOTIFY changed)

public:
    explicit BackgammonTable(ClientCode& client);

    KeyedListModel* Points() { return &_points; }
    board::Gliders* CheckerSprites() { return &_sprites; }
    board::DiceRoller* Dice() { return &_dice; }
    QString NearId() const { return ToQt(Near().id); }
    QString FarId() const { return ToQt(Far().id); }
    QString NearName() const { return ToQt(NameOf(Near().id)); }
    QString FarName() const { return ToQt(NameOf(Far().id)); }
    // The real colour; every viewer sees his own checkers light.
    bool NearWhite() const { return !_data.FakeColor; }
    bool NearToMove() const { return _result.isEmpty() && !_data.Turn.empty() && _data.Turn == Near().id; }
    int NearScore() const { return Near().score; }
    int FarScore() const { return Far().score; }
    int Goal() const { return _data.Goal; }
    bool SurrenderLocked() const;
    QString SurrenderText() const;

    // A tap on a point (0-23), the bar (-1) or the tray (24).
    Q_INVOKABLE void Touch(int place);
    Q_INVOKABLE void Roll();
    Q_INVOKABLE void Surrender();

private:
    struct PointRow {
        int Place = 0;  // 0-23, 24 the bar, 25 the tray.
        int Own = 0;
        int Other = 0;
        bool Movable = false;
        bool Selected = false;
        bool Offered = false;
        bool Hit = false;  // Offered, and takes a lone opposing checker.
    };
    // Where each checker is drawn: the stacks of the points, the bar and the tray, in the order of arrival.
    struct Stacks {
        std::array<std::vector<std::pair<int, int>>, 24> Points;  // (side, checker)
        std::array<std::vector<int>, 2> Bar;
        std::array<std::vector<int>, 2> Tray;
    };

    void Draw(const AnyRecord& gameData) override;
    void Reset() override;
    void Redraw();
    Turn MyTurn() const;
    void Send(ClientAction action, int checker = 0, int die = 0);
    const ClientData& Near() const;
    const ClientData& Far() const;
    // The die that takes the chosen checker to this place, if any.
    std::optional<int> DieTo(int place) const;
    // Moves the checkers that changed place between the stacks, then sends all 30 to their slots.
    void LayOut();
    std::string FaceOf(int side, int position) const;
    void AfterRoll(const ServerActionData& data);

    ServerActionData _data;
    std::optional<int> _selected;  // The place of the chosen checker.
    int _myTurnState = 0;
    bool _noMove = false;
    QString _result;
    ListModel<PointRow> _points;
    board::Gliders _sprites;
    board::DiceRoller _dice;
    board::Cues _cues;
    Stacks _stacks;
    std::array<std::array<int, Checkers>, 2> _drawn{};  // The place of each side's checkers as laid out.
    Duration _unlockAt{};
    Timer _unlock;
};

}  // namespace pelmix::backgammon
