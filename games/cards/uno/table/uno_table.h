// The Uno table: the other players round the top, the pile in the middle, the viewer's hand below. It decides no
// rule; each view is drawn as it comes.
#pragma once

#include <QStringList>

#include "games/cards/uno/records.h"
#include "games/kit/table/card_motion.h"
#include "games/kit/table/game_table.h"
#include "platform/async/timer.h"
#include "platform/ui/list_model.h"

namespace pelmix::uno {

class UnoTable : public GameTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(UnoTable)
    QML_UNCREATABLE("The client makes the table")
    // The others in seat order after the viewer; for a spectator, everybody in seat order.
    Q_PROPERTY(pelmix::KeyedListModel* seats READ Seats CONSTANT)
    // All he holds, in his turn with the ones that he may play in `playable`.
    Q_PROPERTY(QStringList hand READ Hand NOTIFY changed)
    Q_PROPERTY(QStringList playable READ Playable NOTIFY changed)
    // The pile's top as it lies: a card on its way there shows once it has landed.
    Q_PROPERTY(QString topCard MEMBER _shownTop NOTIFY changed)
    // Cards dealt, drawn and played, on their way from the deck, a seat or the hand ("deck", "seat:ID", "hand:me",
    // "pile").
    Q_PROPERTY(pelmix::CardMotion* motion READ Motion CONSTANT)
    // "red", "green", "blue" or "yellow" once a wild has its colour; else empty.
    Q_PROPERTY(QString namedColor MEMBER _namedColor NOTIFY changed)
    Q_PROPERTY(bool myTurn READ IsMyTurn NOTIFY changed)
    Q_PROPERTY(QString turnId READ TurnId NOTIFY changed)
    Q_PROPERTY(int penalty READ Penalty NOTIFY changed)
    Q_PROPERTY(bool rightCycle READ RightCycle NOTIFY changed)
    Q_PROPERTY(bool choosingColor READ IsChoosingColor NOTIFY changed)
    Q_PROPERTY(QString myName READ MyName NOTIFY changed)
    Q_PROPERTY(int myCards READ MyCards NOTIFY changed)

public:
    explicit UnoTable(ClientCode& client);

    KeyedListModel* Seats() { return &_seats; }
    CardMotion* Motion() { return &_motion; }
    QStringList Hand() const;
    QStringList Playable() const;
    // From the turn's start until he plays: a card sent waits for the server's answer.
    bool IsMyTurn() const { return _myTurn && !IsSpectator(); }
    // Nobody's once the game is over.
    QString TurnId() const {
        if (_last.ServerAction == ServerAction::GameEnded) return {};
        return ToQt(_last.ServerAction == ServerAction::DisposePlayer ? _turn : _last.Turn);
    }
    int Penalty() const;
    bool RightCycle() const { return _last.IsRightCycle; }
    bool IsChoosingColor() const { return _choosingColor && !IsSpectator(); }
    QString MyName() const { return ToQt(NameOf(MyId())); }
    int MyCards() const { return _last.InHandCards ? static_cast<int>(_last.InHandCards->size()) : 0; }

    Q_INVOKABLE void PlayCard(const QString& card);
    Q_INVOKABLE void SelectColor(const QString& color);

private:
    struct SeatRow {
        int Place = 0;  // From 0, in the order of `seats`.
        std::string UserId;
        std::string Name;
        int Cards = 0;
    };

    void Draw(const AnyRecord& gameData) override;
    void Reset() override;
    void Send(ClientActionData action);
    // Deals, draws and plays set off; the pile shows a played card when it lands.
    void Move(const ServerActionData& view, const ServerActionData& before);
    void Land();
    // The flight to the pile is called off: the server refused the card.
    void CallOffFlight();
    std::string SpotOf(const std::string& userId) const;

    ListModel<SeatRow> _seats;
    ServerActionData _last;
    std::string _turn;
    QString _namedColor;
    bool _choosingColor = false;
    bool _myTurn = false;
    bool _directionKnown = false;
    // The cards that the server would take now, as its last word on them.
    Names _playable;
    CardMotion _motion;
    Timer _landing;
    QString _shownTop;
    QString _flyingCard;
    // The card he played, on its way to the pile before the server's answer; it has left his hand.
    std::string _pending;
    std::string _flyingKey;
    int _plays = 0;
};

}  // namespace pelmix::uno
