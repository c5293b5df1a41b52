// AirSoccer's simulated player. He keeps the field as the server last sent it; a captain chooses his side's
// formation, and on his turn he flicks the disc of his side that cuts the ball most squarely at the goal he
// attacks, now and then any disc anywhere, in the terms of his own view.
#include <algorithm>
#include <cmath>

#include "bench/load/game_player.h"
#include "games/board/airsoccer/rules.h"

namespace pelmix::bench {
namespace {

using namespace airsoccer;

// Where a disc's centre is as it touches the ball, and where the goals lie.
constexpr float ContactDistance = 0.4925f, GoalLine = 5.0f;
constexpr float LeastPower = 0.14f;
constexpr double CarelessChance = 0.25;
constexpr float DegreesPerRadian = 57.29578f;
constexpr int Captains = 2;

struct Point {
    float X = 0, Y = 0;
};

Point Of(const AirSoccerCoinData& coin) {
    return {coin.position.X.ToFloat(), coin.position.Y.ToFloat()};
}

class AirSoccerPlayer : public SimulatedPlayer {
public:
    explicit AirSoccerPlayer(const PlayerContext& context) : SimulatedPlayer(context) {}

    std::vector<AnyRecord> OnGameData(const AnyRecord& data, bool isResumed) override {
        const auto* carrier = data.As<Net_AirSoccerData>();
        if (!carrier) return {};
        // Back after a break, he takes the table as he finds it: what he sent meanwhile may be lost.
        if (isResumed) {
            _struck = false;
        }
        const AirSoccerServerActionData& record = carrier->serverData;
        const auto seat = std::ranges::find(record.Clients, Me(), [](const AirSoccerClientData& c) { return c.id; });
        if (seat == record.Clients.end()) return {};
        _index = static_cast<int>(seat - record.Clients.begin());
        _team = seat->team;
        if (record.Defenders) {
            _discs.clear();
            for (const AirSoccerCoinData& disc : *record.Defenders) _discs.push_back(Of(disc));
            _ball = Of(record.Ball);
        }
        Follow(record);
        switch (record.ServerAction) {
            case AirSoccerServerAction::Strike: _struck = false; return {};
            case AirSoccerServerAction::GameEnded: SetWon(record.intData == _team); return {};
            case AirSoccerServerAction::SetTurn:
                // Until both sides have a formation, the turn is the captains' to choose one.
                if (record.intData == -1) {
                    if (_index >= Captains || _chose) return {};
                    _chose = true;
                    return {Carrier(AirSoccerClientAction::UpdateFormations, 0, 0, _random.Next(FormationCount))};
                }
                // A strike that the server has not shown before the next turn came after the turn's time, or was
                // refused.
                if (std::exchange(_struck, false)) CountLateMove();
                if (record.Turn != Me() || std::ssize(_discs) != DiscCount) return {};
                _struck = true;
                return {Strike()};
            default: return {};
        }
    }

private:
    // Everybody is sent each record but the one that tells a side to wait for the other's formation.
    void Follow(const AirSoccerServerActionData& record) {
        if (record.ServerAction == AirSoccerServerAction::Wait) return;
        std::string text = fmt::format("{} {} {} {} {} {}", static_cast<int>(record.ServerAction), record.Turn.Str(),
                                       record.intData, record.StrikeAngle, record.StrikePower, record.strikerIndex);
        for (const AirSoccerClientData& client : record.Clients) text += fmt::format(" {}", client.score);
        for (const AirSoccerCoinData& disc : record.Defenders.value_or(std::vector<AirSoccerCoinData>()))
            text += fmt::format(" {}:{}", disc.position.X.ToString(), disc.position.Y.ToString());
        AddToStory(text);
    }

    AnyRecord Carrier(AirSoccerClientAction action, float angle, float power, int index) const {
        return Net_AirSoccerData{.clientData = {.RoomId = RoomId(),
                                                .ClientId = Me(),
                                                .ClientAction = action,
                                                .StrikeAngle = angle,
                                                .StrikePower = power,
                                                .strikerIndex = index}};
    }

    AnyRecord Strike() {
        const float goalY = _team == 0 ? GoalLine : -GoalLine;
        const float toGoal = std::hypot(-_ball.X, goalY - _ball.Y);
        const Point along{-_ball.X / toGoal, (goalY - _ball.Y) / toGoal};
        const Point contact{_ball.X - ContactDistance * along.X, _ball.Y - ContactDistance * along.Y};
        const int first = _team * DiscsPerTeam;
        int disc = first + _random.Next(DiscsPerTeam);
        float angle = static_cast<float>(_random.NextDouble(-180, 180));
        float squarest = -2;
        for (int own = first; own < first + DiscsPerTeam; ++own) {
            const Point aim{contact.X - _discs[own].X, contact.Y - _discs[own].Y};
            const float length = std::hypot(aim.X, aim.Y);
            if (length < 0.01f) continue;
            const float square = (aim.X * along.X + aim.Y * along.Y) / length;
            if (square <= squarest) continue;
            squarest = square;
            disc = own;
            angle = std::atan2(-aim.X, aim.Y) * DegreesPerRadian;
        }
        if (_random.Chance(CarelessChance)) {
            disc = first + _random.Next(DiscsPerTeam);
            angle = static_cast<float>(_random.NextDouble(-180, 180));
        }
        // His view of the field is turned by a half turn when he plays the far side.
        const float viewAngle = angle - (_team == 1 ? 180.0f : 0.0f);
        return Carrier(AirSoccerClientAction::Strike, viewAngle,
                       static_cast<float>(_random.NextDouble(LeastPower, MostPower)), disc);
    }

    int _index = -1, _team = 0;
    std::vector<Point> _discs;
    Point _ball;
    bool _chose = false;   // His side's formation, as its captain.
    bool _struck = false;  // Until the server shows his strike.
};

}  // namespace

BenchGame AirSoccerBenchGame() {
    return {.Key = GameKey,
            .People = 2,
            .Weight = 3,
            // One goal wins; one strike a turn and no passes, the fewest that the creation form offers.
            .Settings =
                [](Net_primaryRoom& room) {
                    room.numdast = 1;
                    room.IntList = {1, 0};
                },
            .MakePlayer = [](const PlayerContext& context) { return std::make_unique<AirSoccerPlayer>(context); },
            .EndsWithResult = true};
}

}  // namespace pelmix::bench
