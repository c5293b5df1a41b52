#include "games/cards/uno/table/uno_table.h"

#include "client/core/client_code.h"

namespace pelmix::uno {
namespace {

constexpr Duration TurnTime = 10s;
constexpr float EndMessageSeconds = 3;
constexpr const char* ColorWords[] = {"red", "green", "blue", "yellow"};

}  // namespace

UnoTable::UnoTable(ClientCode& client)
    : GameTable(client, "unoTable", ViewUrl("Pelmix.Uno", "Table")),
      _seats{{"place", &SeatRow::Place},
             {"playerId", &SeatRow::UserId},
             {"playerName", &SeatRow::Name},
             {"cards", &SeatRow::Cards}} {}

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
            AnnounceEnd(won, won ? "I Won the game" : (winner.empty() ? "Opponent" : winner) + " Won the game",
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
}

}  // namespace pelmix::uno
