// Backgammon's simulated players.
#include "bench/load/games/board.h"

#include <algorithm>
#include <functional>
#include <set>

#include "games/dice/backgammon/descriptor.h"
#include "games/dice/backgammon/rules.h"

namespace pelmix::bench {
namespace {

using namespace backgammon;

constexpr int OnePointMatch = 0;  // The first choice.

class BackgammonPlayer final : public ViewPlayer<Net_BackgammonData> {
public:
    using ViewPlayer::ViewPlayer;

private:
    std::vector<AnyRecord> Answer(const Net_BackgammonData& record) override {
        const ServerActionData& data = record.BackgammonData;
        if (data.ClientId != _context.UserId) Fault("a player was sent a view meant for another");
        Tell(Moment({size_t(data.ServerAction), Digest(data.Turn.Str()), Digest(data.RemainingDices)}));
        if (data.ServerAction == ServerAction::GameEnded) {
            _won = data.Turn == _context.UserId;
            return {};
        }
        if (data.Turn != _context.UserId) return {};
        if (data.ServerAction == ServerAction::MoveChecker) Made(MoveOf(data));
        _before = data;
        if (data.ServerAction == ServerAction::SetTurn) return {Act(data, ClientAction::ThrowDice)};
        if (data.ServerAction != ServerAction::DiceThrown && data.ServerAction != ServerAction::MoveChecker) return {};
        const std::optional<Turn> turn = TurnOf(data);
        if (!turn) return {};
        // Checker and die, of the moves that hit and of those that do not.
        std::vector<std::pair<int, int>> hits, quiet;
        for (int checker = 0; checker < Checkers; ++checker) {
            for (const int die : std::set(turn->Dice.begin(), turn->Dice.end())) {
                Turn trial = *turn;
                if (!IsLegal(trial, checker, die)) continue;
                (CheckMove(*turn, checker, die)->Hit ? hits : quiet).emplace_back(checker, die);
            }
        }
        // With nothing to play the server hands the turn over.
        if (hits.empty() && quiet.empty()) return {};
        // He hits only when he must. Every hit sends a checker back to the start, so that between players who hit at
        // random a game takes about 220 moves and one in a hundred over 650; between these it takes about 105, and
        // one in a hundred over 135.
        const auto [checker, die] = _random.Pick(quiet.empty() ? hits : quiet);
        Sending(Moment({size_t(checker), size_t(die)}));
        return {Act(data, ClientAction::MoveChecker, checker, die)};
    }

    AnyRecord Act(const ServerActionData& data, ClientAction action, int checker = 0, int die = 0) const {
        return Net_BackgammonMove{{data.RoomId, _context.UserId, action, checker, die}};
    }

    // The checker that the move reported moved, from where his checkers stood before, and the die that it used.
    size_t MoveOf(const ServerActionData& data) const {
        const std::vector<int>& before = Side(_before, true);
        const std::vector<int>& now = Side(data, true);
        size_t checker = 0;
        while (checker < now.size() && checker < before.size() && now[checker] == before[checker]) ++checker;
        std::vector<int> dice = _before.RemainingDices;
        for (const int left : data.RemainingDices) {
            if (const auto kept = std::ranges::find(dice, left); kept != dice.end()) dice.erase(kept);
        }
        return Moment({checker, size_t(dice.empty() ? 0 : dice.front())});
    }

    const std::vector<int>& Side(const ServerActionData& data, bool own) const {
        static const std::vector<int> none;
        if (data.Clients.size() != 2) return none;
        const bool first = data.Clients[0].id == _context.UserId;
        return data.Clients[first == own ? 0 : 1].checkers;
    }

    // His view shows him as White whichever colour he plays.
    std::optional<Turn> TurnOf(const ServerActionData& data) const {
        const std::vector<int>& own = Side(data, true);
        const std::vector<int>& other = Side(data, false);
        if (data.RemainingDices.empty() || own.size() != Checkers || other.size() != Checkers) return std::nullopt;
        Turn turn{.White = true, .Dice = data.RemainingDices, .AttackedInBase = data.AttackedInBase};
        std::ranges::copy(own, turn.Own.begin());
        std::ranges::copy(other, turn.Other.begin());
        return turn;
    }

    ServerActionData _before;  // The last record of his own turn.
};

}  // namespace

BenchGame BackgammonBenchGame() {
    return {.Key = GameKey,
            .People = 2,
            .Settings = FormSettings(Descriptor(), {OnePointMatch}),
            .MakePlayer = [](const PlayerContext& context) { return std::make_unique<BackgammonPlayer>(context); }};
}

}  // namespace pelmix::bench
