// DivOruzi's simulated player, who plays against the clock. He chooses a hand of five cards and is ready; in the
// battle he counts his gold on from the last he was shown, at the rate that it grows, as the table's counter does,
// and plays a card of his hand as soon as he can pay for it and it is rebuilt, one at a time: the next only once the
// server's answer has taken its price off.
#include <algorithm>
#include <map>

#include "bench/load/game_player.h"
#include "games/action/divoruzi/descriptor.h"
#include "games/action/divoruzi/rules.h"

namespace pelmix::bench {
namespace {

using namespace divoruzi;

constexpr int HandUnits = 4, HandOthers = 1;
// Gold is counted short by this, so that he never asks for more than he has.
constexpr double GoldMargin = 0.25;
// He gives up waiting for an answer after this: the card may still wait for its turn to leave, and a newer one then
// takes its place.
constexpr double AnswerWait = 10;

double Seconds(Duration time) {
    return std::chrono::duration<double>(time).count();
}

// The hand: units, which bring castles down, and another card.
std::vector<const DivOruziCharacterInformation*> DealHand(Random& random) {
    std::vector<const DivOruziCharacterInformation*> units, others;
    for (const DivOruziCharacterInformation& row : BuiltInCatalogue().Rows())
        (row.IsUnit() ? units : others).push_back(&row);
    random.Shuffle(units);
    random.Shuffle(others);
    units.resize(std::min<std::size_t>(units.size(), HandUnits));
    for (int i = 0; i < HandOthers && i < std::ssize(others); ++i) units.push_back(others[i]);
    return units;
}

class Warlord : public SimulatedPlayer {
public:
    explicit Warlord(const PlayerContext& context) : SimulatedPlayer(context), _hand(DealHand(_random)) {}

    std::vector<AnyRecord> OnGameData(const AnyRecord& data, bool isResumed) override {
        const auto* view = data.As<DivOruziGame>();
        if (!view) return {};
        // Back after a break, he takes the table as he finds it: what he sent meanwhile may be lost.
        if (isResumed) {
            _ready = false;
            // The card may have been taken while he was away: it is counted as played when he came back.
            if (_pending) _resumedCard = _pending->Card;
            _pending.reset();
        }
        const auto me = std::ranges::find(view->Players, Me(), [](const DivOruziPlayer& p) { return p.UserID; });
        if (me == view->Players.end()) return {};
        _team = me->Team;
        // The teams' copies differ in what each may not see, not in the castles or the gold.
        std::string golds;
        for (const DivOruziPlayer& player : view->Players) golds += fmt::format("{},", player.Gold);
        AddToStory(fmt::format("{} {} {} {} {}", view->CastleOneHealth, view->CastleTwoHealth, view->EndGmae,
                               view->WinnerTeam, golds));
        for (const auto& [id, trap] : view->SpawnedTraps) {
            if (trap.Team != _team && trap.State == 0) {
                Fault(fmt::format("{}: {} was shown the other side's armed trap", RoomId(), Me()));
            }
        }
        if (view->EndGmae) {
            _won = view->WinnerTeam == _team;
            _over = true;
            return {};
        }
        _started = view->GameStarted;
        // Its time is known at the next tick, between which and the last it came.
        _golds.push_back(me->Gold);
        if (_started || me->Reday || _ready) return {};
        _ready = true;
        return {Send({.Type = ClientDataType::SetCards, .Reday = true})};
    }

    std::vector<AnyRecord> OnTick(Duration time) override {
        const double now = Seconds(time);
        const double arrived = _lastTick ? (*_lastTick + now) / 2 : now;
        _lastTick = now;
        for (const float gold : std::exchange(_golds, {})) Count(gold, arrived);
        if (_resumedCard) _lastUse[*std::exchange(_resumedCard, std::nullopt)] = arrived;
        if (!_started || _over || !_gold) return {};
        if (_pending && now - _pending->At > AnswerWait) _pending.reset();
        if (_pending) return {};
        const double gold = _gold->Amount + Growth(now - _gold->At) - GoldMargin;
        std::vector<const DivOruziCharacterInformation*> playable;
        for (const DivOruziCharacterInformation* row : _hand) {
            const auto last = _lastUse.find(row->CardId());
            const bool rebuilt = last == _lastUse.end() || now - last->second >= row->RebuildTime;
            if (rebuilt && PriceOf(*row) <= gold) playable.push_back(row);
        }
        if (playable.empty()) return {};
        const DivOruziCharacterInformation& row = *_random.Pick(playable);
        _pending = Pending{.Card = row.CardId(), .Price = PriceOf(row), .At = now};
        return {Send(CardRequest(row, _team, _random))};
    }

private:
    struct Gold {
        double Amount = 0;
        double At = 0;
    };
    struct Pending {
        int Card = 0;
        int Price = 0;
        double At = 0;
    };

    // Every player earns at the same rate while the battle runs, without workers.
    static double Growth(double seconds) { return server_values::GoldBoost * std::max(seconds, 0.0); }

    // A view whose gold is short of what the last one would have grown to by about the price is the answer to his
    // card: nothing else takes gold away.
    void Count(float shown, double at) {
        if (_pending && _gold && shown < _gold->Amount + Growth(at - _gold->At) - _pending->Price / 2.0) {
            _lastUse[_pending->Card] = at;
            _pending.reset();
        }
        _gold = Gold{shown, at};
    }

    AnyRecord Send(DivOruziClientSendedData info) const {
        info.UserID = Me();
        info.RoomID = RoomId();
        return Net_VurOvurData{std::move(info)};
    }

    const std::vector<const DivOruziCharacterInformation*> _hand;
    int _team = 0;
    bool _ready = false, _started = false, _over = false;
    std::vector<float> _golds;  // Shown since the last tick, in order.
    std::optional<double> _lastTick;
    std::optional<Gold> _gold;
    std::optional<Pending> _pending;
    std::optional<int> _resumedCard;
    std::map<int, double> _lastUse;  // By card, when its answer came.
};

}  // namespace

BenchGame DivOruziBenchGame() {
    return {.Key = GameKey,
            .People = 4,
            .Weight = 3,
            // The weakest castles that the creation form offers, neither soldier control nor workers; it has no
            // robots that play.
            .Settings = [](Net_primaryRoom& room) { room.numdast = LeastCastleHealth; },
            .MakePlayer = [](const PlayerContext& context) { return std::make_unique<Warlord>(context); },
            .TickPeriod = 250ms,
            .EndsWithResult = true};
}

}  // namespace pelmix::bench
