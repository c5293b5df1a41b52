// The trade's part of the monopoly table: the choice of a partner, then the panel of what each side gives, which the
// offerer fills by picking squares on the board and the partner reads and answers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "games/board/monopoly/records.h"
#include "games/board/monopoly/table/board_squares.h"
#include "games/board/monopoly/table/trade_slots.h"
#include "games/kit/table/table_part.h"

namespace pelmix::monopoly {

// Which of the viewer's choices is open.
enum class LocalState {
    None = 0,
    Choosing = 1,
    Offered = 2,
    Selling = 3,
    FineOffered = 5,
    ChoosingPartner = 6,
    Composing = 7,
    Building = 8,
    Answering = 9,
};

class MonopolyTrade : public TablePart {
    Q_OBJECT
    QML_NAMED_ELEMENT(MonopolyTrade)
    QML_UNCREATABLE("The table makes its trade")
    Q_PROPERTY(pelmix::KeyedListModel* partners READ Partners CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* giveSlots READ GiveSlots CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* receiveSlots READ ReceiveSlots CONSTANT)
    Q_PROPERTY(bool showPartners MEMBER _showPartners NOTIFY changed)
    Q_PROPERTY(bool showTrade MEMBER _showTrade NOTIFY changed)
    Q_PROPERTY(bool offering MEMBER _offering NOTIFY changed)
    Q_PROPERTY(QString tradeTitle MEMBER _tradeTitle NOTIFY changed)
    Q_PROPERTY(QString confirmText MEMBER _confirmText NOTIFY changed)
    Q_PROPERTY(int giveMaximum READ GiveMaximum NOTIFY changed)
    Q_PROPERTY(int receiveMaximum READ ReceiveMaximum NOTIFY changed)
    Q_PROPERTY(int giveCoins READ GiveCoins NOTIFY changed)
    Q_PROPERTY(int receiveCoins READ ReceiveCoins NOTIFY changed)
    Q_PROPERTY(QString giveText READ GiveText NOTIFY changed)
    Q_PROPERTY(QString receiveText READ ReceiveText NOTIFY changed)

public:
    // What the trade asks of its table: to send a choice, to sound a press and to draw it again.
    struct Calls {
        std::function<void(ClientActionMonopoly, int, std::vector<int>)> Send;
        std::function<void()> Pressed;
        std::function<void()> Refresh;
    };
    // A seat that may be chosen as a partner.
    struct Candidate {
        int Seat = 0;
        QString Name;
    };

    MonopolyTrade(GameTable& table, BoardSquares& squares, LocalState& turnState, Calls calls);

    KeyedListModel* Partners() { return &_partnerRows; }
    KeyedListModel* GiveSlots() { return &_giveSlots; }
    KeyedListModel* ReceiveSlots() { return &_receiveSlots; }
    int GiveMaximum() const { return _trade.GiveMaximum(); }
    int ReceiveMaximum() const { return _trade.ReceiveMaximum(); }
    int GiveCoins() const { return _trade.GiveAwayMoney(); }
    int ReceiveCoins() const { return _trade.ReceiveMoney(); }
    QString GiveText() const;
    QString ReceiveText() const;

    Q_INVOKABLE void TradeSelectPlayer(int buttonIndex);
    Q_INVOKABLE void TradeSendOffer();
    Q_INVOKABLE void TradeSkip();
    Q_INVOKABLE void SetGiveAwayValue(double value);
    Q_INVOKABLE void SetReceivingValue(double value);

    void Reset();
    // Both panels close.
    void Hide() { _showPartners = _showTrade = false; }
    // The trade's opener is forgotten: a turn starts, or the viewer now watches.
    void Forget() { _owner.clear(); }
    // A trade opens; its opener, if he is the viewer, chooses among the candidates.
    void Open(const std::string& owner, bool mine, std::vector<Candidate> candidates);
    // The partner's balance and squares for the viewer to compose his offer, or to read his own.
    void Compose(const QString& partnerName, bool offering, const Array<int>& ints);
    // Another's offer for the viewer to answer.
    void Answer(const ServerActionDataMonopoly& data);
    // The squares change hands.
    void Succeed(const ServerActionDataMonopoly& data);
    void End();
    // A tapped square of his own or of the partner's, while the viewer composes.
    void Pick(int square);
    // The partner's squares that may be asked for.
    const std::vector<int>& Theirs() const { return _theirs; }
    const std::string& Owner() const { return _owner; }
    void Redraw();

private:
    struct PartnerRow {
        int Button = 0;
        QString Name;
        bool Shown = false;
    };

    void Show(const QString& partnerName, bool offering);

    BoardSquares& _squares;
    LocalState& _turnState;
    Calls _calls;
    TradeSlots _trade;
    std::string _owner;
    std::vector<int> _theirs;
    std::vector<Candidate> _candidates;  // Behind each partner button.
    bool _showPartners = false;
    bool _showTrade = false;
    bool _offering = false;
    QString _tradeTitle;
    QString _confirmText;
    ListModel<PartnerRow> _partnerRows;
    ListModel<TradeSlots::SlotRow> _giveSlots;
    ListModel<TradeSlots::SlotRow> _receiveSlots;
};

}  // namespace pelmix::monopoly
