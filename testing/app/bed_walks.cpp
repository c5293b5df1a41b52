#include "testing/app/bed_walks.h"

#include <fmt/format.h>

#include <QJSValue>
#include <QQuickItem>
#include <algorithm>
#include <cmath>

#include "platform/log/log_helper.h"

namespace pelmix {
namespace {

// How far the mouse turns the look: twelve hundred pixels a full circle, at the settings' own sensitivity.
constexpr double PixelsPerDegree = 1200.0 / 360;
// The longest a walk from one end of a yard to the other takes a person, on a busy machine.
constexpr std::chrono::seconds WalkPatience{60};

QVariantMap MapOf(const QVariant& value) {
    return value.canConvert<QJSValue>() ? value.value<QJSValue>().toVariant().toMap() : value.toMap();
}

// What the minimap draws now: {shown, centreX, centreZ, scale, playerX, playerY, heading}, and the size of its field.
struct MiniMapShown {
    QVariantMap Frame;
    double Width = 0;
    double Height = 0;
};

std::optional<MiniMapShown> MiniMapOf(BedPlayer& player) {
    QQuickItem* compass = player.Find("matchHost/compass");
    QQuickItem* mini = compass ? compass->parentItem() : nullptr;
    if (!mini) return std::nullopt;
    MiniMapShown shown{MapOf(mini->property("now")), mini->width(), mini->height() - compass->height()};
    if (!shown.Frame.value("shown").toBool() || shown.Frame.value("scale").toDouble() <= 0) return std::nullopt;
    return shown;
}

}  // namespace

std::optional<MapPoint> WhereOnMap(BedPlayer& player) {
    const auto mini = MiniMapOf(player);
    if (!mini) return std::nullopt;
    const QVariantMap& frame = mini->Frame;
    const double scale = frame.value("scale").toDouble();
    return MapPoint{frame.value("centreX").toDouble() + (frame.value("playerX").toDouble() - mini->Width / 2) / scale,
                    frame.value("centreZ").toDouble() - (frame.value("playerY").toDouble() - mini->Height / 2) / scale};
}

std::vector<EnemyMark> EnemiesOnMap(BedPlayer& player) {
    std::vector<EnemyMark> enemies;
    const auto mini = MiniMapOf(player);
    if (!mini) return enemies;
    const QVariantMap& frame = mini->Frame;
    const double scale = frame.value("scale").toDouble();
    for (const QVariant& each : frame.value("icons").toList()) {
        const QVariantMap icon = MapOf(each);
        if (icon.value("icon").toString() != "enemy") continue;
        const MapPoint at{frame.value("centreX").toDouble() + (icon.value("x").toDouble() - mini->Width / 2) / scale,
                          frame.value("centreZ").toDouble() - (icon.value("y").toDouble() - mini->Height / 2) / scale};
        enemies.push_back({at, icon.value("border").toBool()});
    }
    return enemies;
}

std::optional<double> HeadingOnMap(BedPlayer& player) {
    const auto mini = MiniMapOf(player);
    if (!mini) return std::nullopt;
    return mini->Frame.value("heading").toDouble();
}

bool TurnTo(BedPlayer& player, double heading, double degrees) {
    return WaitUntil(
        [&] {
            const auto now = HeadingOnMap(player);
            if (!now) return false;
            const double turn = std::remainder(heading - *now, 360.0);
            if (std::abs(turn) < degrees) return true;
            // Half the way at a time: the look's smoothing spends a move over the next frames.
            player.MovePointer(std::clamp(turn * PixelsPerDegree / 2, -60.0, 60.0), 0);
            return false;
        },
        WalkPatience);
}

namespace {

// A walk under way: the forward key held while he faces near enough toward the next place of his way.
class Walker {
public:
    Walker(BedPlayer& player, const std::vector<MapPoint>& way, double within)
        : _player(player), _way(way), _within(within) {}
    ~Walker() { Hold(false); }

    // One look at his minimap, a turn toward the next place and the key as it should be now; true once he is there.
    bool Step() {
        while (_next < _way.size()) {
            const auto at = WhereOnMap(_player);
            const auto heading = HeadingOnMap(_player);
            if (!at || !heading) {
                Hold(false);
                return false;
            }
            const bool last = _next + 1 == _way.size();
            const MapPoint goal = _way[_next];
            const double dx = goal.X - at->X, dz = goal.Z - at->Z, gap = std::hypot(dx, dz);
            if (gap < (last ? _within : 1.0)) {
                ++_next;
                continue;
            }
            const double turn = std::remainder(std::atan2(dx, dz) * 180 / M_PI - *heading, 360.0);
            // Forward only while facing near enough; near the end, only while nearly facing it.
            Hold(std::abs(turn) < (gap < 2 ? 15 : 35));
            _player.MovePointer(std::clamp(turn * PixelsPerDegree / 2, -40.0, 40.0), 0);
            return false;
        }
        Hold(false);
        return true;
    }

    // Where he stands and faces, and where he makes for, for a failure's message.
    std::string Report() {
        const auto at = WhereOnMap(_player);
        const auto heading = HeadingOnMap(_player);
        if (!at || !heading) return "no minimap";
        const MapPoint goal = _way[std::min(_next, _way.size() - 1)];
        return fmt::format("at {:.1f},{:.1f} facing {:.0f}, making for {:.1f},{:.1f}", at->X, at->Z, *heading, goal.X,
                           goal.Z);
    }

private:
    void Hold(bool on) {
        if (on == _walking) return;
        _walking = on;
        on ? _player.PressKey(Qt::Key_W) : _player.ReleaseKey(Qt::Key_W);
    }

    BedPlayer& _player;
    const std::vector<MapPoint>& _way;
    const double _within;
    size_t _next = 0;
    bool _walking = false;
};

}  // namespace

bool WalkAlong(BedPlayer& player, const std::vector<MapPoint>& way, double within) {
    Walker walker(player, way, within);
    if (WaitUntil([&] { return walker.Step(); }, WalkPatience)) return true;
    ADD_FAILURE() << "a walk stopped short: " << walker.Report();
    return false;
}

int SideOf(BedPlayer& player) {
    const auto at = WhereOnMap(player);
    if (!at) throw Error("no minimap on his window");
    return at->Z < 0 ? 1 : 2;
}

std::optional<MapPoint> PlantTheBomb(BedPlayer& attacker, BedPlayer& defender, const std::vector<MapPoint>& toSite) {
    // Sangar's bomb, clear of the crates by the attackers' spawn.
    constexpr MapPoint Bomb{2, 21};
    attacker.ClickOnto("matchHost");
    EXPECT_TRUE(WalkAlong(attacker, {Bomb}, 0.5)) << "onto the bomb";
    EXPECT_TRUE(WaitUntil([&] { return attacker.IsShown("matchHost/bombCarrier"); }, 5s)) << "the bomb on his back";
    EXPECT_FALSE(defender.IsShown("matchHost/bombCarrier"));
    if (!WalkAlong(attacker, toSite, 0.8)) return std::nullopt;
    attacker.PressKey(Qt::Key_E);
    EXPECT_TRUE(WaitUntil([&] { return !attacker.IsShown("matchHost/weaponView"); }, 3s)) << "the planter's gun drawn";
    const bool planted = WaitUntil([&] { return defender.IsShown("matchHost/objective:bomb"); }, 15s);
    attacker.ReleaseKey(Qt::Key_E);
    EXPECT_TRUE(planted) << "the planted bomb on the defender's window";
    EXPECT_TRUE(WaitUntil([&] { return attacker.IsShown("matchHost/weaponView"); }, 3s)) << "the gun back in his hand";
    return planted ? WhereOnMap(attacker) : std::nullopt;
}

}  // namespace pelmix
