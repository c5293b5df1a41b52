#include "games/puzzle/codebreaker/table/codebreaker_table.h"

#include <algorithm>
#include <utility>

#include "client/core/client_code.h"

namespace pelmix::codebreaker {
namespace {

constexpr float EndSeconds = 3;

QStringList ToList(const Code& letters) {
    QStringList list;
    for (const std::string& letter : letters) list << ToQt(letter);
    return list;
}

}  // namespace

fekrbekr_game_manager::fekrbekr_game_manager(ClientCode& client)
    : GameTable(client, "codeBreakerTable", ViewUrl("Pelmix.CodeBreaker", "CodeBreakerBoard")) {}

std::string fekrbekr_game_manager::Near() const {
    return !IsSpectator() && MyId() == game.player2 ? game.player2.Str() : game.player1.Str();
}

bool fekrbekr_game_manager::MyTurn() const {
    return !IsSpectator() && !_sent && !game.game_ended && !MyId().empty() && game.nobat == MyId() &&
           game.active_house < Rows;
}

QStringList fekrbekr_game_manager::Chosen() const {
    return ToList(my_select_balls);
}

bool fekrbekr_game_manager::CanSend() const {
    return MyTurn() && std::ranges::none_of(my_select_balls, &std::string::empty);
}

QStringList fekrbekr_game_manager::CodeShown() const {
    return ToList(game.game_ended && game.currect_color ? *game.currect_color : Code(CodeLength));
}

void fekrbekr_game_manager::Draw(const AnyRecord& gameData) {
    if (const auto* state = gameData.As<fekrbekr_Game>()) Take_from_server(*state);
    if (const auto* turn = gameData.As<fekrbekr_TurnLeft>()) TakeTurnLeft(*turn);
}

// Only for the turn that the board shows: a late one is dropped.
void fekrbekr_game_manager::TakeTurnLeft(const fekrbekr_TurnLeft& turn) {
    if (game.game_ended || turn.RoomId != game.RoomId || turn.nobat.empty() || turn.nobat != game.nobat) return;
    StartTurnClock(TurnTime, FromSeconds(turn.SecondsLeft), MyTurn());
}

void fekrbekr_game_manager::Reset() {
    game = {};
    houses_info.clear();
    my_select_balls = Code(CodeLength);
    _sent = false;
    _opponentPins.clear();
    win_text.clear();
    _endHeard = false;
    update_houses();
}

void fekrbekr_game_manager::Take_from_server(const fekrbekr_Game& state) {
    // A game's first state also clears the board of a spectator who stayed on from the last one.
    if (state.state == int(Phase::Start)) {
        Reset();
        _opponentPins = ToList(Code(CodeLength));
    }
    game = state;
    _sent = false;
    my_select_balls = Code(CodeLength);
    houses_info = RowsOf(game, Near());
    if (state.currect_info && !state.game_ended) StartTurnClock(TurnTime, MyTurn());
    if (state.state != int(Phase::Start)) ShowOpponentPins();
    update_houses();
    if (state.game_ended) return end();
    if (MyTurn() && state.currect_info) _client.PlaySound("turn");
}

// The first player sees his opponent's pins of the last round; the second sees the first's of this round as soon as
// he has guessed.
void fekrbekr_game_manager::ShowOpponentPins() {
    const int round = game.active_house;
    const house* row = nullptr;
    if (Near() == game.player1) {
        if (round > 0) row = &game.player2_houses[round - 1];
    } else if (game.nobat == game.player2 && round < Rows) {
        row = &game.player1_houses[round];
    } else if (round >= 1) {
        row = &game.player1_houses[std::min(round, Rows) - 1];
    }
    _opponentPins = ToList(row && row->pins_state ? *row->pins_state : Code(CodeLength));
}

// A row shows once its guess is there; one that comes without it is hidden, never left as it was.
void fekrbekr_game_manager::update_houses() {
    _rows.clear();
    for (int i = 0; i < Rows; ++i) {
        const house row = i < int(houses_info.size()) ? houses_info[i] : house{};
        const bool shown = row.color && row.color->size() == CodeLength && !row.color->front().empty();
        _rows.append(
            QVariantMap{{"shown", shown},
                        {"colors", shown ? ToList(*row.color) : ToList(Code(CodeLength))},
                        {"pins", shown && row.pins_state ? ToList(*row.pins_state) : ToList(Code(CodeLength))}});
    }
}

// The result stays on the board for everybody; a player goes back to the room 3 s later and hears it once.
void fekrbekr_game_manager::end() {
    const std::string& winner = game.win_player;
    win_text = winner == codebreaker::Draw ? QString("مساوی") : "  بازیکن" + (" " + ToQt(NameOf(winner))) + " برنده شد";
    if (IsSpectator()) return;
    _client.EndGameAction(EndSeconds);
    if (!std::exchange(_endHeard, true))
        _client.PlaySound(winner == MyId() || winner == codebreaker::Draw ? "win" : "lose");
}

void fekrbekr_game_manager::TapBall(const QString& letter) {
    const std::string chosen = ToStd(letter);
    if (!MyTurn() || std::ranges::find(AllColors, chosen) == std::end(AllColors)) return;
    if (std::ranges::find(my_select_balls, chosen) != my_select_balls.end()) return;
    const auto free = std::ranges::find(my_select_balls, "");
    if (free == my_select_balls.end()) return;
    *free = chosen;
    _client.PlaySound("tap");
    emit changed();
}

void fekrbekr_game_manager::TapSlot(int slot) {
    if (!MyTurn() || slot < 0 || slot >= CodeLength || my_select_balls[slot].empty()) return;
    my_select_balls[slot].clear();
    _client.PlaySound("tap");
    emit changed();
}

void fekrbekr_game_manager::SendGuess() {
    if (!CanSend()) return;
    _client.PlaySound("pop");
    _client.SendDataToServer(Net_FekrBekrMove{{game.RoomId, MyId(), my_select_balls}});
    _sent = true;
    emit changed();
}

}  // namespace pelmix::codebreaker
