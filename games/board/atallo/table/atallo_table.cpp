#include "games/board/atallo/table/atallo_table.h"

#include <algorithm>

#include "client/core/client_code.h"

namespace pelmix::atallo {
namespace {

constexpr float EndSeconds = 3;

Atallo_Game BoardOf(const Net_AtalloComplate& state) {
    Atallo_Game game{.Player1 = state.Player1,
                     .Player2 = state.Player2,
                     .Room_Id = state.Room_Id,
                     .Nobat = state.Nobat,
                     .state = state.state,
                     .all_place = state.all_place,
                     .game_is_ended = state.game_is_ended};
    return game;
}

}  // namespace

Atallo_game_manager::Atallo_game_manager(ClientCode& client)
    : GameTable(client, "atalloTable", ViewUrl("Pelmix.Atallo", "AtalloBoard")),
      _houses{{"square", &HouseRow::Square},      {"bound", &HouseRow::Bound}, {"index", &HouseRow::Index},
              {"saheb", &HouseRow::Saheb},        {"legal", &HouseRow::Legal}, {"moved", &HouseRow::Moved},
              {"flipOrder", &HouseRow::FlipOrder}} {}

std::string Atallo_game_manager::Near() const {
    return MyId() == game.Player2 ? game.Player2.Str() : game.Player1.Str();
}

bool Atallo_game_manager::MyTurn() const {
    return !IsSpectator() && !_sent && !game.game_is_ended && !MyId().empty() && game.Nobat == MyId();
}

void Atallo_game_manager::Draw(const AnyRecord& gameData) {
    if (const auto* state = gameData.As<Net_AtalloComplate>()) Take_from_server(*state);
}

void Atallo_game_manager::Reset() {
    game = {};
    _board = {};
    _sent = false;
    win_text.clear();
    _houses.Clear();
}

void Atallo_game_manager::Take_from_server(const Net_AtalloComplate& state) {
    // A game's first state also resets a spectator who stayed on from the last one.
    if (state.state == int(State::Start)) win_text.clear();
    game = state;
    _board = BoardOf(state);
    _sent = false;
    if (state.info_curret) ++_turn;
    if (state.moved) _client.PlaySound(state.changed.size() > 2 ? "collect" : "card");
    if (state.game_is_ended) {
        win_text =
            state.win_player.empty() ? QString("مساوی") : "بازیکن  " + ToQt(NameOf(state.win_player)) + "    برنده شد";
        if (!IsSpectator()) {
            _client.PlaySound(state.win_player == MyId() ? "win" : "lose");
            _client.EndGameAction(EndSeconds);
        }
    } else if (MyTurn()) {
        // With no house to play the player passes at once.
        if (LegalHouses(_board, DiscOf(_board, MyId())).empty()) return Send(0, 0, MoveKind::Pass);
        _client.PlaySound("turn");
    }
    Redraw();
}

void Atallo_game_manager::Tap(int bound, int index) {
    if (!MyTurn()) return;
    if (Flips(_board, bound, index, DiscOf(_board, MyId())).empty()) return _client.PlaySound("error");
    Send(bound, index, MoveKind::Place);
}

void Atallo_game_manager::Send(int bound, int index, MoveKind kind) {
    if (IsSpectator()) return;
    _client.SendDataToServer(Net_AtalloMove{{index, bound, ToStd(My_Team()), MyId(), game.Room_Id, int(kind)}});
    _sent = true;
    Redraw();
}

void Atallo_game_manager::Redraw() {
    std::vector<atallo::Places> legal;
    if (MyTurn()) legal = LegalHouses(_board, DiscOf(_board, MyId()));
    std::vector<HouseRow> rows;
    for (const atallo::Places& house : game.all_place) {
        HouseRow row{.Square = (house.bound - 1) * 8 + house.index - 1,
                     .Bound = house.bound,
                     .Index = house.index,
                     .Saheb = house.saheb};
        row.Legal = std::ranges::any_of(
            legal, [&](const atallo::Places& p) { return p.bound == house.bound && p.index == house.index; });
        row.Moved = game.moved && game.moved->bound == house.bound && game.moved->index == house.index;
        for (size_t i = 0; i < game.changed.size(); ++i) {
            if (game.changed[i].bound == house.bound && game.changed[i].index == house.index) row.FlipOrder = int(i);
        }
        rows.push_back(row);
    }
    _houses.Assign(std::move(rows));
    emit changed();
}

}  // namespace pelmix::atallo
