/*
 * Runs a small card game on the server, with a driver that makes moves for it and inspects it.
 * `Start` deals and opens the first turn; a card that is sent, chosen by a robot or forced by the
 * timeout then goes through `Play`, which changes the state, sends the views and opens the next
 * turn or ends the game. The `Faults` switches alter refusals and views. The driver reads and
 * redeals the server's state directly, without a move.
 */
#include "games/kit/testing/stub_game.h"

#include <algorithm>
#include <numeric>

#include <fmt/ranges.h>

#include "platform/json/json.h"
#include "platform/json/record_registry.h"
#include "server/rooms/room_actor.h"

namespace pelmix::stub {
namespace {

constexpr char TurnTimer[] = "turn";
// Dealt cards run from 1 to this, and `IllegalMove` relies on the next number up never being
// dealt.
constexpr int HighestCard = 9;

const State& StateOf(const DrivenGame& game) {
    return const_cast<StubServer&>(static_cast<const StubServer&>(game.Server)).Truth();
}

std::optional<std::size_t> SeatOf(const State& state, std::string_view player) {
    const auto found = std::ranges::find(state.Players, player);
    return found == state.Players.end() ? std::nullopt : std::optional(found - state.Players.begin());
}

}  // namespace

GameServerEntry ServerEntry(Faults faults) {
    return {
        .Game =
            {.Key = GameKey, .Name = "آزمون", .Seats = 4, .RobotRooms = RobotRoomRule{.Robots = 1}, .QuickMatch = true},
        .RegisterRecords = [](RecordRegistry& registry) { registry.Add<StubPlay, StubSkip, StubView>(); },
        .Moves = {RouteOf<StubPlay>([](const StubPlay& move) { return MoveAddress{move.Room, move.Player}; }),
                  RouteOf<StubSkip>([](const StubSkip& move) { return MoveAddress{move.Room, move.Player}; })},
        .Create = [faults](const GameContent&) { return std::make_unique<StubServer>(faults); },
    };
}

void StubServer::Start() {
    _turn.emplace(Timers(), TurnTimer, TurnTime, RobotDelay);
    _state.Players = Host().Room().GetSeatedUserIds();
    if (_state.Players.size() < 2) return Cancel();
    std::vector<int> deck;
    // Values repeat after nine cards: index 8 is a 9 and index 9 is a 1 again. The deck has just
    // enough cards for the hands, so none is left over.
    for (std::size_t card = 0; card < _state.Players.size() * HandSize; ++card) deck.push_back(1 + card % HighestCard);
    Host().GetRandom().Shuffle(deck);
    for (std::size_t seat = 0; seat < _state.Players.size(); ++seat) {
        _state.Hands.emplace_back(deck.begin() + seat * HandSize, deck.begin() + (seat + 1) * HandSize);
    }
    _state.Table.assign(_state.Players.size(), 0);
    _state.Scores.assign(_state.Players.size(), 0);
    SendViews();
    StartTurn();
}

void StubServer::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    // The sender decides whose move it is; the player named in the record is not looked at here.
    if (const auto* play = data.As<StubPlay>()) Play(senderID, play->Card);
    if (data.As<StubSkip>()) Skip(senderID);
}

void StubServer::Skip(const std::string& player) {
    // Only the first player may skip, and only while another is on turn: it is that other's turn
    // that passes, with no card played.
    if (_state.Players.empty() || player != _state.Players.front() || _state.Turn == 0) return;
    _turn->Stop();
    _state.Turn = (_state.Turn + 1) % static_cast<int>(_state.Players.size());
    SendViews();
    StartTurn();
}

AnyRecord StubServer::SpectatorView() {
    return ViewFor("");
}

void StubServer::StartTurn() {
    ++_turnNumber;
    const std::string player = _state.Players[_state.Turn];
    // Looked up when called, so that the callbacks see the hand as it is then. They hold their own
    // copy of `player`, because the local is gone by that time.
    const auto hand = [this, player] { return _state.Hands[*SeatOf(_state, player)]; };
    _turn->Start(
        player,
        [this, player, hand] { Host().Phases().StartTask([this, player, hand] { return Think(player, hand()); }); },
        [this, player, hand] { Play(player, std::ranges::min(hand())); });
}

// Both arguments are taken by value: the coroutine keeps its own copies across the wait, which the
// caller's temporaries do not outlast.
Task<> StubServer::Think(std::string player, std::vector<int> hand) {
    // Taken before the wait. The number tells turns apart even when the same player is on turn
    // again a round later, which his id could not do.
    const int turn = _turnNumber;
    const int card = co_await ThinkOffQueue(Host(), std::move(hand), RobotDelay,
                                            [](const std::vector<int>& held, const ThinkingBudget& budget) {
                                                return budget.IsSpent() ? held.front() : std::ranges::max(held);
                                            });
    // The turn may have passed meanwhile, by the robot's exit or the game's end.
    if (turn == _turnNumber) Play(player, card);
}

void StubServer::Play(const std::string& player, int card) {
    const std::optional<std::size_t> seat = SeatOf(_state, player);
    std::vector<int>* hand = seat ? &_state.Hands[*seat] : nullptr;
    const auto held = hand ? std::ranges::find(*hand, card) : std::vector<int>::iterator();
    if (!seat || *seat != static_cast<std::size_t>(_state.Turn) || held == hand->end()) {
        // With this fault a refused move by a seated player starts the turn timer again and raises
        // the turn number, while `_state` stays as it was.
        if (_faults.RestartsOnRefusal && seat) StartTurn();
        return;
    }
    _turn->Stop();
    hand->erase(held);
    _state.Table[*seat] = card;
    _state.Scores[*seat] += card;
    _state.Turn = (_state.Turn + 1) % static_cast<int>(_state.Players.size());
    if (_state.Turn == 0) std::ranges::fill(_state.Table, 0);
    const bool isOver = _state.Hands.back().empty();
    SendViews();
    if (!isOver) return StartTurn();

    // The first of equal scores is found, so a tie goes to the lower seat: 12, 15, 15 makes seat 1
    // the winner and seat 2 a loser.
    const auto best = std::ranges::max_element(_state.Scores) - _state.Scores.begin();
    UserIds losers = _state.Players;
    losers.erase(losers.begin() + best);
    EndGame({_state.Players[best]}, losers);
}

StubView StubServer::ViewFor(const std::string& viewer) const {
    StubView view{.Turn = _state.Players.empty() ? "" : _state.Players[_state.Turn],
                  .Table = _state.Table,
                  .Scores = _state.Scores,
                  .IsOver = !_state.Hands.empty() && _state.Hands.back().empty()};
    if (const std::optional<std::size_t> seat = SeatOf(_state, viewer)) {
        view.Hand = _state.Hands[*seat];
        if (_faults.ShowsNextHand) {
            const std::vector<int>& next = _state.Hands[(*seat + 1) % _state.Hands.size()];
            view.Hand.insert(view.Hand.end(), next.begin(), next.end());
        }
    } else if (_faults.ShowsSpectatorsHands && !_state.Hands.empty()) {
        view.Hand = _state.Hands.front();
    }
    return view;
}

void StubServer::SendViews() {
    SendToEachPlayer(_state.Players, [this](const std::string& player) { return ViewFor(player); });
    SendToSpectators([this] { return ViewFor(""); });
}

TableSetup StubDriver::Setup(Random& chance) {
    TableSetup setup;
    const int seats = chance.Next(2, 5);
    for (int seat = 0; seat < seats; ++seat) {
        setup.Seats.push_back(seat > 0 && chance.Chance(0.3) ? Occupant::Robot : Occupant::Person);
    }
    return setup;
}

// Gives an empty record when the player has no seat, is not on turn or holds nothing. Otherwise
// any held card will do, as `Play` asks for no more.
AnyRecord StubDriver::LegalMove(const DrivenGame& game, const std::string& player) {
    const State& state = StateOf(game);
    const std::optional<std::size_t> seat = SeatOf(state, player);
    if (!seat || *seat != static_cast<std::size_t>(state.Turn) || state.Hands[*seat].empty()) return {};
    return StubPlay{game.Session.room.Roomid, player, game.Chance.Pick(state.Hands[*seat])};
}

AnyRecord StubDriver::IllegalMove(const DrivenGame& game, const std::string& member) {
    const State& state = StateOf(game);
    const std::optional<std::size_t> seat = SeatOf(state, member);
    const bool onTurn = seat && *seat == static_cast<std::size_t>(state.Turn);
    // Out of turn any card; on turn one that is not held.
    int card = game.Chance.Next(0, HighestCard + 2);
    if (onTurn && std::ranges::count(state.Hands[*seat], card) > 0) card = HighestCard + 1;
    return StubPlay{game.Session.room.Roomid, member, card};
}

// For two players the text may read: turn 1 table 4,0 scores 4,0 [2,7] [3,5,9]. The turn number
// and the timer are left out, so a turn that is merely restarted gives the same text.
std::string StubDriver::Fingerprint(const DrivenGame& game) {
    const State& state = StateOf(game);
    std::string text = fmt::format("turn {} table {} scores {}", state.Turn, fmt::join(state.Table, ","),
                                   fmt::join(state.Scores, ","));
    for (const std::vector<int>& hand : state.Hands) text += fmt::format(" [{}]", fmt::join(hand, ","));
    return text;
}

// Compares the number of cards, not which they are. For a viewer without a seat the limit is zero,
// so a single card shown to him is reported; an empty text means that nothing was found.
std::string StubDriver::FindLeak(const DrivenGame& game, const std::string& viewer, const AnyRecord& data) {
    const auto* view = data.As<StubView>();
    if (!view) return {};
    const std::optional<std::size_t> seat = SeatOf(StateOf(game), viewer);
    const std::vector<int> own = seat ? StateOf(game).Hands[*seat] : std::vector<int>();
    return view->Hand.size() > own.size() ? fmt::format("a hand of {} cards", view->Hand.size()) : "";
}

bool StubDriver::Redeal(IGameServer& server, Random& chance) {
    State& state = static_cast<StubServer&>(server).Truth();
    // Any two hands of the same size could have been dealt the other way round.
    const std::size_t first = chance.Next(static_cast<int>(state.Hands.size()));
    const std::size_t second = chance.Next(static_cast<int>(state.Hands.size()));
    // Hands of different sizes would show by their counts that they had been swapped. Nothing has
    // been changed when this returns false.
    if (first == second || state.Hands[first].size() != state.Hands[second].size()) return false;
    std::swap(state.Hands[first], state.Hands[second]);
    return true;
}

// `state` refers to the live game, so the comparison sees the swap, and a swap that changed the
// player's hand is undone before the next try. A false result therefore leaves the game as it was.
// For a player without a seat the first swap will do.
bool StubDriver::RedealFor(IGameServer& server, Random& chance, const std::string& player) {
    const State& state = static_cast<StubServer&>(server).Truth();
    const std::optional<std::size_t> seat = SeatOf(state, player);
    for (int tries = 0; tries < HandSize; ++tries) {
        State before = state;
        if (!Redeal(server, chance)) continue;
        // His own hand stays his.
        if (!seat || state.Hands[*seat] == before.Hands[*seat]) return true;
        static_cast<StubServer&>(server).Truth() = std::move(before);
    }
    return false;
}

}  // namespace pelmix::stub
