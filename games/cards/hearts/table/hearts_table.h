// The Hearts table. It draws what the server tells it and keeps no rules beyond hints: the server judges every move.
#pragma once

#include <QStringList>

#include "games/cards/hearts/rules.h"
#include "games/kit/table/card_motion.h"
#include "games/kit/table/game_table.h"
#include "games/kit/table/hand_card.h"
#include "platform/async/timer.h"

namespace pelmix::hearts {

// The kit's picture of a card, as in "del14" for the ace of hearts.
std::string FaceOf(const Card& card);

class HeartsTable : public GameTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(HeartsTable)
    QML_UNCREATABLE("The client makes the table")
    // By place: the viewer, then right, top and left.
    Q_PROPERTY(pelmix::KeyedListModel* seats READ Seats CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* hand READ Hand CONSTANT)
    Q_PROPERTY(bool myTurn READ IsMyTurn NOTIFY changed)
    // The three cards just received stand raised until the first card is played.
    Q_PROPERTY(bool showingReceived READ ShowingReceived NOTIFY changed)
    // The place that took the last trick, where its cards go; -1 before any.
    Q_PROPERTY(int trickWinner MEMBER _trickWinner NOTIFY changed)
    // The others' cards dealt from the middle of the table to "seat1" … "seat3".
    Q_PROPERTY(pelmix::CardMotion* motion READ Motion CONSTANT)
    Q_PROPERTY(int turnPlace READ TurnPlace NOTIFY changed)
    Q_PROPERTY(bool heartsBroken MEMBER _heartsBroken NOTIFY changed)
    // For three seconds after hearts were broken.
    Q_PROPERTY(bool brokenNotice READ BrokenNotice NOTIFY changed)
    Q_PROPERTY(bool passing READ IsPassing NOTIFY changed)
    Q_PROPERTY(int passSelected READ PassSelected NOTIFY changed)
    Q_PROPERTY(QString passTarget READ PassTarget NOTIFY changed)
    Q_PROPERTY(int targetPoints MEMBER _targetPoints NOTIFY changed)
    Q_PROPERTY(bool leaderboardShown MEMBER _leaderboardShown NOTIFY changed)
    // Rows of "name|points|mine", best first.
    Q_PROPERTY(QStringList leaderboard MEMBER _leaderboard NOTIFY changed)
    Q_PROPERTY(QString winnerText MEMBER _winnerText NOTIFY changed)

public:
    explicit HeartsTable(ClientCode& client);

    KeyedListModel* Seats() { return &_seats; }
    KeyedListModel* Hand() { return &_handModel; }
    CardMotion* Motion() { return &_motion; }
    bool BrokenNotice() const { return _brokenNotice.IsRunning(); }
    bool ShowingReceived() const { return !_received.empty() && !IsSpectator(); }
    bool IsMyTurn() const { return _myTurn && !IsSpectator(); }
    int TurnPlace() const;
    bool IsPassing() const { return _passing && !IsSpectator(); }
    int PassSelected() const { return static_cast<int>(_selected.size()); }
    QString PassTarget() const;

    // While passing, a card is chosen or put back; in one's turn it is played.
    Q_INVOKABLE void PickCard(const QString& card);
    Q_INVOKABLE void SendPass();
    Q_INVOKABLE void CloseLeaderboard();

private:
    struct SeatRow {
        int Place = 0;
        std::string UserId;
        std::string Name;
        std::string Card;  // On the trick.
        int Points = 0;    // Taken in this round.
        int Cards = 0;
    };

    void Draw(const AnyRecord& gameData) override;
    void Reset() override;

    void Apply(const HeartsServerMessage& message);
    void Initialize(const HeartsServerMessage& message, const server_data::Initialize& data);
    void Send(HeartsClientAction action, std::string data);
    void ShowHand();
    // What the rules say of his next card, and why a card may not be played now (empty when it may).
    Game Hint() const;
    std::string WhyNot(const Card& card) const;
    void DrawSeats();
    int LocalOf(int seat) const;

    ListModel<SeatRow> _seats;
    HandModel _handModel;
    std::vector<ClientData> _clients;
    Cards _hand;
    Cards _selected;
    Cards _received;
    int _trickWinner = -1;
    CardMotion _motion;
    Timer _brokenNotice;
    std::array<Card, SeatCount> _played{};
    std::vector<int> _counts = std::vector<int>(SeatCount);
    int _myIndex = -1;
    int _track = -1;
    int _currentTurn = -1;
    std::optional<Suit> _leadingSuit;
    bool _heartsBroken = false;
    bool _firstTrick = false;
    bool _myTurn = false;
    bool _passing = false;
    bool _dealtAnew = false;
    PassDirection _direction = PassDirection::None;
    int _targetPoints = 0;
    bool _leaderboardShown = false;
    QStringList _leaderboard;
    QString _winnerText;
};

}  // namespace pelmix::hearts
