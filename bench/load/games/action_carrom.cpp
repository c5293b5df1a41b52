// Carrom's simulated player. He keeps the board as the server last sent it; on his turn he slides the striker along
// his baseline to the place that gives the straightest cut of a coin into a pocket, and strikes it so, in the terms
// of his own turned view, as the table sends a strike.
#include <algorithm>
#include <cmath>

#include "bench/load/game_player.h"
#include "games/board/carrom/descriptor.h"
#include "games/board/carrom/rules.h"

namespace pelmix::bench {
namespace {

using namespace carrom;
using Point = simphys::FloatVector2;

// The freestyle game to the lowest target of the creation form: every coin scores, so games end soonest.
constexpr int FreestyleMode = 2;
constexpr float CoinReach = 0.36f, SlideStep = 0.235f, LeastStraightness = 0.55f;
constexpr double CarelessChance = 0.15;

Point Minus(Point a, Point b) {
    return {a.X - b.X, a.Y - b.Y};
}
float Dot(Point a, Point b) {
    return a.X * b.X + a.Y * b.Y;
}
float Length(Point a) {
    return std::sqrt(Dot(a, a));
}
float DistanceToSegment(Point p, Point a, Point b) {
    const Point ab = Minus(b, a);
    const float t = std::clamp(Dot(Minus(p, a), ab) / std::max(Dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    return Length(Minus(p, {a.X + ab.X * t, a.Y + ab.Y * t}));
}

struct Aim {
    float Place = 0, BoardAngle = 0, Power = 0, Score = -1;
};

// The straightest cut of any coin on the board into any pocket, from a place along his baseline.
Aim BestCut(const std::vector<Point>& coins, int seat, int players) {
    Aim best;
    for (std::size_t k = 0; k < coins.size(); ++k) {
        for (const simphys::Vector2& pocket : CarromPhysics::HolesPositions) {
            const Point hole = simphys::ToKilnVector(pocket);
            const Point run = Minus(hole, coins[k]);
            const float runLength = Length(run);
            const Point u{run.X / runLength, run.Y / runLength};
            const Point ghost{coins[k].X - u.X * CoinReach, coins[k].Y - u.Y * CoinReach};
            for (float place = -StrikerReach; place <= StrikerReach; place += SlideStep) {
                const Point from = BoardPosition(seat, players, place);
                const Point shot = Minus(ghost, from);
                const float shotLength = Length(shot);
                const float straightness = Dot(shot, u) / std::max(shotLength, 1e-4f);
                if (straightness < LeastStraightness) continue;
                float score = straightness;
                for (std::size_t other = 0; other < coins.size(); ++other) {
                    if (other == k) continue;
                    if (Length(Minus(coins[other], from)) < 2 * CoinReach) score -= 2;
                    if (DistanceToSegment(coins[other], from, ghost) < CoinReach ||
                        DistanceToSegment(coins[other], coins[k], hole) < CoinReach)
                        score -= 0.5f;
                }
                if (score <= best.Score) continue;
                const float power = std::clamp(0.05f + 0.03f * (shotLength + runLength), 0.08f, MostPower);
                best = {place, std::atan2(-shot.X, shot.Y) * RadiansToDegrees, power, score};
            }
        }
    }
    return best;
}

class CarromPlayer : public GamePlayer {
public:
    explicit CarromPlayer(const PlayerContext& context) : _me(context), _random(context.Seed) {}

    std::vector<AnyRecord> OnGameData(const AnyRecord& data, bool isResumed) override {
        const auto* record = data.As<ServerActionData>();
        if (!record) return {};
        // Back after a break, he takes the table as he finds it: what he sent meanwhile may be lost.
        if (isResumed) {
            _struck = false;
        }
        if (record->ClientId != _me.UserId) {
            _faults.push_back(fmt::format("{}: {} was sent another player's record", _me.RoomId, _me.UserId));
        }
        const auto seat = std::ranges::find(record->Clients, _me.UserId, [](const CaromClientData& c) { return c.id; });
        if (seat != record->Clients.end()) {
            _seat = static_cast<int>(seat - record->Clients.begin());
            _team = seat->team;
        }
        _players = static_cast<int>(record->Clients.size());
        Follow(*record);
        switch (record->ServerAction) {
            case CaromServerAction::UpdateCoins: Keep(*record); return {};
            case CaromServerAction::Strike: _struck = false; return {};
            case CaromServerAction::GameEnded: _won = record->intData == _team; return {};
            case CaromServerAction::SetTurn:
                // A strike that the server has not shown before the next turn came after the turn's time, or was
                // refused.
                _lateStrikes += std::exchange(_struck, false);
                if (record->Turn != _me.UserId || _seat < 0) return {};
                _struck = true;
                return {Strike()};
            default: return {};
        }
    }

    std::vector<std::string> TakeFaults() override { return std::exchange(_faults, {}); }
    bool Won() const override { return _won; }
    int TakeLateMoves() override { return std::exchange(_lateStrikes, 0); }
    size_t Story() const override { return _story; }

private:
    // Everybody is sent each record, turned to his own seat only in the pocket of a queen.
    void Follow(const ServerActionData& record) {
        std::string text = fmt::format("{} {} {} {}", static_cast<int>(record.ServerAction), record.Turn.Str(),
                                       record.StrikeAngle, record.StrikePower);
        if (record.ServerAction == CaromServerAction::GameEnded) text += fmt::format(" {}", record.intData);
        for (const CaromClientData& client : record.Clients) text += fmt::format(" {}", client.score);
        for (const CoinData& coin : record.Coins.value_or(std::vector<CoinData>()))
            text += " " + coin.position.ToString() + (coin.pocketed ? "p" : "");
        Tell(text);
    }
    // What every player of the table is shown alike goes into his story.
    void Tell(const std::string& text) { _story = std::hash<std::string>()(fmt::format("{} {}", _story, text)); }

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
        ClientActionData strike{.RoomId = _me.RoomId, .ClientId = _me.UserId};
        const Aim aim = BestCut(_coins, _seat, _players);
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

    const PlayerContext _me;
    Random _random;
    int _seat = -1, _team = 0, _players = 0;
    std::vector<Point> _coins;
    bool _struck = false;  // Until the server shows his strike.
    bool _won = false;
    int _lateStrikes = 0;
    size_t _story = 0;  // Of what every player of the table is shown alike.
    std::vector<std::string> _faults;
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
