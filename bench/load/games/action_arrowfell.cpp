// Arrowfell's simulated player. In the set-up he picks an archer and is ready; the host, once everybody is, chooses
// a short game and starts it. On his turn he aims at a foe: he tries a few throws over the map with the rules' own
// flight, as a player tries the preview dots, and shoots the first that hits, or else the last he tried.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "bench/load/game_player.h"
#include "games/action/arrowfell/rules.h"
#include "platform/files/files.h"
#include "platform/json/json.h"
#include "protocol/game_types.h"

namespace pelmix::bench {
namespace {

using namespace arrowfell;

// The table's launch point from the archer, and the throws that he tries before he shoots.
constexpr ArrowfellVector2 Launch{0.3F, 1.2F};
constexpr int Tries = 6;
constexpr float Gravity = 9.8F;
// A short game: the shortest turns, little health and no healing shots.
constexpr int StartHealth = 60;

// The maps that the programs beside him read.
const MapSet& Maps() {
    static const MapSet maps = MapSet::Load(ProgramFolder() / "content" / GameKey / MapsFileName).value_or(MapSet());
    return maps;
}

// The velocity that carries an arrow from `from` through `to` at `degrees` above the horizontal, if that angle can.
std::optional<ArrowfellVector2> Throw(ArrowfellVector2 from, ArrowfellVector2 to, float degrees) {
    const float dx = std::abs(to.x - from.x);
    const float angle = degrees * std::numbers::pi_v<float> / 180;
    const float rise = dx * std::tan(angle) - (to.y - from.y);
    if (dx < 0.01F || rise <= 0) return std::nullopt;
    const float speed = std::sqrt(Gravity * dx * dx / (2 * std::cos(angle) * std::cos(angle) * rise));
    const float side = to.x < from.x ? -1.0F : 1.0F;
    return ArrowfellVector2{side * speed * std::cos(angle), speed * std::sin(angle)};
}

class Archer : public SimulatedPlayer {
public:
    explicit Archer(const PlayerContext& context) : SimulatedPlayer(context) {}

    std::vector<AnyRecord> OnGameData(const AnyRecord& data, bool isResumed) override {
        const auto* carrier = data.As<Net_ArrowfellData>();
        if (!carrier || !carrier->GameData) return {};
        // Back after a break, he takes the table as he finds it: what he sent meanwhile may be lost.
        if (isResumed) {
            _started = _shot = false;
        }
        const ArrowfellGame& game = *carrier->GameData;
        AddToStory(WriteJson(game, Dialect::Plain));
        const int me = IndexOf(game, Me());
        if (game.EndGame) {
            _won = IsListed(game.WinnerPlayersName);
            return {};
        }
        if (me < 0 || !InPlay(game.Players[me])) return {};
        if (game.State == ArrowFellGameState::CharacterSelect) return Prepare(game, me);
        // One shot a turn: the view that answers it has passed the turn on.
        if (game.Nobat != Me()) {
            // His turn passed on without his shot: it came after the turn's time, or was refused.
            if (std::exchange(_shot, false) && game.ShooterPlayer != Me()) CountLateMove();
            return {};
        }
        if (_shot || !Maps().Has(game.MapID)) return {};
        _shot = true;
        return {Request(Aim(game, me))};
    }

private:
    bool IsListed(const std::vector<std::string>& names) const { return std::ranges::count(names, Me()) > 0; }

    AnyRecord Request(ArrowfellClientSendedData info) const {
        info.Name = Me();
        info.RoomID = RoomId();
        return Net_ArrowfellData{.clientData = std::move(info)};
    }

    std::vector<AnyRecord> Prepare(const ArrowfellGame& game, int me) {
        if (game.Host != Me()) {
            if (game.Players[me].Reday) return {};
            return {Request(
                {.DataType = SendedDataType::GameSetting, .Reday = true, .CharacterID = _random.Next(CharacterKinds)})};
        }
        const auto ready = [](const ArrowfellPlayer& player) { return player.Reday || IsRobotId(player.Name); };
        if (_started || !std::ranges::all_of(game.Players, ready)) return {};
        _started = true;
        if (Maps().Count() == 0) Fault(fmt::format("{}: the player has no maps", RoomId()));
        return {Request({.DataType = SendedDataType::GameSetting,
                         .Reday = true,
                         .CharacterID = _random.Next(CharacterKinds),
                         .MapID = _random.Next(std::max(Maps().Count(), 1)),
                         .GameTime = ShortestTurn,
                         .Health = StartHealth,
                         .AmpolCount = 0,
                         .HostStarted = true})};
    }

    ArrowfellClientSendedData Aim(const ArrowfellGame& game, int me) {
        const Map& map = Maps().At(game.MapID);
        const ArrowfellPlayer& archer = game.Players[me];
        const float fastest = PowerLimit * map.File.ArrowPower;
        std::vector<int> foes;
        for (int i = 0; i < std::ssize(game.Players); ++i) {
            const ArrowfellPlayer& other = game.Players[i];
            if (i != me && InPlay(other) && other.TeamIndex != archer.TeamIndex) foes.push_back(i);
        }
        const ArrowfellVector2 from{archer.Position.x + Launch.x, archer.Position.y + Launch.y};
        ArrowfellVector2 velocity{fastest / 2, fastest / 2};
        for (int attempt = 0; attempt < Tries && !foes.empty(); ++attempt) {
            const ArrowfellVector2 to = game.Players[_random.Pick(foes)].Position;
            const float degrees = static_cast<float>(_random.NextDouble(15, 70));
            const std::optional<ArrowfellVector2> tried =
                Throw(from, {to.x + static_cast<float>(_random.NextDouble(-0.3, 0.3)), to.y + 1}, degrees);
            if (!tried || std::hypot(tried->x, tried->y) > fastest) continue;
            velocity = *tried;
            if (CheckSimpleArrow(game, map, me, from, velocity).Target >= 0) break;
        }
        return {.DataType = SendedDataType::Shoot,
                .ArrowVelocity = velocity,
                .InstantiatePos = Launch,
                .FaceDir = velocity.x < 0 ? -1 : 1,
                .Angle = static_cast<int>(std::atan2(velocity.y, std::abs(velocity.x)) * 180 / std::numbers::pi)};
    }

    bool _started = false;  // As the host, he has started the battle.
    bool _shot = false;     // In this turn.
};

}  // namespace

BenchGame ArrowfellBenchGame() {
    return {.Key = GameKey,
            .People = 2,
            .Weight = 3,
            // Everything is chosen at the table; the creation form adds nothing.
            .Settings = [](Net_primaryRoom&) {},
            .MakePlayer = [](const PlayerContext& context) { return std::make_unique<Archer>(context); },
            .EndsWithResult = true};
}

}  // namespace pelmix::bench
