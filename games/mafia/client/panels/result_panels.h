// The panels that only tell something: a role's help, the roles that have left, a single winner and the game's end.
#pragma once

#include <bitset>

#include "client/core/client_screen.h"
#include "games/mafia/client/state/role_panels.h"
#include "platform/ui/list_model.h"

namespace pelmix::mafia {

// A declaration is enough here, since the class holds no more than a reference to it.
class TableState;

// Holds what the view displays and which panels are open. The plain values share one signal, so a
// single `changed` refreshes them all. The lists are constant properties because the model objects
// stay the same and only their rows are replaced.
class ResultPanels : public ClientScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(int shown READ Shown NOTIFY changed)
    Q_PROPERTY(int helpRoll READ HelpRoll NOTIFY changed)
    Q_PROPERTY(QString winText MEMBER _winText NOTIFY changed)
    Q_PROPERTY(int winRoll READ WinRoll NOTIFY changed)
    Q_PROPERTY(QString winnerLine MEMBER _winnerLine NOTIFY changed)
    Q_PROPERTY(int winnerRoll READ WinnerRoll NOTIFY changed)
    Q_PROPERTY(pelmix::KeyedListModel* killedCitizens READ KilledCitizens CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* killedOthers READ KilledOthers CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* citizens READ Citizens CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* others READ Others CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* winners READ Winners CONSTANT)

public:
    // Of those that are open, the view shows the last in this order.
    enum Panel { Nothing, KilledRolls, Win, EndGame, Help };
    Q_ENUM(Panel)

    explicit ResultPanels(TableState& table);

    void ShowRollAbilityPanel(Rolls roll);
    void ShowKilledRollPanel();
    void ResetKilledRollsPanel();
    void ShowWinUI(const std::string& text, Rolls winner);
    // Takes the players by value because it sorts them in place.
    void ShowAllPlayersAndRollsInEndGame(const std::string& winnerLine, std::vector<RollAndPlayerNameData> players);
    void Close(Panel panel);
    void CloseAll();
    // Tells whether a panel was there to close; `CloseAll` relies on the false at the end.
    Q_INVOKABLE bool CloseTopPanel();

    Panel Shown() const;
    // The roles are handed out as numbers because the properties are declared as int.
    int HelpRoll() const { return static_cast<int>(_helpRoll); }
    int WinRoll() const { return static_cast<int>(_winRoll); }
    // A role that stands for the winning side.
    int WinnerRoll() const { return static_cast<int>(_winnerRoll); }
    // The lists are members, so these pointers stay the same as long as the object lives, and it
    // keeps the ownership.
    KeyedListModel* KilledCitizens() { return &_killedCitizens; }
    KeyedListModel* KilledOthers() { return &_killedOthers; }
    KeyedListModel* Citizens() { return &_citizens; }
    KeyedListModel* Others() { return &_others; }
    KeyedListModel* Winners() { return &_winners; }

private:
    // The killed roles fill just the first three fields and leave the rest at their defaults; the
    // final standings fill all seven.
    struct Row {
        int Place = 0;  // among the rows of both lists
        std::string Label;
        Rolls Roll = Rolls::None;
        std::string UserId;
        int SeatNumber = 0;
        int Score = 0;
        bool Winner = false;
    };

    // Gives the five lists one type, so that the keys are tied to the fields of `Row` in a single
    // constructor.
    struct RowList : ListModel<Row> {
        RowList();
    };

    void Open(Panel panel);
    static void SplitBySide(const std::vector<Row>& rows, RowList& citizens, RowList& others);

    // Not owned; the table must outlive the panels.
    TableState& _table;
    // One bit for each panel, by its enum value: `Help` is 4, so there are five bits. `Help` must
    // stay last in the enum, or the bits of later panels would fall outside the set.
    std::bitset<Help + 1> _open;
    Rolls _helpRoll = Rolls::None;
    QString _winText;
    Rolls _winRoll = Rolls::None;
    QString _winnerLine;
    Rolls _winnerRoll = Rolls::None;
    RowList _killedCitizens;
    RowList _killedOthers;
    RowList _citizens;
    RowList _others;
    RowList _winners;
};

}  // namespace pelmix::mafia
