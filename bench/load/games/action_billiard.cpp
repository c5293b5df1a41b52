// Billiard's simulated player. He keeps his own copy of the table, put where the server last sent its balls, and
// replays his own strikes from there with the same run as the server, to report what came of it, as a phone does. A
// replay takes tens of milliseconds, and so runs off the threads that bring every table its records. The server
// decides on the striker's report alone, so the other player's replay, which a phone shows, is left out: it would
// cost the bench a replay and the server nothing but a line in its log, and it waits for no answer. On his
// turn he cuts a ball of his group, or the eight when they are down, into the pocket that gives the straightest
// line from the cue ball, placing the cue ball first when it is in his hand; now and then he strikes anyhow.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "bench/load/game_player.h"
#include "games/billiard/rules.h"
#include "games/kit/board/cut.h"

namespace pelmix::bench {
namespace {

using namespace billiard;

constexpr int TurnSeconds = 15;  // The shortest turn that the creation form offers.
constexpr double CarelessChance = 0.15;
// Cue-ball places that he tries besides the first allowed one, with the ball in hand.
constexpr int PlacesTried = 8;
constexpr double LeastStraightness = 0.3;
// Lengths below these count as none: a ball's run to a pocket or the cue ball's shot, and a segment squared.
constexpr double ShortestRun = 1e-6, NoSegment = 1e-9;
constexpr double PowerPerUnit = 1.0 / 2500, LeastPower = 0.3, MostPower = 0.9;
// The table's inside, for the places that he tries.
constexpr double HalfWidth = 361, HalfLength = 747;

struct Point {
    double X = 0, Y = 0;
};
Point Of(const Vector2& at) {
    return {at.X.ToDouble(), at.Y.ToDouble()};
}
struct Aim {
    double Angle = 0, Power = 0, Score = -1;
};

void Place(BilliardPhysics& table, const BallData& cue, const std::vector<BallData>& balls) {
    const auto place = [](BilliardPhysics::BilliardBall& ball, const BallData& data) {
        ball.Entity.Position = data.Position;
        ball.Entity.Velocity = {};
        BilliardPhysics::SetPocketed(ball, data.IsPocketed);
    };
    place(*table.CueBall, cue);
    for (std::size_t i = 0; i < balls.size() && i < table.ColoredBalls.size(); ++i)
        place(*table.ColoredBalls[i], balls[i]);
}

// What came of a strike, played out on a table of its own, put where the balls last stood, if they have been sent.
client_action::StrikeResult Replayed(const BallData& cue, const std::vector<BallData>& balls,
                                     const server_action::Strike& data) {
    BilliardPhysics table;
    StrikeRecorder recorder(table);
    if (!balls.empty()) Place(table, cue, balls);
    RunStrike(table, ReplaySetupOf(data));
    return StrikeResultOf(table, recorder.Record);
}

class BilliardPlayer : public SimulatedPlayer {
public:
    explicit BilliardPlayer(const PlayerContext& context)
        : SimulatedPlayer(context), _table(std::make_unique<BilliardPhysics>()) {}

    std::vector<AnyRecord> OnGameData(const AnyRecord& data, bool isResumed) override {
        const auto* carrier = data.As<Net_BilliardData>();
        if (!carrier || !carrier->ServerMessage) return {};
        // Back after a break, he takes the table as he finds it: what he sent meanwhile may be lost.
        if (isResumed) {
            _struck = _turnOpen = _initialised = false;
        }
        const BilliardServerMessage& message = *carrier->ServerMessage;
        if (message.ClientId != Me() || message.IsSpectator) {
            Fault(fmt::format("{}: {} was sent another's record", RoomId(), Me()));
            return {};
        }
        _index = message.ClientIndex;
        Follow(message);
        std::vector<AnyRecord> answer;
        // The table asks for the whole match when it opens.
        if (!_initialised) {
            _initialised = true;
            answer.push_back(Call(BilliardClientAction::RequestInitialize, client_action::RequestInitializeData{}));
        }
        if (std::optional<AnyRecord> move = Dispatch(message)) answer.push_back(std::move(*move));
        return answer;
    }

    LongWork TakeLongWork() override { return std::exchange(_replay, {}); }

private:
    // What the server sends to everybody at once. Turn changes are left out: the server also answers a player alone
    // with the turn as it stands, and the seconds then left, when his table opens, which the other player is not sent.
    void Follow(const BilliardServerMessage& message) {
        using enum BilliardServerAction;
        const auto shared = {Strike, PocketSelected, GameEnded, UpdateScores};
        if (std::ranges::count(shared, message.Action) > 0)
            AddToStory(fmt::format("{} {}", static_cast<int>(message.Action), message.ActionData.Str()));
    }

    template <class Record>
    static AnyRecord Call(const PlayerContext& me, BilliardClientAction action, const Record& record) {
        return Net_BilliardData{.ClientMessage =
                                    BilliardClientMessage{me.UserId, me.RoomId, action, ActionText(record)}};
    }
    template <class Record>
    AnyRecord Call(BilliardClientAction action, const Record& record) const {
        return Call(_context, action, record);
    }

    std::optional<AnyRecord> Dispatch(const BilliardServerMessage& message) {
        const std::string_view text = message.ActionData;
        using enum BilliardServerAction;
        switch (message.Action) {
            case UpdateBalls:
                if (const auto data = ReadAction<server_action::UpdateBalls>(text)) {
                    _cue = data->CueBall;
                    _balls = data->Balls;
                    Place(*_table, _cue, _balls);
                }
                return std::nullopt;
            case UpdateAvailableBalls:
                if (const auto data = ReadAction<server_action::UpdateAvailableBalls>(text)) {
                    _groups = data->ClientsBallType;
                    // The turn opens with its turn change, then the balls and the groups as they stand.
                    if (std::exchange(_turnOpen, false)) return Shoot();
                }
                return std::nullopt;
            case TurnChange:
                if (const auto data = ReadAction<server_action::TurnChange>(text)) {
                    // A strike that the server has not shown before the next turn came after the turn's time, or was
                    // refused.
                    if (data->TimerTime > 0 && std::exchange(_struck, false)) CountLateMove();
                    _turnOpen = data->CurrentTurn == _index && data->TimerTime > 0;
                    _inHand = data->CanMoveCue || data->IsBreaking;
                    _kitchenOnly = data->IsBreaking || data->IsBreakFoul || data->IsKitchenRestricted;
                    // A call of the eight's pocket holds for the shot of the turn that follows it.
                    if (data->CurrentTurn != _index) _calledPocket.reset();
                }
                return std::nullopt;
            case EnablePocketSelection:
                if (const auto data = ReadAction<server_action::EnablePocketSelection>(text);
                    data && data->CurrentTurn == _index) {
                    _calledPocket = CallPocket();
                    return Call(BilliardClientAction::SelectPocket, client_action::SelectPocket{*_calledPocket});
                }
                return std::nullopt;
            case PocketSelected:
                if (const auto data = ReadAction<server_action::PocketSelected>(text))
                    _calledPocket = data->PocketIndex;
                return std::nullopt;
            case Strike:
                if (const auto data = ReadAction<server_action::Strike>(text); data && std::exchange(_struck, false))
                    Replay(*data);
                return std::nullopt;
            case GameEnded:
                if (const auto data = ReadAction<server_action::GameEnded>(text))
                    SetWon(!data->IsDraw && data->WinnerIndex == _index);
                return std::nullopt;
            default: return std::nullopt;
        }
    }

    // The strike played out from where the balls stood; the server's balls settle any difference afterwards.
    void Replay(const server_action::Strike& data) {
        _replay = [me = _context, cue = _cue, balls = _balls, data] {
            return std::vector<AnyRecord>{Call(me, BilliardClientAction::StrikeResult, Replayed(cue, balls, data))};
        };
    }

    // The balls that he may aim at now.
    std::vector<int> Targets() const {
        const std::optional<int> group =
            _index >= 0 && _index < std::ssize(_groups) ? _groups[_index] : std::optional<int>();
        std::vector<int> targets;
        for (int i = 0; i < BilliardPhysics::ColoredBallCount; ++i) {
            const BilliardPhysics::BilliardBall& ball = *_table->ColoredBalls[i];
            if (ball.Pocketed || i == BilliardPhysics::EightBallIndex) continue;
            if (!group || (*group == BilliardPhysics::SolidType) == (i < BilliardPhysics::EightBallIndex))
                targets.push_back(i);
        }
        if (targets.empty()) targets.push_back(BilliardPhysics::EightBallIndex);
        return targets;
    }

    std::vector<int> Pockets() const {
        if (_calledPocket) return {*_calledPocket};
        std::vector<int> all(PocketCount);
        for (int i = 0; i < PocketCount; ++i) all[i] = i;
        return all;
    }

    // The pocket nearest the eight ball, for the call before it is played.
    int CallPocket() const {
        const Point eight = Of(_table->ColoredBalls[BilliardPhysics::EightBallIndex]->Position());
        int nearest = 0;
        for (int i = 1; i < PocketCount; ++i) {
            if (cut::Length(cut::Minus(Of(_table->Pockets[i]->Entity.Position), eight)) <
                cut::Length(cut::Minus(Of(_table->Pockets[nearest]->Entity.Position), eight)))
                nearest = i;
        }
        return nearest;
    }

    Aim BestCut(Point cue) const {
        const double ballSpan = 2 * BilliardPhysics::BallRadius.ToDouble();
        Aim best;
        for (const int target : Targets()) {
            const Point ball = Of(_table->ColoredBalls[target]->Position());
            for (const int pocket : Pockets()) {
                const Point hole = Of(_table->Pockets[pocket]->Entity.Position);
                const auto line = cut::CutInto(ball, hole, ballSpan, ShortestRun);
                if (!line) continue;
                const Point shot = cut::Minus(line->Ghost, cue);
                const double shotLength = cut::Length(shot);
                double score = line->Straightness(shot, ShortestRun);
                if (score < LeastStraightness) continue;
                for (int other = 0; other < BilliardPhysics::ColoredBallCount; ++other) {
                    const BilliardPhysics::BilliardBall& blocker = *_table->ColoredBalls[other];
                    if (other == target || blocker.Pocketed) continue;
                    if (line->Blocked(Of(blocker.Position()), cue, ballSpan, NoSegment)) score -= 0.5;
                }
                if (score <= best.Score) continue;
                double angle = std::atan2(shot.Y, shot.X) * 180 / std::numbers::pi;
                if (angle < 0) angle += 360;
                best = {angle,
                        std::clamp(LeastPower + (shotLength + line->RunLength) * PowerPerUnit, LeastPower, MostPower),
                        score};
            }
        }
        return best;
    }

    AnyRecord Shoot() {
        Match match;
        match.TurnBallInHand = _inHand;
        match.TurnKitchenOnly = _kitchenOnly;
        std::vector<Vector2> places{_inHand ? LegalCueSpot(match, *_table) : _table->CueBall->Position()};
        for (int i = 0; _inHand && i < PlacesTried; ++i) {
            const Vector2 at{Decimal::FromDouble(std::round(_random.NextDouble(-HalfWidth, HalfWidth))),
                             Decimal::FromDouble(std::round(_random.NextDouble(-HalfLength, HalfLength)))};
            if (PlacementAllowed(match, *_table, at)) places.push_back(at);
        }
        Vector2 from = places.front();
        Aim best;
        for (const Vector2& place : places) {
            const Aim aim = BestCut(Of(place));
            if (aim.Score > best.Score) std::tie(from, best) = std::tie(place, aim);
        }
        client_action::Strike strike = RandomStrike(_random, from);
        if (best.Score > 0 && !_random.Chance(CarelessChance)) {
            strike.StrikeAngle = static_cast<float>(best.Angle);
            strike.StrikePower = static_cast<float>(best.Power);
            strike.HitPointX = strike.HitPointY = Decimal();
        }
        _calledPocket.reset();
        _struck = true;
        return Call(BilliardClientAction::Strike, strike);
    }

    std::unique_ptr<BilliardPhysics> _table;
    BallData _cue;  // Where the server last put the balls.
    std::vector<BallData> _balls;
    LongWork _replay;
    int _index = -1;
    BallGroups _groups;
    bool _initialised = false;
    bool _turnOpen = false;  // His turn has begun; he strikes once its balls have come.
    bool _inHand = false, _kitchenOnly = false;
    std::optional<int> _calledPocket;
    bool _struck = false;  // Until his strike comes back to be replayed.
};

}  // namespace

BenchGame BilliardBenchGame() {
    return {.Key = GameKey,
            .People = 2,
            .Weight = 3,
            // Eight-ball, the game that the creation form offers first.
            .Settings = [](Net_primaryRoom& room) { room.IntList = {TurnSeconds}; },
            .MakePlayer = [](const PlayerContext& context) { return std::make_unique<BilliardPlayer>(context); },
            .EndsWithResult = true};
}

}  // namespace pelmix::bench
