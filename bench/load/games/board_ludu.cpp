// Ludu's simulated players.
#include "bench/load/games/board.h"

#include <algorithm>
#include <functional>

#include "games/dice/ludu/descriptor.h"
#include "games/dice/ludu/rules.h"

namespace pelmix::bench {
namespace {

using namespace ludu;

// Keeps those offers that are as he would have them, if there are any.
template <class Offers, class Wanted>
void Prefer(Offers& offers, Wanted wanted) {
    // When no offer fits, the list stays as it was, so a list that had offers never becomes empty.
    if (std::ranges::any_of(offers, wanted)) std::erase_if(offers, std::not_fn(wanted));
}

// Plays Ludu in two steps: he rolls when the turn is set, then picks a pawn when the server lists
// the selectable ones. The pick goes through preferences that shorten the game, and is random
// among what they leave.
class LuduPlayer final : public ViewPlayer<ServerActionData> {
public:
    using ViewPlayer::ViewPlayer;

private:
    std::vector<AnyRecord> Answer(const ServerActionData& data) override {
        // He has to be the first client, because Choose takes his colour from the front entry and
        // treats seat 0 of the table as his.
        if (data.ClientId != _context.UserId || data.AllClients.empty() ||
            data.AllClients.front().id != _context.UserId) {
            Fault("a player was sent a view meant for another");
        }
        Tell(Moment({size_t(data.ServerAction), Digest(data.Turn.Str()), size_t(data.Dice), size_t(data.PlayedPawn)}));
        // A pawn that he chose moves without a roll being shown.
        if (data.ServerAction == ServerAction::TurnPlayed && data.NoRoll && data.Turn == _context.UserId) {
            // Built from the same two parts, in the same order, as the key noted in Choose; the
            // flag keeps his pawn 2 apart from his teammate's pawn 2.
            Made(Moment({size_t(data.PlayedPawn), data.IsTeammatePawnMove}));
        }
        if (data.ServerAction == ServerAction::GameEnded) {
            // Several players can be listed as winners, so he looks for his own ID among them;
            // without a list he has not won.
            _won = data.WinnerIds && std::ranges::count(*data.WinnerIds, Text(_context.UserId)) > 0;
            return {};
        }
        if (data.Turn != _context.UserId) return {};
        if (data.ServerAction == ServerAction::SetTurn) return {Act(data, ClientAction::RollDice)};
        // Only a roll that leaves a choice gets an answer here; the other reports need nothing
        // from him.
        if (data.ServerAction != ServerAction::TurnPlayedNoMove || !data.SelectablePawns) return {};
        return {Choose(data)};
    }

    AnyRecord Choose(const ServerActionData& data) {
        std::vector<SelectablePawnInfo> offers;
        for (const int pawn : *data.SelectablePawns) offers.push_back({.PawnIndex = pawn});
        if (data.SelectableTeammatePawns) {
            for (const int pawn : *data.SelectableTeammatePawns) offers.push_back({pawn, true});
        }
        if (offers.empty()) return {};
        const Table table = TableOf(data);
        const ClientColor color = data.AllClients.front().color;
        // Pawns sent back and pawns that dawdle make the game longer: he spares the others and brings his own in.
        const auto spares = [&](const SelectablePawnInfo& offer) {
            // Seat 0 is his own. A teammate's pawn counts as sparing without being tested.
            return offer.IsTeammatePawn || table.CanKill(0, offer.PawnIndex, data.Dice) == 0;
        };
        const auto homeward = [&](const SelectablePawnInfo& offer) {
            // The test uses his own colour and seat, so a teammate's pawn never counts as
            // homeward.
            return !offer.IsTeammatePawn && InHomeColumn(color, table.GetDestination(0, offer.PawnIndex, data.Dice));
        };
        // Sparing comes first and outweighs going home. If pawn 0 would hit, pawn 1 just moves and
        // pawn 2 reaches the home column without hitting, the first call leaves 1 and 2, and the
        // second leaves 2.
        Prefer(offers, spares);
        Prefer(offers, homeward);
        const SelectablePawnInfo choice = _random.Pick(offers);
        Sending(Moment({size_t(choice.PawnIndex), choice.IsTeammatePawn}));
        ClientActionData move = Act(data, ClientAction::SelectPawn).data;
        move.SelectedPawn = choice.PawnIndex;
        move.IsTeammatePawn = choice.IsTeammatePawn;
        return Net_LuduMove{move};
    }

    // Names no pawn, which is enough for a roll; Choose fills in the pawn and the teammate flag on
    // the result.
    Net_LuduMove Act(const ServerActionData& data, ClientAction action) const {
        return {{.RoomId = data.RoomId, .ClientId = _context.UserId, .ClientAction = action}};
    }

    // The view lists him first.
    static Table TableOf(const ServerActionData& data) {
        Table table{.SnakesAndLadders = data.SnL, .TeamMode = data.IsTeamMode};
        for (const ClientData& client : data.AllClients) {
            Client& seat = table.Clients.emplace_back(Client{.clientId = client.id, .clientColor = client.color});
            // Bounded on both sides: pawns beyond the seat's array are dropped, and those missing
            // from the view keep their initial value.
            for (size_t pawn = 0; pawn < client.pawns.size() && pawn < size_t(Pawns); ++pawn) {
                seat.pawns[pawn] = client.pawns[pawn];
            }
        }
        return table;
    }
};

}  // namespace

BenchGame LuduBenchGame() {
    return {.Key = GameKey,
            // Two, so that a game lasts minutes: with four a game takes a quarter of an hour and more.
            .People = 2,
            .Settings = FormSettings(Descriptor(), {}),
            .MakePlayer = [](const PlayerContext& context) { return std::make_unique<LuduPlayer>(context); }};
}

}  // namespace pelmix::bench
