// Carrom's simulated player. He keeps the board as the server last sent it; on his turn he slides the striker along
// his baseline to the place that gives the straightest cut of a coin into a pocket, and strikes it so, in the terms
// of his own turned view, as the table sends a strike.
#include <algorithm>
#include <numeric>

#include "bench/load/game_player.h"
#include "games/board/carrom/descriptor.h"
#include "games/board/carrom/rules.h"

namespace pelmix::bench {
namespace {

using namespace carrom;
// The freestyle game to the lowest target of the creation form: every coin scores, so games end soonest.
constexpr int FreestyleMode = 2;
constexpr double CarelessChance = 0.15;

class CarromPlayer : public SimulatedPlayer {
public:
    explicit CarromPlayer(const PlayerContext& context) : SimulatedPlayer(context) {}

    std::vector<AnyRecord> OnGameData(const AnyRecord& data, bool isResumed) override {
        const auto* record = data.As<ServerActionData>();
        if (!record) return {};
        // Back after a break, he takes the table as he finds it: what he sent meanwhile may be lost.
        if (isResumed) {
            _struck = false;
        }
        if (record->ClientId != Me()) Fault(fmt::format("{}: {} was sent another player's record", RoomId(), Me()));
        const auto seat = std::ranges::find(record->Clients, Me(), [](const CaromClientData& c) { return c.id; });
        if (seat != record->Clients.end()) {
            _seat = static_cast<int>(seat - record->Clients.begin());
            _team = seat->team;
        }
        _players = static_cast<int>(record->Clients.size());
        Follow(*record);
        switch (record->ServerAction) {
            case CaromServerAction::UpdateCoins: Keep(*record); return {};
            case CaromServerAction::Strike: _struck = false; return {};
            case CaromServerAction::GameEnded: SetWon(record->intData == _team); return {};
            case CaromServerAction::SetTurn:
                // A strike that the server has not shown before the next turn came after the turn's time, or was
                // refused.
                if (std::exchange(_struck, false)) CountLateMove();
                if (record->Turn != Me() || _seat < 0) return {};
                _struck = true;
                return {Strike()};
            default: return {};
        }
    }

private:
    // Everybody is sent each record, turned to his own seat only in the pocket of a queen.
    void Follow(const ServerActionData& record) {
        std::string text = fmt::format("{} {} {} {}", static_cast<int>(record.ServerAction), record.Turn.Str(),
                                       record.StrikeAngle, record.StrikePower);
        if (record.ServerAction == CaromServerAction::GameEnded) text += fmt::format(" {}", record.intData);
        for (const CaromClientData& client : record.Clients) text += fmt::format(" {}", client.score);
        for (const CoinData& coin : record.Coins.value_or(std::vector<CoinData>()))
            text += " " + coin.position.ToString() + (coin.pocketed ? "p" : "");
        AddToStory(text);
    }

    // The coins still on the board, the striker left out.
    void Keep(const ServerActionData& record) {
        if (!record.Coins) return;
        _coins.clear();
        for (std::size_t k = 1; k < record.Coins->size(); ++k) {
            const CoinData& coin = (*record.Coins)[k];
            if (!coin.pocketed) _coins.push_back(simphys::ToKilnVector(coin.position));
        }
    }

    AnyRecord Strike() {
        ClientActionData strike{.RoomId = RoomId(), .ClientId = Me()};
        // In the freestyle game every coin scores, in any pocket.
        std::vector<int> targets(_coins.size());
        std::iota(targets.begin(), targets.end(), 0);
        const Aim aim = BestCut(_coins, targets, {0, 1, 2, 3}, _seat, _players);
        if (aim.Score > 0 && !_random.Chance(CarelessChance)) {
            strike.StrikePos = aim.Place;
            strike.StrikeAngle = aim.BoardAngle - SeatOffset(_seat, _players);
            strike.StrikePower = aim.Power;
        } else {
            strike.StrikePos = static_cast<float>(_random.NextDouble(-StrikerReach, StrikerReach));
            strike.StrikeAngle = static_cast<float>(_random.NextDouble(-90, 90));
            strike.StrikePower = static_cast<float>(_random.NextDouble(0.08, MostPower));
        }
        return Net_CaromData{.clientActionData = strike};
    }

    int _seat = -1, _team = 0, _players = 0;
    std::vector<simphys::FloatVector2> _coins;
    bool _struck = false;  // Until the server shows his strike.
};

}  // namespace

BenchGame CarromBenchGame() {
    return {.Key = GameKey,
            .People = 2,
            .Weight = 3,
            .Settings =
                [](Net_primaryRoom& room) {
                    room.GameType = FreestyleMode;
                    room.numdast = Settings::LowestTarget;
                },
            .MakePlayer = [](const PlayerContext& context) { return std::make_unique<CarromPlayer>(context); },
            .EndsWithResult = true};
}

}  // namespace pelmix::bench
