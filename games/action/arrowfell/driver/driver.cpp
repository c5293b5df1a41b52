/*
 * Plays Arrowfell with random moves for the test harness. The driver reads the server's true state
 * and makes requests from it: settings while characters are chosen, then walks, weapon changes and
 * shots for the player whose turn it is. Aimed shots solve the same flight equation that the rules
 * use, so many of them hit. The illegal moves are picked by the current state, so that a request
 * which happens to be allowed is replaced by another.
 */
#include "games/action/arrowfell/driver/driver.h"

#include <cmath>
#include <numbers>

#include "platform/json/json.h"

namespace pelmix::arrowfell {
namespace {

// Must stay twice the 4.9 in the rules' Pos, or aimed arrows miss.
constexpr float Gravity = 9.8F;
constexpr ArrowfellVector2 Launch{0.3F, 1.2F};

const ArrowfellGame& StateOf(const DrivenGame& driven) {
    // The cast relies on Entry, which creates no other kind of server.
    return static_cast<const ArrowfellServer&>(driven.Server).Truth().Game;
}

const Map& MapOf(const DrivenGame& driven) {
    const auto& server = static_cast<const ArrowfellServer&>(driven.Server);
    return server.Truth().Maps->At(server.Truth().Game.MapID);
}

AnyRecord Request(ArrowfellClientSendedData info, const std::string& player, const ArrowfellGame& game) {
    info.Name = player;
    info.RoomID = game.RoomId;
    return Net_ArrowfellData{.clientData = std::move(info)};
}

// The upper bound of Next is exclusive, so turns last up to 30 seconds here. Some values, such as
// a map id that the set lacks, may lie outside what ApplySetting takes; it skips those and keeps
// the old value.
AnyRecord Settings(const ArrowfellGame& game, const std::string& player, Random& chance) {
    ArrowfellClientSendedData info{.DataType = SendedDataType::GameSetting,
                                   .Reday = chance.Chance(0.8),
                                   .CharacterID = chance.Next(CharacterKinds),
                                   .MapID = chance.Next(4),
                                   .GameTime = chance.Next(ShortestTurn, 31),
                                   .Health = chance.Next(10, 160),
                                   .AmpolCount = chance.Next(3),
                                   .HostStarted = chance.Chance(0.4),
                                   .CanMove = chance.Chance(0.6)};
    if (chance.Chance(0.3)) {
        for (std::size_t i = 0; i < game.Players.size(); ++i) info.TeamIndex.push_back(chance.Next(3));
    }
    // Index 0 is left out because the first player starts as host, and the host cannot be removed.
    if (game.Players.size() > 2 && chance.Chance(0.1)) info.DeletedCharacter = chance.Next(1, std::ssize(game.Players));
    return Request(info, player, game);
}

AnyRecord Shot(const DrivenGame& driven, int shooter) {
    const ArrowfellGame& game = StateOf(driven);
    const ArrowfellPlayer& me = game.Players[shooter];
    Random& chance = driven.Chance;
    std::vector<int> aims;
    for (int i = 0; i < std::ssize(game.Players); ++i) {
        const ArrowfellPlayer& other = game.Players[i];
        const bool foe = other.TeamIndex != me.TeamIndex;
        // The bow aims at other teams and the healing shot at the shooter's own. The comparison is
        // true for a foe with the main weapon and for a mate with the other.
        if (i != shooter && InPlay(other) && (foe == (me.WeaponName == MainWeapon))) aims.push_back(i);
    }
    const ArrowfellVector2 from{me.Position.x + Launch.x, me.Position.y + Launch.y};
    std::optional<ArrowfellVector2> velocity;
    if (!aims.empty() && chance.Chance(0.7)) {
        const ArrowfellVector2 to = game.Players[chance.Pick(aims)].Position;
        // Aims one unit above the target's position, up to 0.2 to either side, at 20 to 60
        // degrees.
        velocity = AimAt(from, {to.x + chance.Next(-1, 2) * 0.2F, to.y + 1}, static_cast<float>(chance.Next(20, 61)));
    }
    const float fastest = PowerLimit * MapOf(driven).File.ArrowPower;
    // With no target, no solution or a speed above the bow's limit, a random shot within the limit
    // replaces the aimed one. Its angle runs from half a radian below the horizontal to one above.
    if (!velocity || std::hypot(velocity->x, velocity->y) > fastest) {
        const double angle = chance.NextDouble(-0.5, 1.0);
        const float speed = static_cast<float>(chance.NextDouble(0, fastest));
        const float side = chance.Chance(0.5) ? 1.0F : -1.0F;
        velocity = ArrowfellVector2{side * speed * static_cast<float>(std::cos(angle)),
                                    speed * static_cast<float>(std::sin(angle))};
    }
    return Request({.DataType = SendedDataType::Shoot,
                    .ArrowVelocity = *velocity,
                    .InstantiatePos = Launch,
                    .FaceDir = velocity->x < 0 ? -1 : 1,
                    .Angle = chance.Next(-30, 61)},
                   me.Name, game);
}

}  // namespace

std::shared_ptr<const MapSet> HarnessMaps() {
    // The first call loads the maps and later calls share them; a failed load gives an empty set.
    static const std::shared_ptr<const MapSet> maps = [] {
        std::optional<MapSet> loaded = MapSet::Load(ARROWFELL_MAPS_FILE);
        return std::make_shared<const MapSet>(loaded ? std::move(*loaded) : MapSet());
    }();
    return maps;
}

// Solves dy = dx * tan(a) - g * dx² / (2 * v² * cos²(a)) for the speed v. For a target 10 units
// away at the same height and 45 degrees, rise is 10 and v is the root of 98, about 9.9, which
// gives the velocity (7, 7).
std::optional<ArrowfellVector2> AimAt(ArrowfellVector2 from, ArrowfellVector2 to, float degrees) {
    const float dx = std::abs(to.x - from.x);
    const float dy = to.y - from.y;
    const float angle = degrees * std::numbers::pi_v<float> / 180;
    const float cos = std::cos(angle);
    const float rise = dx * std::tan(angle) - dy;
    // A rise of zero or less means that even a straight line at this angle passes no higher than
    // the target. Targets almost straight above or below are refused as well.
    if (dx < 0.01F || rise <= 0) return std::nullopt;
    const float speed = std::sqrt(Gravity * dx * dx / (2 * cos * cos * rise));
    const float side = to.x < from.x ? -1.0F : 1.0F;
    return ArrowfellVector2{side * speed * cos, speed * std::sin(angle)};
}

GameServerEntry Driver::Entry() const {
    GameServerEntry entry = ServerEntry();
    // Replaces only the factory, so the harness plays on its own shared maps and ignores the
    // content it is given.
    entry.Create = [](const GameContent&) { return std::make_unique<ArrowfellServer>(HarnessMaps()); };
    return entry;
}

TableSetup Driver::Setup(Random& chance) {
    TableSetup setup{.Seats = {Occupant::Person}};
    // Draws none to three others, so tables have one to four seats and the first is always a
    // person.
    for (int others = chance.Next(0, 4); others > 0; --others) {
        setup.Seats.push_back(chance.Chance(0.3) ? Occupant::Robot : Occupant::Person);
    }
    return setup;
}

AnyRecord Driver::LegalMove(const DrivenGame& driven, const std::string& player) {
    const ArrowfellGame& game = StateOf(driven);
    const int me = IndexOf(game, player);
    // An empty record means that this player has no move now.
    if (me < 0 || !InPlay(game.Players[me]) || game.EndGame) return {};
    Random& chance = driven.Chance;
    if (game.State == ArrowFellGameState::CharacterSelect) {
        if (game.Host == player) return Settings(game, player, chance);
        return Request({.DataType = SendedDataType::GameSetting,
                        .Reday = chance.Chance(0.8),
                        .CharacterID = chance.Next(CharacterKinds)},
                       player, game);
    }
    if (game.Nobat != player) return {};
    const ArrowfellPlayer& holder = game.Players[me];
    // A walk under way is ended before anything else is tried. The end lies up to four units ahead
    // in the walking direction, and the server limits it again by the time that has passed.
    if (holder.Dir != 0) {
        const float x =
            holder.Position.x + static_cast<float>(holder.Dir) * static_cast<float>(chance.NextDouble(0, 4));
        return Request({.DataType = SendedDataType::Movement, .EndPos = {x, holder.Position.y}, .Dir = 0}, player,
                       game);
    }
    if (game.CanMove && chance.Chance(0.2)) {
        return Request({.DataType = SendedDataType::Movement, .Dir = chance.Chance(0.5) ? 1 : -1}, player, game);
    }
    // The weapon must still be the bow, or a second healing shot would be spent in the same turn.
    if (holder.AmpolCount > 0 && holder.WeaponName == MainWeapon && chance.Chance(0.15)) {
        return Request({.DataType = SendedDataType::ChangeWeapon}, player, game);
    }
    return Shot(driven, me);
}

AnyRecord Driver::IllegalMove(const DrivenGame& driven, const std::string& member) {
    const ArrowfellGame& game = StateOf(driven);
    Random& chance = driven.Chance;
    const float fastest = PowerLimit * MapOf(driven).File.ArrowPower;
    const bool inSetup = game.State == ArrowFellGameState::CharacterSelect;
    const int me = IndexOf(game, member);
    // Cases 3 and 4 first test whether their request would be allowed now. If so they fall
    // through, at the latest to the default: settings during the war, or a direction of 7 during
    // the set-up.
    switch (chance.Next(6)) {
        case 0: return Request({.DataType = SendedDataType::Shoot, .ArrowVelocity = {NAN, 3}}, member, game);
        case 1: return Request({.DataType = SendedDataType::Shoot, .ArrowVelocity = {1, fastest * 1.2F}}, member, game);
        case 2:
            return Request({.DataType = SendedDataType::Shoot, .ArrowVelocity = {5, 5}, .InstantiatePos = {0, 4}},
                           member, game);
        case 3:
            if (inSetup || game.Nobat != member)
                return Request({.DataType = SendedDataType::ChangeWeapon}, member, game);
            if (me >= 0 && game.Players[me].AmpolCount == 0) {
                return Request({.DataType = SendedDataType::ChangeWeapon}, member, game);
            }
            [[fallthrough]];
        case 4:
            if (inSetup || game.Nobat != member || !game.CanMove) {
                return Request({.DataType = SendedDataType::Movement, .Dir = 1}, member, game);
            }
            [[fallthrough]];
        default:
            if (!inSetup) return Request({.DataType = SendedDataType::GameSetting, .HostStarted = true}, member, game);
            return Request({.DataType = SendedDataType::Movement, .Dir = 7}, member, game);
    }
}

std::string Driver::Fingerprint(const DrivenGame& driven) {
    // The whole state goes into the text, so a difference in any recorded field changes the
    // fingerprint.
    return WriteJson(StateOf(driven), Dialect::Plain);
}

}  // namespace pelmix::arrowfell
