/*
 * Runs a trade at the table for both sides: the opener chooses a partner and composes an offer,
 * and the partner answers one. Server messages set the stage through Open, Compose and Answer, and
 * the viewer's presses send actions back through the calls handed in. What a press means depends
 * on the turn state, which is held by reference and shared with the code that owns it. The slots
 * hold the offer itself, and Redraw copies them into the row models.
 */
#include "games/board/monopoly/table/trade.h"

#include <QLocale>
#include <algorithm>

#include "games/board/monopoly/table/narrator.h"
#include "platform/ui/qt_text.h"

namespace pelmix::monopoly {
namespace {

using Action = ClientActionMonopoly;

// Reading past the end gives an empty text, or 0 in the overload below, so a short message is read
// as blanks and not out of bounds.
std::string At(const std::vector<Text>& strings, size_t i) {
    return i < strings.size() ? std::string(strings[i]) : std::string();
}

int At(const Array<int>& ints, size_t i) {
    return i < ints.size() ? ints[i] : 0;
}

}  // namespace

MonopolyTrade::MonopolyTrade(GameTable& table, BoardSquares& squares, LocalState& turnState, Calls calls)
    : TablePart(table),
      _squares(squares),
      _turnState(turnState),
      _calls(std::move(calls)),
      _partnerRows{{"button", &PartnerRow::Button}, {"partnerName", &PartnerRow::Name}, {"shown", &PartnerRow::Shown}},
      _giveSlots{{"slot", &TradeSlots::SlotRow::Slot},
                 {"slotSquare", &TradeSlots::SlotRow::Square},
                 {"slotName", &TradeSlots::SlotRow::Name},
                 {"slotPrice", &TradeSlots::SlotRow::Price},
                 {"slotColor", &TradeSlots::SlotRow::Color}},
      _receiveSlots{{"slot", &TradeSlots::SlotRow::Slot},
                    {"slotSquare", &TradeSlots::SlotRow::Square},
                    {"slotName", &TradeSlots::SlotRow::Name},
                    {"slotPrice", &TradeSlots::SlotRow::Price},
                    {"slotColor", &TradeSlots::SlotRow::Color}} {}

void MonopolyTrade::Reset() {
    _owner.clear();
    _theirs.clear();
    _candidates.clear();
    _trade.Show();
    Hide();
}

// For anyone but the opener only the owner is noted and the turn state cleared; the candidates
// stay untouched.
void MonopolyTrade::Open(const std::string& owner, bool mine, std::vector<Candidate> candidates) {
    _owner = owner;
    if (!mine) {
        _turnState = LocalState::None;
        return;
    }
    _candidates = std::move(candidates);
    _showPartners = true;
    _turnState = LocalState::ChoosingPartner;
}

void MonopolyTrade::Show(const QString& partnerName, bool offering) {
    _showTrade = true;
    _offering = offering;
    _tradeTitle = "تبادل با " + partnerName;
    _confirmText = offering ? "پیشنهاد" : "قبول";
    _trade.Show();
}

void MonopolyTrade::Compose(const QString& partnerName, bool offering, const Array<int>& ints) {
    _showPartners = false;
    Show(partnerName, offering);
    _trade.SetThisClientBalance(At(ints, 0));
    _trade.SetOtherClientBalance(At(ints, 1));
    _turnState = LocalState::Composing;
    // The first two numbers are balances and the rest the partner's squares: {1000, 850, 1, 5}
    // leaves {1, 5}. The min keeps the start inside a list shorter than two, which then gives no
    // squares.
    _theirs.assign(ints.begin() + std::min<size_t>(2, ints.size()), ints.end());
    for (int square = 0; square < BoardSize; ++square) {
        if (_squares.IsTile(square) && _squares.IsOurs(square)) _squares.Outline(square, Yellow);
    }
    for (int square : _theirs) {
        if (_squares.IsTile(square)) _squares.Outline(square, Cyan);
    }
}

void MonopolyTrade::Answer(const ServerActionDataMonopoly& data) {
    const std::optional<Offer> offer = ReadOffer(std::vector<int>(data.ints.begin(), data.ints.end()));
    // A list that cannot be read as an offer leaves the panel and the turn state as they were.
    if (!offer) return;
    // Has to come before the filling below, because it empties the slots and the coins.
    Show(ToQt(At(data.strings, 0)), false);
    // The offer is written from the opener's side, so what he receives is what the viewer gives.
    // Coins are capped by the balance, so the offered amount is set as the balance first;
    // otherwise an older balance could cut it down.
    _trade.SetThisClientBalance(offer->ReceiveCoins);
    _trade.OnGiveAwayValueChange(offer->ReceiveCoins);
    _trade.SetOtherClientBalance(offer->GiveCoins);
    _trade.OnReceiveValueChange(offer->GiveCoins);
    // The member pointer chooses the side, and a number that is not a tile is left out of the
    // slots.
    const auto slot = [&](int square, auto add) {
        if (_squares.IsTile(square))
            (_trade.*add)(square, _squares.NameOf(square), _squares.PriceOf(square), _squares.ColorOf(square));
    };
    for (int square : offer->GiveTiles) slot(square, &TradeSlots::AddReceivingTile);
    for (int square : offer->ReceiveTiles) slot(square, &TradeSlots::AddGiveTile);
    _turnState = LocalState::Answering;
}

void MonopolyTrade::Succeed(const ServerActionDataMonopoly& data) {
    const std::string opener = At(data.strings, 0);
    const std::string accepter = At(data.strings, 1);
    const int given = At(data.ints, 0);
    // The opener's given squares come first, then those he receives. With {1, 1, 5, 9}, 5 goes to
    // the accepter and 9 to the opener. The second bound stops at the end of the list if the
    // counts promise more squares than it holds.
    for (int k = 0; k < given + At(data.ints, 1) && 2 + k < int(data.ints.size()); ++k) {
        _squares.SetOwner(data.ints[2 + k], k < given ? accepter : opener);
    }
}

void MonopolyTrade::End() {
    Hide();
    _squares.ClearOutlines();
}

// Ownership alone picks the side, so the caller must keep out squares that belong to neither
// trader. Picking a square a second time takes it out again.
void MonopolyTrade::Pick(int square) {
    if (_squares.IsOurs(square)) {
        _trade.AddGiveTile(square, _squares.NameOf(square), _squares.PriceOf(square), _squares.ColorOf(square));
    } else {
        _trade.AddReceivingTile(square, _squares.NameOf(square), _squares.PriceOf(square), _squares.ColorOf(square));
    }
}

QString MonopolyTrade::GiveText() const {
    return QLocale().toCurrencyString(double(_trade.GiveAwayMoney()), "$", 0);
}

QString MonopolyTrade::ReceiveText() const {
    return QLocale().toCurrencyString(double(_trade.ReceiveMoney()), "$", 0);
}

void MonopolyTrade::Redraw() {
    std::vector<PartnerRow> partners;
    // The number of rows is fixed; buttons without a candidate are marked as not shown.
    for (int button = 0; button < MaxPlayers - 1; ++button) {
        const bool shown = button < int(_candidates.size());
        partners.push_back({.Button = button, .Name = shown ? _candidates[button].Name : "", .Shown = shown});
    }
    _partnerRows.Assign(std::move(partners));
    _giveSlots.Assign(std::vector(_trade.GiveRows().begin(), _trade.GiveRows().end()));
    _receiveSlots.Assign(std::vector(_trade.ReceiveRows().begin(), _trade.ReceiveRows().end()));
}

// ---- The viewer's choices

void MonopolyTrade::TradeSelectPlayer(int buttonIndex) {
    _calls.Pressed();
    if (IsSpectator() || buttonIndex < 0 || buttonIndex >= int(_candidates.size())) return;
    _showPartners = false;
    // Buttons count the candidates, while the server is told the seat.
    _calls.Send(Action::TradeGetPlayerProperties, _candidates[buttonIndex].Seat, {});
    _calls.Refresh();
}

void MonopolyTrade::TradeSendOffer() {
    _calls.Pressed();
    _showTrade = false;
    // One button serves both sides, and the turn state decides whether it sends the composed offer
    // or accepts the received one. In another state the panel just closes.
    if (!IsSpectator() && _turnState == LocalState::Composing)
        _calls.Send(Action::TradeSendOffer, 0, _trade.OfferInts());
    if (!IsSpectator() && _turnState == LocalState::Answering) _calls.Send(Action::TradeAccept, 0, {});
    _calls.Refresh();
}

void MonopolyTrade::TradeSkip() {
    _calls.Pressed();
    Hide();
    // The state is read after Hide, which therefore must not change it. The check keeps a skip
    // from being sent when no trade step is open.
    if (!IsSpectator() && (_turnState == LocalState::ChoosingPartner || _turnState == LocalState::Composing ||
                           _turnState == LocalState::Answering))
        _calls.Send(Action::Skip, 0, {});
    _calls.Refresh();
}

void MonopolyTrade::SetGiveAwayValue(double value) {
    // The slots round and cap the slider's value, so the refresh is needed to show the amount
    // really kept.
    _trade.OnGiveAwayValueChange(value);
    _calls.Refresh();
}

void MonopolyTrade::SetReceivingValue(double value) {
    _trade.OnReceiveValueChange(value);
    _calls.Refresh();
}

}  // namespace pelmix::monopoly
