// The two-player Hokm table. It redraws from each view and keeps no rules: the server decides every move.
#pragma once

#include <set>

#include "games/cards/hokm2/rules.h"
#include "games/kit/table/card_motion.h"
#include "games/kit/table/game_table.h"
#include "games/kit/table/hand_card.h"
#include "platform/async/timer.h"

namespace pelmix::hokm2 {

// "h10" for the ten of "D"; empty for no card.
std::string FaceOf(const Card& card);

class Hokm2Table : public GameTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(Hokm2Table)
    QML_UNCREATABLE("The client makes the table")
    Q_PROPERTY(pelmix::KeyedListModel* hand READ Hand CONSTANT)
    // Dealt cards, the played ones and the trick that is swept to its taker's marker.
    Q_PROPERTY(pelmix::CardMotion* motion READ Motion CONSTANT)
    Q_PROPERTY(QString myId READ MyIdText NOTIFY changed)
    Q_PROPERTY(QString rivalId MEMBER _rivalId NOTIFY changed)
    Q_PROPERTY(QString myName MEMBER _myName NOTIFY changed)
    Q_PROPERTY(QString rivalName MEMBER _rivalName NOTIFY changed)
    Q_PROPERTY(int rivalCards MEMBER _rivalCards NOTIFY changed)
    Q_PROPERTY(int myTricks MEMBER _myTricks NOTIFY changed)
    Q_PROPERTY(int rivalTricks MEMBER _rivalTricks NOTIFY changed)
    Q_PROPERTY(int myPoints MEMBER _myPoints NOTIFY changed)
    Q_PROPERTY(int rivalPoints MEMBER _rivalPoints NOTIFY changed)
    Q_PROPERTY(int target MEMBER _target NOTIFY changed)
    Q_PROPERTY(QString hokm MEMBER _hokm NOTIFY changed)
    Q_PROPERTY(bool myTurn MEMBER _myTurn NOTIFY changed)
    Q_PROPERTY(bool rivalTurn MEMBER _rivalTurn NOTIFY changed)
    Q_PROPERTY(bool choosingTrump MEMBER _choosingTrump NOTIFY changed)
    Q_PROPERTY(bool noTrumps MEMBER _noTrumps NOTIFY changed)
    Q_PROPERTY(bool discarding MEMBER _discarding NOTIFY changed)
    Q_PROPERTY(bool drawing MEMBER _drawing NOTIFY changed)
    Q_PROPERTY(QString offered MEMBER _offered NOTIFY changed)
    Q_PROPERTY(QString hidden MEMBER _hidden NOTIFY changed)
    // The answer to the offer on show: 0 none yet, 1 kept, 2 refused.
    Q_PROPERTY(int choice MEMBER _choice NOTIFY changed)
    Q_PROPERTY(QString banner MEMBER _banner NOTIFY changed)
    Q_PROPERTY(QString waiting MEMBER _waiting NOTIFY changed)
    // A spectator's line: whose turn it is and the tricks of each, or the winner once the game is over.
    Q_PROPERTY(QString spectatorInfo MEMBER _spectatorInfo NOTIFY changed)

public:
    explicit Hokm2Table(ClientCode& client);

    KeyedListModel* Hand() { return &_hand; }
    CardMotion* Motion() { return &_motion; }
    QString MyIdText() const { return ToQt(_me); }

    Q_INVOKABLE void ChooseTrump(const QString& code);
    // A card of the hand was touched: played, or chosen for the discard.
    Q_INVOKABLE void PickCard(const QString& face);
    // Keeps the shown card, or takes the hidden one.
    Q_INVOKABLE void Decide(bool keep);

private:
    void Draw(const AnyRecord& gameData) override;
    void Reset() override;
    void DrawView(const Hokm2_Game& view);
    void DrawHand();
    void WriteSpectatorInfo(const Hokm2_Game& view);
    // Deals, flies the cards played since the last view, and sweeps a finished trick.
    void Move(const Hokm2_Game& view, Seat mine);
    void ShowTricks();
    void Send(MoveHokm2n move);

    Hokm2_Game _last;
    std::optional<Seat> _seat;
    std::string _me;
    HandModel _hand;
    Cards _chosen;
    CardMotion _motion;
    // The markers show a trick once its cards have reached them.
    Timer _tricksShown;
    int _sweptTricks = 0;
    std::set<std::string> _swept;
    int _myTricksNow = 0, _rivalTricksNow = 0;
    int _choice = 0;
    float _turnWhole = 0;

    QString _rivalId, _myName, _rivalName, _hokm, _offered, _hidden, _banner, _waiting, _spectatorInfo;
    int _rivalCards = 0, _myTricks = 0, _rivalTricks = 0, _myPoints = 0, _rivalPoints = 0, _target = 7;
    bool _myTurn = false, _rivalTurn = false, _choosingTrump = false, _noTrumps = false, _discarding = false,
         _drawing = false;
};

}  // namespace pelmix::hokm2
