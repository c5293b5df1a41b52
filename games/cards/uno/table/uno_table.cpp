#include "games/cards/uno/table/uno_table.h"

#include "client/core/client_code.h"
#include "games/cards/uno/rules.h"

namespace pelmix::uno {
namespace {

constexpr Duration TurnTime = 10s;
constexpr float EndMessageSeconds = 3;
constexpr const char* ColorWords[] = {"red", "green", "blue", "yellow"};

constexpr char LeftToRight[] = "\u200E";

std::string Isolated(const std::string& text) {
    return "\u2066" + text + "\u2069";
}

// The deal goes round the table card by card and is done by the first turn; a drawn card follows the one before.
constexpr double DealSeconds = 1.2;
constexpr double DrawStep = 0.1;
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

int UnoTable::Penalty() const {
    // A draw card just played counts before its effect reaches the view.
    int penalty = _last.Penalty;
    if (_last.ServerAction == ServerAction::CardPlayed) {
        const Card top = StringToCard(_last.LastPlayedCard);
        penalty += top.cardNumber == WildDrawFour ? 4 : top.cardNumber == DrawTwo ? 2 : 0;
    }
    return penalty >= 2 ? penalty : 0;
}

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
            const int count = HandSize * static_cast<int>(to.size());
            _motion.Deal("deck", to, count, {.Step = DealSeconds / std::max(1, count)});
            break;
        }
        case ServerAction::AddPenaltyCards:
            if (!view.PenaltyReceiver.empty() && view.PenaltyCardsCount > 0)
                _motion.Deal("deck", {SpotOf(view.PenaltyReceiver)}, view.PenaltyCardsCount, {.Step = DrawStep});
            break;
        case ServerAction::CardPlayed:
            if (view.LastPlayedCard != before.LastPlayedCard || view.CardPlayer != before.CardPlayer) {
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
    if (!_landing.IsRunning()) _shownTop = ToQt(view.LastPlayedCard);
}

void UnoTable::Land() {
    _landing.Stop();
    if (_flyingKey.empty()) return;
    _motion.Remove(std::exchange(_flyingKey, ""));
    _shownTop = std::exchange(_flyingCard, "");
}

QStringList UnoTable::Hand() const {
    QStringList names;
    if (IsSpectator() || !_last.InHandCards) return names;
    // In his turn only the cards that may be played are shown.
    const bool filter = IsMyTurn() && _last.PlayableCards;
    for (const std::string& card : *_last.InHandCards) {
        if (!filter || std::ranges::find(*_last.PlayableCards, card) != _last.PlayableCards->end()) {
            names.append(ToQt(card));
        }
    }
    return names;
}

void UnoTable::PlayCard(const QString& card) {
    if (!IsMyTurn() || _choosingColor) return;
    const Card read = StringToCard(ToStd(card));
    if (read.IsWild()) _choosingColor = true;
    Send({.ClientAction = ClientAction::PlayCard, .PlayedCard = ToStd(card)});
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
    if (view->ServerAction == ServerAction::DisposePlayer)
        _turn = before.Turn;
    else
        _turn = view->Turn;
    Move(*view, before);

    switch (view->ServerAction) {
        case ServerAction::SetTurn:
            StartTurnClock(TurnTime);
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
            if (view->CardPlayer == MyId()) _choosingColor = false;
            break;
        case ServerAction::AddPenaltyCards: _client.PlaySound("deal"); break;
        case ServerAction::Resync:
            if (!StringToCard(view->LastPlayedCard).IsWild()) _choosingColor = false;
            break;
        case ServerAction::GameEnded: {
            const bool won = view->Winner == MyId() && !IsSpectator();
            const std::string winner = NameOf(view->Winner);
            // The message is English: it reads left to right, with a Persian name kept whole inside it.
            AnnounceEnd(
                won,
                won ? "I Won the game" : LeftToRight + Isolated(winner.empty() ? "Opponent" : winner) + " Won the game",
                EndMessageSeconds);
            _choosingColor = false;
            break;
        }
        default: break;
    }

    // Seats are matched by id: a spectator's copy lists everybody, a player's the others after him.
    std::vector<SeatRow> rows;
    for (const OtherClientData& other : view->OtherClients.value_or(std::vector<OtherClientData>())) {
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
    _choosingColor = false;
    _seats.Clear();
    _landing.Stop();
    _flyingKey.clear();
    _flyingCard.clear();
    _motion.Clear();
    _shownTop.clear();
}

}  // namespace pelmix::uno
