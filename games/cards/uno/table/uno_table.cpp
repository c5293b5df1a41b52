/*
 * Turns each server view into what the table shows: Draw() keeps the view in _last, lets Move()
 * set the cards flying, then brings the turn, the colour choice, the sounds and the seats up to
 * date. A played card waits in _flyingKey and _flyingCard until Land() makes it the top of the
 * pile. PlayCard() starts that flight before the server answers and keeps the name in _pending, by
 * which Move() knows the confirming view and Hand() leaves the card out. A Resync view takes such
 * a card back through CallOffFlight().
 */
#include "games/cards/uno/table/uno_table.h"

#include "client/core/client_code.h"
#include "games/cards/uno/rules.h"

namespace pelmix::uno {
namespace {

constexpr float EndMessageSeconds = 3;
// The table stays up a while after the message, before the room comes back.
constexpr float EndReturnSeconds = 10;
// Indexed by the value of CardColor, and SelectColor() casts the index back, so the order must
// match the enumerators. Move() and Draw() check against None before they index.
constexpr const char* ColorWords[] = {"red", "green", "blue", "yellow"};

// The left-to-right mark: as the first strong character it sets the line's direction, even when a
// Persian name follows.
constexpr char LeftToRight[] = "\u200E";

// Wraps the text in a left-to-right isolate (U+2066) and its closing mark (U+2069), so that its
// letters cannot reorder the words around it.
std::string Isolated(const std::string& text) {
    return "\u2066" + text + "\u2069";
}

// The deal goes round the table card by card and is done by the first turn; a drawn card follows the one before.
constexpr double DealSeconds = 1.2;
constexpr double DrawStep = 0.1;
// The length of the flight and PlayLands are the same moment, 0.35 s and 350 ms. Change them
// together, or the pile changes before or after the card arrives.
constexpr double PlaySeconds = 0.35;
constexpr Duration PlayLands = 350ms;

}  // namespace

UnoTable::UnoTable(ClientCode& client)
    : GameTable(client, "unoTable", ViewUrl("Pelmix.Uno", "Table")),
      _seats{{"place", &SeatRow::Place},
             {"playerId", &SeatRow::UserId},
             {"playerName", &SeatRow::Name},
             {"cards", &SeatRow::Cards}},
      _motion(client.Frames()),
      _landing(client.GetClock(), client.GetExecutor()) {}

// With 2 in the view and a wild draw four just played this gives 2 + 4 = 6. A sum below 2 is
// reported as no penalty.
int UnoTable::Penalty() const {
    // A draw card just played counts before its effect reaches the view.
    int penalty = _last.Penalty;
    if (_last.ServerAction == ServerAction::CardPlayed) {
        const Card top = StringToCard(_last.LastPlayedCard);
        penalty += top.cardNumber == WildDrawFour ? 4 : top.cardNumber == DrawTwo ? 2 : 0;
    }
    return penalty >= 2 ? penalty : 0;
}

// A spectator has no hand on the table, so even his own id gives a seat.
std::string UnoTable::SpotOf(const std::string& userId) const {
    return userId == MyId() && !IsSpectator() ? "hand:me" : "seat:" + userId;
}

void UnoTable::Move(const ServerActionData& view, const ServerActionData& before) {
    switch (view.ServerAction) {
        case ServerAction::SetInHandCards: {
            std::vector<std::string> to;
            if (!IsSpectator()) to.push_back("hand:me");
            for (const OtherClientData& other : view.OtherClients.value_or(std::vector<OtherClientData>())) {
                if (!other.ClientId.empty()) to.push_back(SpotOf(other.ClientId));
            }
            // Four hands of seven make 28 cards, which leaves about 0.043 s between them. The
            // max() keeps an empty table from dividing by zero.
            const int count = HandSize * static_cast<int>(to.size());
            _motion.Deal("deck", to, count, {.Step = DealSeconds / std::max(1, count)});
            break;
        }
        case ServerAction::ColorChanged:
            // The named colour goes from whoever named it to the pile.
            if (view.SelectedColor < CardColor::None && !view.CardPlayer.empty()) {
                _motion.Fly("colour:" + std::to_string(++_plays),
                            {.Card = ColorWords[static_cast<int>(view.SelectedColor)],
                             .From = SpotOf(view.CardPlayer),
                             .To = "named",
                             .Seconds = PlaySeconds,
                             .Vanishes = true});
            }
            break;
        case ServerAction::AddPenaltyCards:
            if (!view.PenaltyReceiver.empty() && view.PenaltyCardsCount > 0)
                _motion.Deal("deck", {SpotOf(view.PenaltyReceiver)}, view.PenaltyCardsCount, {.Step = DrawStep});
            break;
        case ServerAction::CardPlayed:
            // His own card confirmed: the flight goes on, but _pending has to go with this view,
            // or Hand() would keep hiding a second card of the same name.
            if (view.CardPlayer == MyId() && !_pending.empty() && view.LastPlayedCard == _pending) {
                _pending.clear();  // Already on its way from his hand.
                break;
            }
            // A view that repeats the card and player of the one before starts no second flight.
            if (view.LastPlayedCard != before.LastPlayedCard || view.CardPlayer != before.CardPlayer) {
                // A card still in the air is put down first, since its key and name are about to
                // be overwritten.
                Land();
                _flyingKey = "play:" + std::to_string(++_plays);
                _flyingCard = ToQt(view.LastPlayedCard);
                _motion.Fly(_flyingKey, {.Card = view.LastPlayedCard,
                                         .From = SpotOf(view.CardPlayer),
                                         .To = "pile",
                                         .Seconds = PlaySeconds});
                _landing.Start(PlayLands, [this] {
                    Land();
                    emit changed();
                });
                return;
            }
            break;
        default: break;
    }
    // While a card is in the air the pile keeps what lies there. Otherwise the view's card is
    // shown, which also puts the right top back after a refused card had already landed.
    if (!_landing.IsRunning()) _shownTop = ToQt(view.LastPlayedCard);
}

// Ends the flight without touching _shownTop. Refused in the air, the card has not changed the
// pile yet; refused after landing, Move() has already restored the server's top, because Draw()
// calls it first.
void UnoTable::CallOffFlight() {
    _landing.Stop();
    if (!_flyingKey.empty()) _motion.Remove(std::exchange(_flyingKey, ""));
    _flyingCard.clear();
    _pending.clear();
}

// Runs when the timer fires and before a new flight. With an empty _flyingKey the pile stays as it
// is.
void UnoTable::Land() {
    _landing.Stop();
    if (_flyingKey.empty()) return;
    _motion.Remove(std::exchange(_flyingKey, ""));
    _shownTop = std::exchange(_flyingCard, "");
}

QStringList UnoTable::Hand() const {
    QStringList names;
    if (IsSpectator() || !_last.InHandCards) return names;
    // One copy is hidden, not each card of that name: red_5, red_5, blue_1 with red_5 pending
    // shows red_5, blue_1.
    bool pendingLeft = !_pending.empty();
    for (const std::string& card : *_last.InHandCards) {
        if (pendingLeft && card == _pending) {
            pendingLeft = false;
            continue;
        }
        names.append(ToQt(card));
    }
    return names;
}

QStringList UnoTable::Playable() const {
    QStringList names;
    if (IsMyTurn())
        for (const std::string& card : _playable) names.append(ToQt(card));
    return names;
}

void UnoTable::PlayCard(const QString& card) {
    if (!IsMyTurn() || _choosingColor) return;
    // A card that is not in the server's last list is turned down here with a notice and nothing
    // is sent. Under a penalty the notice says that it takes a penalty card, otherwise that
    // neither colour nor figure matches.
    if (std::ranges::find(_playable, ToStd(card)) == _playable.end()) {
        return ShowNotice(_last.Penalty > 0 ? "روی جریمه فقط کارت جریمه می‌نشیند"
                                            : "رنگ یا نقش این کارت با کارت وسط یکی نیست");
    }
    const Card read = StringToCard(ToStd(card));
    // The colour choice opens without waiting for the server; Draw() closes it again if a Resync
    // shows that no wild lies on the pile.
    if (read.IsWild()) _choosingColor = true;
    // Blocks a second card until the server answers. A refusal brings a Resync, and Draw() then
    // gives him the turn back if it is still his.
    _myTurn = false;
    Send({.ClientAction = ClientAction::PlayCard, .PlayedCard = ToStd(card)});
    // It goes to the pile at once; the server's answer confirms it or sends it back.
    Land();
    _pending = ToStd(card);
    _flyingKey = "play:" + std::to_string(++_plays);
    _flyingCard = card;
    _motion.Fly(_flyingKey, {.Card = _pending, .From = "hand:me", .To = "pile", .Seconds = PlaySeconds});
    _landing.Start(PlayLands, [this] {
        Land();
        emit changed();
    });
    emit changed();
}

void UnoTable::SelectColor(const QString& color) {
    if (!IsChoosingColor()) return;
    for (int i = 0; i < 4; ++i) {
        if (color == ColorWords[i]) {
            _choosingColor = false;
            Send({.ClientAction = ClientAction::SelectColor, .SelectedColor = static_cast<CardColor>(i)});
            return emit changed();
        }
    }
}

void UnoTable::Send(ClientActionData action) {
    action.RoomId = RoomId();
    action.ClientId = MyId();
    _client.SendDataToServer(Net_UnoPlay{action});
}

void UnoTable::Draw(const AnyRecord& gameData) {
    const auto* view = gameData.As<ServerActionData>();
    if (!view) return;
    // The deal is a game's first state: an earlier game's table goes.
    if (view->ServerAction == ServerAction::SetInHandCards) Reset();
    const ServerActionData before = std::exchange(_last, *view);
    // The news that somebody left does not move the turn mark: TurnId() reads _turn in that state,
    // taken here from the view before.
    if (view->ServerAction == ServerAction::DisposePlayer)
        _turn = before.Turn;
    else
        _turn = view->Turn;
    Move(*view, before);
    // The first view only learns the direction; a turn of it later is heard.
    if (std::exchange(_directionKnown, true) && view->IsRightCycle != before.IsRightCycle) _client.PlaySound("pop");

    // Must come after Move(), which has settled the pile for a card that had landed.
    if (view->ServerAction == ServerAction::Resync && !_pending.empty()) CallOffFlight();
    if (view->ServerAction == ServerAction::SetTurn) _pending.clear();
    // His turn opens with SetTurn, or again when a refused card or a drawn one leaves him something to play.
    const bool mine = view->Turn == MyId() && !IsSpectator();
    if (view->PlayableCards && mine) _playable = *view->PlayableCards;
    switch (view->ServerAction) {
        case ServerAction::SetTurn: _myTurn = mine; break;
        case ServerAction::Resync: _myTurn = mine; break;
        case ServerAction::AddPenaltyCards:
            // Cards drawn in his own turn come with a list of what he may play and keep the turn
            // open. A penalty without that list leaves _myTurn alone.
            if (view->PenaltyReceiver == MyId() && view->PlayableCards) _myTurn = mine;
            break;
        case ServerAction::CardPlayed:
            if (view->CardPlayer == MyId()) _myTurn = false;
            break;
        case ServerAction::GameEnded: _myTurn = false; break;
        default: break;
    }

    switch (view->ServerAction) {
        case ServerAction::SetTurn:
            StartTurnClock(TurnTime, _myTurn);
            if (IsMyTurn()) _client.PlaySound("turn");
            break;
        case ServerAction::CardPlayed:
            _namedColor.clear();
            _client.PlaySound("card");
            if (view->CardPlayer == MyId() && StringToCard(view->LastPlayedCard).IsWild()) _choosingColor = true;
            break;
        case ServerAction::ColorChanged:
            _namedColor =
                view->SelectedColor < CardColor::None ? ColorWords[static_cast<int>(view->SelectedColor)] : "";
            // Closes the choice also for a colour that did not come through SelectColor().
            if (view->CardPlayer == MyId()) _choosingColor = false;
            break;
        case ServerAction::AddPenaltyCards: _client.PlaySound("deal"); break;
        case ServerAction::Resync:
            // A refused wild leaves another card on top, say red_5, so there is no colour to name.
            if (!StringToCard(view->LastPlayedCard).IsWild()) _choosingColor = false;
            break;
        case ServerAction::GameEnded: {
            const bool won = view->Winner == MyId() && !IsSpectator();
            const std::string winner = NameOf(view->Winner);
            // The message is English: it reads left to right, with a Persian name kept whole inside it.
            AnnounceEnd(
                won,
                won ? "I Won the game" : LeftToRight + Isolated(winner.empty() ? "Opponent" : winner) + " Won the game",
                EndMessageSeconds, EndReturnSeconds);
            _choosingColor = false;
            break;
        }
        default: break;
    }

    // Seats are matched by id: a spectator's copy lists everybody, a player's the others after him.
    std::vector<SeatRow> rows;
    for (const OtherClientData& other : view->OtherClients.value_or(std::vector<OtherClientData>())) {
        // The size is read before the row is added, so places run 0, 1, 2. A seat without an id
        // keeps its row, with no name.
        rows.push_back({.Place = static_cast<int>(rows.size()),
                        .UserId = other.ClientId,
                        .Name = other.ClientId.empty() ? "" : NameOf(other.ClientId),
                        .Cards = other.Cards});
    }
    _seats.Assign(std::move(rows));
}

void UnoTable::Reset() {
    _last = {};
    _turn.clear();
    _namedColor.clear();
    // With _directionKnown cleared, the first view of the next game makes no direction sound.
    // _plays is not reset, so flight keys stay distinct from one game to the next.
    _choosingColor = _myTurn = _directionKnown = false;
    _playable.clear();
    _seats.Clear();
    _landing.Stop();
    _flyingKey.clear();
    _flyingCard.clear();
    _pending.clear();
    _motion.Clear();
    _shownTop.clear();
}

}  // namespace pelmix::uno
