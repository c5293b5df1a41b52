#include "games/dice/backgammon/table/backgammon_table.h"

#include <algorithm>
#include <ranges>

#include "client/core/client_code.h"

namespace pelmix::backgammon {
namespace {

constexpr int BarRow = 24;
constexpr int TrayRow = 25;

const ClientData& NoOne() {
    static const ClientData none;
    return none;
}

int RowOf(int place) {
    return place == Bar ? BarRow : place == BorneOff ? TrayRow : place;
}

}  // namespace

BackgammonClientManager::BackgammonClientManager(ClientCode& client)
    : GameTable(client, "backgammonTable", ViewUrl("Pelmix.Backgammon", "BackgammonBoard")),
      _points{{"place", &PointRow::Place},     {"own", &PointRow::Own},           {"other", &PointRow::Other},
              {"movable", &PointRow::Movable}, {"selected", &PointRow::Selected}, {"offered", &PointRow::Offered}} {}

const ClientData& BackgammonClientManager::Near() const {
    for (const ClientData& client : _data.Clients)
        if (client.id == MyId()) return client;
    return _data.Clients.empty() ? NoOne() : _data.Clients[0];
}

const ClientData& BackgammonClientManager::Far() const {
    for (const ClientData& client : _data.Clients)
        if (&client != &Near()) return client;
    return NoOne();
}

QVariantList BackgammonClientManager::Dice() const {
    QVariantList dice;
    for (int die : _data.RemainingDices) dice.push_back(die);
    return dice;
}

void BackgammonClientManager::Draw(const AnyRecord& gameData) {
    const auto* record = gameData.As<Net_BackgammonData>();
    if (!record) return;
    const ServerActionData& data = record->BackgammonData;
    if (data.ServerAction == ServerAction::SetTurn && data.Turn != _data.Turn) ++_turn;
    if (data.ServerAction == ServerAction::DiceThrown) ++_turn;
    _data = data;
    _selected.reset();
    const bool mine = !IsSpectator() && data.Turn == MyId();
    _myTurnState = 0;
    if (mine && data.ServerAction == ServerAction::SetTurn) _myTurnState = 1;
    if (mine && (data.ServerAction == ServerAction::DiceThrown || data.ServerAction == ServerAction::MoveChecker) &&
        !data.RemainingDices.empty())
        _myTurnState = 2;
    if (data.ServerAction == ServerAction::DiceThrown) _client.PlaySound("dice");
    if (data.ServerAction == ServerAction::MoveChecker) _client.PlaySound("tap");
    if (data.ServerAction == ServerAction::GameEnded) {
        const bool won = data.Turn == Near().id;
        if (IsSpectator())
            _result = ToQt(NameOf(data.Turn)) + " برد";
        else {
            _result = won ? "YOU Win 😊" : "YOU Loss 😔";
            _client.PlaySound(won ? "win" : "lose");
            _client.EndGameAction(3);
        }
    } else if (data.ServerAction == ServerAction::SetTurn && !data.Turn.empty()) {
        _result.clear();
    }
    Redraw();
}

void BackgammonClientManager::Reset() {
    _data = {};
    _selected.reset();
    _myTurnState = 0;
    _result.clear();
    _points.Clear();
}

Turn BackgammonClientManager::MyTurn() const {
    Turn turn{.White = true, .Dice = _data.RemainingDices, .AttackedInBase = _data.AttackedInBase};
    turn.Own.fill(BorneOff);
    turn.Other.fill(BorneOff);
    const std::vector<int>& own = Near().checkers;
    const std::vector<int>& other = Far().checkers;
    std::copy_n(own.begin(), std::min<size_t>(own.size(), Checkers), turn.Own.begin());
    std::copy_n(other.begin(), std::min<size_t>(other.size(), Checkers), turn.Other.begin());
    return turn;
}

std::optional<int> BackgammonClientManager::DieTo(int place) const {
    if (!_selected) return std::nullopt;
    Turn turn = MyTurn();
    const auto checker = std::ranges::find(std::views::reverse(turn.Own), *_selected);
    if (checker == std::views::reverse(turn.Own).end()) return std::nullopt;
    const int index = Checkers - 1 - static_cast<int>(checker - std::views::reverse(turn.Own).begin());
    std::vector<int> values = turn.Dice;
    std::ranges::sort(values, std::greater<>());
    for (int die : values)
        if (IsLegal(turn, index, die) && CheckMove(turn, index, die)->Destination == place) return die;
    return std::nullopt;
}

void BackgammonClientManager::Touch(int place) {
    if (_myTurnState != 2) return;
    if (_selected) {
        if (const std::optional<int> die = DieTo(place)) {
            Turn turn = MyTurn();
            int index = 0;
            for (int i = 0; i < Checkers; ++i)
                if (turn.Own[i] == *_selected) index = i;
            return Send(ClientAction::MoveChecker, index, *die);
        }
    }
    Turn turn = MyTurn();
    std::vector<int> offers;  // Where this place's top checker may go.
    int index = -1;
    for (int i = 0; i < Checkers; ++i)
        if (turn.Own[i] == place) index = i;
    if (index >= 0)
        for (int die = 1; die <= 6; ++die)
            if (IsLegal(turn, index, die)) offers.push_back(CheckMove(turn, index, die)->Destination);
    _selected.reset();
    if (offers.empty()) {
        _client.PlaySound("error");
        return Redraw();
    }
    std::ranges::sort(offers);
    offers.erase(std::unique(offers.begin(), offers.end()), offers.end());
    _selected = place;
    // One way in from the bar needs no second tap.
    if (place == Bar && offers.size() == 1) return Touch(offers[0]);
    Redraw();
}

void BackgammonClientManager::Roll() {
    if (_myTurnState == 1) Send(ClientAction::ThrowDice);
}

void BackgammonClientManager::Surrender() {
    if (!IsSpectator() && _result.isEmpty()) Send(ClientAction::Surrender);
}

void BackgammonClientManager::Send(ClientAction action, int checker, int die) {
    if (IsSpectator()) return;
    _client.SendDataToServer(Net_BackgammonMove{{_data.RoomId, MyId(), action, checker, die}});
    if (action != ClientAction::Surrender) _myTurnState = 0;
    _selected.reset();
    Redraw();
}

void BackgammonClientManager::Redraw() {
    std::vector<PointRow> rows(26);
    for (int i = 0; i < 26; ++i) rows[i].Place = i;
    for (int position : Near().checkers) ++rows[RowOf(position)].Own;
    for (int position : Far().checkers) ++rows[RowOf(position)].Other;
    if (_myTurnState == 2) {
        Turn turn = MyTurn();
        for (int i = 0; i < Checkers; ++i)
            for (int die = 1; die <= 6; ++die)
                if (IsLegal(turn, i, die)) rows[RowOf(turn.Own[i])].Movable = true;
        if (_selected) {
            rows[RowOf(*_selected)].Selected = true;
            for (int place = 0; place <= BorneOff; ++place)
                if (DieTo(place)) rows[RowOf(place)].Offered = true;
        }
    }
    _points.Assign(std::move(rows));
    emit changed();
}

}  // namespace pelmix::backgammon
