// The Pasur table: the opponent above, the table's cards in the middle, the viewer's four slots below. It decides no
// rule; each view is drawn as it comes.
#pragma once

#include <QStringList>

#include "games/cards/pasur/records.h"
#include "games/kit/table/game_table.h"

namespace pelmix::pasur {

// One column of the score sheet, in reading order.
QString ScoreSheet(const ClientRoundData& round);

class PasurTable : public GameTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(PasurTable)
    QML_UNCREATABLE("The client makes the table")
    // Four names, empty where a slot has been played.
    Q_PROPERTY(QStringList hand READ Hand NOTIFY changed)
    Q_PROPERTY(int opponentCards MEMBER _opponentCards NOTIFY changed)
    // Rows of the table: a card name, and "!" before it while it is being taken.
    Q_PROPERTY(QStringList middle MEMBER _middle NOTIFY changed)
    // The card being played and from whom: 0 the viewer, 1 the opponent; empty when none.
    Q_PROPERTY(QString flying MEMBER _flying NOTIFY changed)
    Q_PROPERTY(int flyingFrom MEMBER _flyingFrom NOTIFY changed)
    Q_PROPERTY(bool taking MEMBER _taking NOTIFY changed)
    Q_PROPERTY(int takenBy MEMBER _takenBy NOTIFY changed)
    Q_PROPERTY(bool myTurn READ IsMyTurn NOTIFY changed)
    Q_PROPERTY(int turnPlace MEMBER _turnPlace NOTIFY changed)
    Q_PROPERTY(QString myId READ MyUserId NOTIFY changed)
    Q_PROPERTY(QString myName READ MyName NOTIFY changed)
    Q_PROPERTY(QString opponentId READ OpponentId NOTIFY changed)
    Q_PROPERTY(QString opponentName READ OpponentName NOTIFY changed)
    Q_PROPERTY(int myScore MEMBER _myScore NOTIFY changed)
    Q_PROPERTY(int opponentScore MEMBER _opponentScore NOTIFY changed)
    Q_PROPERTY(int mySours MEMBER _mySours NOTIFY changed)
    Q_PROPERTY(int opponentSours MEMBER _opponentSours NOTIFY changed)
    Q_PROPERTY(QString round READ Round NOTIFY changed)
    Q_PROPERTY(bool sheetShown MEMBER _sheetShown NOTIFY changed)
    Q_PROPERTY(QString mySheet MEMBER _mySheet NOTIFY changed)
    Q_PROPERTY(QString opponentSheet MEMBER _opponentSheet NOTIFY changed)

public:
    explicit PasurTable(ClientCode& client);

    QStringList Hand() const;
    bool IsMyTurn() const { return _myTurn && !IsSpectator(); }
    QString MyUserId() const { return ToQt(_seats[0]); }
    QString OpponentId() const { return ToQt(_seats[1]); }
    QString MyName() const { return ToQt(NameOf(_seats[0])); }
    QString OpponentName() const { return ToQt(NameOf(_seats[1])); }
    QString Round() const;

    Q_INVOKABLE void PlaySlot(int slot);

private:
    void Draw(const AnyRecord& gameData) override;
    void Reset() override;
    void OnServerAction(const ServerData& data);
    void ShowTable(const std::vector<Card>& cards);

    ServerData _last;
    std::array<std::string, 2> _seats;  // The viewer's side, then the other.
    std::string _turnUser;
    Slots _hand = Slots(4);
    int _opponentCards = 0;
    QStringList _middle;
    QString _flying;
    int _flyingFrom = 0;
    bool _taking = false;
    int _takenBy = 0;
    bool _myTurn = false;
    int _turnPlace = -1;
    int _myScore = 0, _opponentScore = 0, _mySours = 0, _opponentSours = 0;
    bool _sheetShown = false;
    QString _mySheet, _opponentSheet;
    int _showing = 0;  // Counts plays, so that a late step of an earlier one does nothing.
};

}  // namespace pelmix::pasur
