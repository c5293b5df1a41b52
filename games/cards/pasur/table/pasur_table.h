// The Pasur table: the opponent above, the table's cards in the middle, the viewer's four slots below. It decides no
// rule; each view is drawn as it comes.
#pragma once

#include <QStringList>

#include "games/cards/pasur/records.h"
#include "games/cards/pasur/rules.h"
#include "games/kit/table/card_motion.h"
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
    // During a deal, how many of each side's cards have arrived.
    Q_PROPERTY(int handArrived MEMBER _handArrived NOTIFY changed)
    Q_PROPERTY(int rivalArrived MEMBER _rivalArrived NOTIFY changed)
    // Rows of the table: a card name, and "!" before it while it is being taken.
    Q_PROPERTY(QStringList middle MEMBER _middle NOTIFY changed)
    // The table's first cards that lie in their places; the others are still on their way there.
    Q_PROPERTY(int middleShown MEMBER _middleShown NOTIFY changed)
    // Cards dealt, played and taken, on their way between "deck", "hand:me", "hand:rival", "played" and "middle:N".
    // Those of a capture ("taking:…") are green while `taking`.
    Q_PROPERTY(pelmix::CardMotion* motion READ Motion CONSTANT)
    Q_PROPERTY(bool taking MEMBER _taking NOTIFY changed)
    // The deck stands at the table's edge while it deals.
    Q_PROPERTY(bool dealing READ IsDealing NOTIFY changed)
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
    // The round's score sheet: it fades in as it is shown, stands its first second, and then a tap anywhere fades it
    // out and hides it a second later.
    Q_PROPERTY(bool sheetShown MEMBER _sheetShown NOTIFY changed)
    // Each showing of the sheet, and each tap that fades it out, counts one: the view plays its fade on each.
    Q_PROPERTY(int sheetShowings MEMBER _sheetShowings NOTIFY changed)
    Q_PROPERTY(int sheetFadeOuts MEMBER _sheetFadeOuts NOTIFY changed)
    Q_PROPERTY(double sheetFadeInSeconds READ SheetFadeInSeconds CONSTANT)
    Q_PROPERTY(double sheetFadeOutSeconds READ SheetFadeOutSeconds CONSTANT)
    Q_PROPERTY(QString mySheet MEMBER _mySheet NOTIFY changed)
    Q_PROPERTY(QString opponentSheet MEMBER _opponentSheet NOTIFY changed)
    Q_PROPERTY(QString result MEMBER _result NOTIFY changed)

public:
    explicit PasurTable(ClientCode& client);

    QStringList Hand() const;
    CardMotion* Motion() { return &_motion; }
    bool IsDealing() const { return _deals > 0; }
    bool IsMyTurn() const { return _myTurn && !IsSpectator(); }
    QString MyUserId() const { return ToQt(_seats[0]); }
    QString OpponentId() const { return ToQt(_seats[1]); }
    QString MyName() const { return ToQt(NameOf(_seats[0])); }
    // The last sheet's line: who won, and the totals with the viewer's (or the first seat's) first.
    QString GameResult(const ClientRoundData& mine, const ClientRoundData& other) const;
    QString OpponentName() const { return ToQt(NameOf(_seats[1])); }
    QString Round() const;

    Q_INVOKABLE void PlaySlot(int slot);
    // A press anywhere on the score sheet: nothing in its first second, else it fades out and goes.
    Q_INVOKABLE void TapSheet();
    // How long a sheet stands before a tap closes it, and how long it takes to go.
    static constexpr Duration SheetGuard = std::chrono::seconds(1);
    static constexpr double SheetFadeIn = 0.3, SheetFadeOut = 1;
    static double SheetFadeInSeconds() { return SheetFadeIn; }
    static double SheetFadeOutSeconds() { return SheetFadeOut; }

private:
    void Draw(const AnyRecord& gameData) override;
    void Reset() override;
    void OnServerAction(const ServerData& data);
    void ShowTable(const std::vector<Card>& cards);
    // Where the cards of the viewer's side, or the other's, come from and go to.
    std::string SideSpot(const std::string& userId) const;
    void Deal();
    void DealMiddle();
    // The deck shows for `seconds`, however the deals overlap.
    void ShowDeck(double seconds);
    void PlayToTable(const PlayedCardData& played);
    void Capture(const PlayedCardData& played);
    // The table's cards leave for `to`, each from its place.
    void TakeAway(const QStringList& cards, const std::vector<std::string>& which, const std::string& to);

    ServerData _last;
    std::array<std::string, 2> _seats;  // The viewer's side, then the other.
    std::string _turnUser;
    Slots _hand = Slots(4);
    int _opponentCards = 0;
    QStringList _middle;
    int _middleShown = 0;
    CardMotion _motion;
    int _flights = 0;
    int _deals = 0;
    int _handArrived = 4;
    int _rivalArrived = 4;
    bool _taking = false;
    bool _myTurn = false;
    int _turnPlace = -1;
    // The totals of the rounds scored, with what each side has taken in this round so far.
    int _myScore = 0, _opponentScore = 0, _mySours = 0, _opponentSours = 0;
    std::array<Cards, 2> _taken;
    bool _sheetShown = false;
    // The round has been scored, and its surs are in the totals, until the next deal, whether its sheet stands or not.
    bool _scored = false;
    Duration _sheetSince{};
    int _sheetShowings = 0, _sheetFadeOuts = 0;
    QString _mySheet, _opponentSheet, _result;
    int _showing = 0;  // Counts plays, so that a late step of an earlier one does nothing.
};

}  // namespace pelmix::pasur
