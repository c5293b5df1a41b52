// The dots-and-boxes table: the grid of the game's size, each line in its drawer's colour, each closed box in its
// closer's, the player panels with scores and mistakes, the turn bar and the scores at the end.
#pragma once

#include <map>
#include <optional>

#include "games/board/dots/rules.h"
#include "games/kit/table/game_table.h"
#include "platform/async/event.h"
#include "platform/ui/list_model.h"

namespace pelmix::dots {

// By a player's `color`: red, blue, grey, yellow, white; black for any other.
QString ColorShot(int color);

class DotsTable : public GameTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(DotsTable)
    QML_UNCREATABLE("The client makes the table")
    Q_PROPERTY(int squaresNum READ SquaresNum NOTIFY changed)
    Q_PROPERTY(pelmix::KeyedListModel* dots READ Dots CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* lines READ Lines CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* boxes READ Boxes CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* players READ Players CONSTANT)
    Q_PROPERTY(bool myTurn READ MyTurn NOTIFY changed)
    Q_PROPERTY(int turnTime READ TurnTime NOTIFY changed)
    // Counts the turns; each restarts the turn bar.
    Q_PROPERTY(int level READ Level NOTIFY changed)
    // "Scores:" and the ranks at the end, or "You Lost" for one who is out; empty while the game runs.
    Q_PROPERTY(QString winnerShowText MEMBER winnerShowText NOTIFY changed)
    // Under "You Lost", why: his turns ran out.
    Q_PROPERTY(QString outReason MEMBER _outReason NOTIFY changed)

public:
    explicit DotsTable(ClientCode& client);

    int SquaresNum() const { return dotGame.squaresNum; }
    KeyedListModel* Dots() { return &_dots; }
    KeyedListModel* Lines() { return &_lines; }
    KeyedListModel* Boxes() { return &_boxes; }
    KeyedListModel* Players() { return &_players; }
    bool MyTurn() const;
    int TurnTime() const { return dotGame.turnTime; }
    int Level() const { return _turns; }

    // The pointer reaches a dot, by a touch or in a drag: the first end of a line, then its neighbour.
    Q_INVOKABLE void CheckDrawLine(int dot);
    // The Q key: lets go of the first dot.
    Q_INVOKABLE void ClearSelection();

    const Net_DotGameMsg_Server& State() const { return dotGame; }

private:
    struct DotRow {
        int Dot = 0;
        int Row = 0;
        int Column = 0;
        bool Selected = false;
    };
    struct LineRow {
        QString Name;  // The two dot numbers run together.
        int From = 0;
        int To = 0;
        QString Color;
        bool Last = false;
        double Grown = 1;  // The share of its length drawn so far, from `From` towards `To`.
    };
    struct BoxRow {
        int Box = 0;
        int Row = 0;
        int Column = 0;
        QString Color;  // Of whoever closed it; empty while open.
    };
    struct PlayerRow {
        QString Id;
        QString Name;
        QString Color;
        int Score = 0;
        int Mistakes = 0;
        bool OnTurn = false;
        bool Greyed = false;  // Out of the game, or gone.
    };

    void Draw(const AnyRecord& gameData) override;
    void Reset() override;
    void ManageDotGame(const Net_DotGameMsg_Server& state);
    void Redraw();
    void ShowEnd();
    // Lines grow from their first dot; a box fills, and the last state's scores show, once its lines have grown.
    void GrowLines(double seconds);
    bool Growing() const;
    QString ColorOf(const std::string& userId) const;

    Net_DotGameMsg_Server dotGame;
    std::map<std::string, int> _colors;  // Remembered from the build, for lines of players who have left.
    std::vector<std::string> _starters;
    std::optional<int> dot_1;
    int myLevel = -1;
    int _turns = 0;
    bool _sent = false;
    bool _endPending = false;
    std::map<std::string, double> _grown;  // By line name; a line absent here has not been seen yet.
    std::optional<Subscription> _frame;
    QString winnerShowText;
    QString _outReason;
    ListModel<DotRow> _dots;
    ListModel<LineRow> _lines;
    ListModel<BoxRow> _boxes;
    ListModel<PlayerRow> _players;
};

}  // namespace pelmix::dots
