#include "apps/testbed/bed_walks.h"

#include <fmt/format.h>

#include <QAbstractItemModel>
#include <QColor>
#include <QJSValue>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QVector3D>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "platform/log/log_helper.h"

namespace pelmix {
namespace {

// How far the mouse turns the look: twelve hundred pixels a full circle, at the settings' own sensitivity.
constexpr double PixelsPerDegree = 1200.0 / 360;
// The longest a walk from one end of a yard to the other takes a person, on a busy machine whose sanitizers slow each
// frame several times over.
constexpr std::chrono::seconds WalkPatience{180};
// How near the end of his way he walks quietly, at a metre a second.
constexpr double QuietReach = 2;
// How many frames in turn a steady look stays where it is.
constexpr int SteadyFrames = 3;

// The match's frames go by, as many as that.
void FramesGoBy(BedPlayer& player, int count) {
    QQuickItem* host = player.Find("matchHost");
    QObject* stage = host ? host->property("stage").value<QObject*>() : nullptr;
    if (!stage) return;
    QSignalSpy frames(stage, SIGNAL(framed()));
    (void)WaitUntil([&] { return frames.count() >= count; }, WalkPatience);
}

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

namespace {

// The marks of one kind of icon on his minimap.
std::vector<EnemyMark> MarksOnMap(BedPlayer& player, const QString& kind) {
    std::vector<EnemyMark> marks;
    const auto mini = MiniMapOf(player);
    if (!mini) return marks;
    const QVariantMap& frame = mini->Frame;
    const double scale = frame.value("scale").toDouble();
    for (const QVariant& each : frame.value("icons").toList()) {
        const QVariantMap icon = MapOf(each);
        if (icon.value("icon").toString() != kind) continue;
        const MapPoint at{frame.value("centreX").toDouble() + (icon.value("x").toDouble() - mini->Width / 2) / scale,
                          frame.value("centreZ").toDouble() - (icon.value("y").toDouble() - mini->Height / 2) / scale};
        marks.push_back({at, icon.value("border").toBool()});
    }
    return marks;
}

}  // namespace

std::vector<EnemyMark> EnemiesOnMap(BedPlayer& player) {
    return MarksOnMap(player, "enemy");
}

std::vector<EnemyMark> MatesOnMap(BedPlayer& player) {
    return MarksOnMap(player, "mate");
}

std::optional<double> HeadingOnMap(BedPlayer& player) {
    const auto mini = MiniMapOf(player);
    if (!mini) return std::nullopt;
    return mini->Frame.value("heading").toDouble();
}

bool LookAboutUntil(BedPlayer& player, const std::function<bool()>& done) {
    // A small step, taken once his minimap shows the last one taken, so that a slow frame turns him no farther.
    constexpr double Step = 6;
    player.MovePointer(0, 30 * PixelsPerDegree);
    std::optional<double> stepped;
    return WaitUntil(
        [&] {
            if (done()) return true;
            const auto now = HeadingOnMap(player);
            if (!now || (stepped && std::abs(std::remainder(*now - *stepped, 360.0)) < Step / 2)) return false;
            stepped = now;
            player.MovePointer(Step * PixelsPerDegree, 0);
            return false;
        },
        WalkPatience);
}

bool TurnTo(BedPlayer& player, double heading, double degrees) {
    // The look's smoothing spends a move over the next few frames, so a heading read within reach may still be on its
    // way past it, the more so when a slow frame let several moves go at once: he faces it once it is still within
    // reach after those frames, with no move sent meanwhile.
    constexpr int SmoothingFrames = 6;
    int frames = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&player.Window(), &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    std::optional<int> reachedAt;
    const bool faced = WaitUntil(
        [&] {
            const auto now = HeadingOnMap(player);
            if (!now) return false;
            const double turn = std::remainder(heading - *now, 360.0);
            if (std::abs(turn) < degrees) {
                if (!reachedAt) reachedAt = frames;
                return frames - *reachedAt >= SmoothingFrames;
            }
            reachedAt.reset();
            // Half the way at a time.
            player.MovePointer(std::clamp(turn * PixelsPerDegree / 2, -60.0, 60.0), 0);
            return false;
        },
        WalkPatience);
    QObject::disconnect(counting);
    return faced;
}

namespace {

// A walk under way: the forward key held while he faces near enough toward the next place of his way.
class Walker {
public:
    Walker(BedPlayer& player, const std::vector<MapPoint>& way, double within)
        : _player(player), _way(way), _within(within) {}
    ~Walker() {
        Hold(false);
        Quiet(false);
    }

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
            // Forward only while facing near enough; near the end, only while nearly facing it, and quietly: a slow
            // machine's frame is a long stride at a walk, which would step over a small goal each time.
            Quiet(last && gap < QuietReach);
            Hold(std::abs(turn) < (gap < 2 ? 15 : 35));
            _player.MovePointer(std::clamp(turn * PixelsPerDegree / 2, -40.0, 40.0), 0);
            return false;
        }
        Hold(false);
        Quiet(false);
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

    // The walk-quietly key, held or let go.
    void Quiet(bool on) {
        if (on == _quiet) return;
        _quiet = on;
        on ? _player.PressKey(Qt::Key_Alt) : _player.ReleaseKey(Qt::Key_Alt);
    }

    BedPlayer& _player;
    const std::vector<MapPoint>& _way;
    const double _within;
    size_t _next = 0;
    bool _walking = false;
    bool _quiet = false;
};

}  // namespace

bool WalkAlong(BedPlayer& player, const std::vector<MapPoint>& way, double within, const std::function<bool()>& until) {
    Walker walker(player, way, within);
    if (WaitUntil([&] { return (until && until()) || walker.Step(); }, WalkPatience)) return true;
    ADD_FAILURE() << "a walk stopped short: " << walker.Report();
    return false;
}

// Both maps have the first side's spawns south of the middle and the second's north of it: the side he is on, as his
// minimap shows where he came into the match.
int SideOf(BedPlayer& player) {
    std::optional<MapPoint> at;
    ShooterBed::AwaitLong([&] { return (at = WhereOnMap(player)).has_value(); }, "the minimap on his window");
    return at->Z < 0 ? 1 : 2;
}

std::optional<MapPoint> PlantTheBomb(BedPlayer& attacker, BedPlayer& defender, const std::vector<MapPoint>& toSite,
                                     const std::function<void(bool down)>& interact) {
    const auto hold = [&](bool down) {
        if (interact) {
            interact(down);
        } else if (down) {
            attacker.PressKey(Qt::Key_E);
        } else {
            attacker.ReleaseKey(Qt::Key_E);
        }
    };
    // Sangar's bomb, clear of the crates by the attackers' spawn.
    constexpr MapPoint Bomb{2, 21};
    // A loaded machine's slow walk may spend the round's clock before the plant, or a plant under way may still fill
    // its bar as the clock runs out: he takes the next round's bomb. A plant that the window shows done, its bar gone
    // while the round's clock still ran, and not told on the defender's window, is the product's, and fails.
    const auto roundOver = [&] { return attacker.IsShown("matchHost/roundCountdown"); };
    const auto plantedShown = [&] { return defender.IsShown("matchHost/~BOMB HAS BEEN PLANTED IN"); };
    std::string ranOut;
    for (int round = 0; round < 3; ++round) {
        if (round > 0) {
            ShooterBed::AwaitLong([&] { return !roundOver() && attacker.IsShown("matchHost/ammoPanel"); },
                                  "the next round");
        }
        const auto outOfTime = [&](const char* while_) {
            ranOut += fmt::format("{}round {} ran out {}", ranOut.empty() ? "" : "; ", round + 1, while_);
        };
        attacker.ClickOnto("matchHost");
        if (!WalkAlong(attacker, {Bomb}, 0.5, roundOver)) return std::nullopt;
        if (roundOver()) {
            outOfTime("on his way to the bomb");
            continue;
        }
        if (!attacker.UntilOnMatchClock(5s, [&] { return attacker.IsShown("matchHost/bombCarrier") || roundOver(); })) {
            ADD_FAILURE() << "the bomb on his back";
            return std::nullopt;
        }
        if (roundOver()) {
            outOfTime("as he took the bomb");
            continue;
        }
        EXPECT_FALSE(defender.IsShown("matchHost/bombCarrier"));
        if (!WalkAlong(attacker, toSite, 0.8, roundOver)) return std::nullopt;
        if (roundOver()) {
            outOfTime("on his way to the site");
            continue;
        }
        // His window tells him when he may plant where he stands.
        const auto offered = [&] {
            return std::ranges::any_of(attacker.FindAll("matchHost/~TO PLANT THE BOMB"), [](const QQuickItem* item) {
                return item->property("text").toString().startsWith("PRESS");
            });
        };
        if (!attacker.UntilOnMatchClock(5s, [&] { return offered() || roundOver(); })) {
            ADD_FAILURE() << "the plant's guide on his window";
            return std::nullopt;
        }
        if (roundOver()) {
            outOfTime("as the guide offered the plant");
            continue;
        }
        hold(true);
        const std::optional<int> clockAtPress = attacker.MatchClock();
        EXPECT_TRUE(attacker.UntilOnMatchClock(3s, [&] {
            return !attacker.IsShown("matchHost/weaponView") && attacker.IsShown("matchHost/bombProgress");
        })) << "the planter's gun put away and the plant's bar shown";
        // The plant takes its time by the match's clock, which a loaded machine's long frames slow: its bar, filled
        // and gone, is the event, and a stall the bound. Where the bar went, the round's clock shows whether the round
        // had run out with it.
        std::optional<int> clockAtBarGone;
        const bool stalled = !WaitUntil(
            [&] {
                if (plantedShown() || roundOver()) return true;
                if (attacker.IsShown("matchHost/bombProgress")) return false;
                clockAtBarGone = attacker.MatchClock();
                return true;
            },
            2min);
        const bool ranOutWithTheBar = clockAtBarGone && *clockAtBarGone <= 1;
        if (clockAtBarGone && !plantedShown()) {
            if (ranOutWithTheBar) {
                ShooterBed::AwaitLong([&] { return plantedShown() || roundOver(); },
                                      "the plant told or the round over");
            } else {
                (void)attacker.UntilOnMatchClock(3s, [&] { return plantedShown(); });
            }
        }
        const bool planted = plantedShown();
        hold(false);
        if (!planted && !stalled && roundOver() && (!clockAtBarGone || ranOutWithTheBar)) {
            outOfTime("while the plant's bar filled");
            continue;
        }
        EXPECT_TRUE(planted) << "held at the offered guide from " << clockAtPress.value_or(-1)
                             << " s on the round's clock, "
                             << (stalled ? "the plant's bar stood still"
                                         : fmt::format("its bar gone at {} s", clockAtBarGone.value_or(-1)))
                             << ", and no plant on the defender's window";
        EXPECT_TRUE(attacker.UntilOnMatchClock(3s, [&] { return attacker.IsShown("matchHost/weaponView"); }))
            << "the gun back in his hand";
        return planted ? WhereOnMap(attacker) : std::nullopt;
    }
    ADD_FAILURE() << "three rounds ran out before he planted: " << ranOut;
    return std::nullopt;
}

// His gun in hand and his spawn's protection over, which keeps him from firing.
void AwaitArmed(BedPlayer& player) {
    ShooterBed::AwaitLong([&] { return !player.IsShown("matchHost/spawnProtection"); }, "the spawn's protection over");
}

// The firer fires into the sky, which shows him on his enemies' minimaps while he does: where the seer's shows him.
// Whatever he fires where he looks level down the yard may find the seer's head on his way up: he takes his window's
// keys with the aim's button, as a click of the trigger's is a shot, and fires once the look's smoothing has spent his
// move up.
std::optional<EnemyMark> FireIntoTheSky(BedPlayer& firer, BedPlayer& seer) {
    firer.ClickOnto("matchHost", Qt::RightButton);
    LookBy(firer, 0, -300);
    std::optional<EnemyMark> seen;
    firer.PressButton(Qt::LeftButton);
    (void)WaitUntil(
        [&] {
            const std::vector<EnemyMark> enemies = EnemiesOnMap(seer);
            if (!enemies.empty()) seen = enemies.front();
            return seen.has_value();
        },
        10s);
    firer.ReleaseButton(Qt::LeftButton);
    return seen;
}

namespace {

// How near the shooter comes to his target before he fires: his rifle's first shots go where he aims from there.
constexpr double ShootingRange = 12;
// How far below a standing body's eyes the middle of its chest is, in metres.
constexpr double EyeAboveChest = 0.4;

}  // namespace

// The target fires into the sky, and while the shooter's minimap shows her only at its border, or far, he walks on
// toward her and she fires again. He takes his window's keys with the aim's button here and before his bursts, as a
// click of the trigger's is a shot where he looks, which he means only at her.
std::optional<EnemyMark> ComeWithinRange(BedPlayer& target, BedPlayer& shooter, const std::function<bool()>& until) {
    for (int shown = 1; shown < 6; ++shown) {
        if (until && until()) return std::nullopt;
        const std::optional<EnemyMark> seen = FireIntoTheSky(target, shooter);
        const auto at = WhereOnMap(shooter);
        if (!seen || !at) return std::nullopt;
        const double dx = seen->At.X - at->X, dz = seen->At.Z - at->Z, gap = std::hypot(dx, dz);
        if (!seen->AtBorder && gap <= ShootingRange + 2) return seen;
        // Toward her, to within range of where she stands, or most of the way to the map's border toward her.
        const double share = seen->AtBorder ? 0.7 : (gap - ShootingRange) / gap;
        shooter.ClickOnto("matchHost", Qt::RightButton);
        if (!WalkAlong(shooter, {{at->X + dx * share, at->Z + dz * share}}, 1, until)) return std::nullopt;
    }
    return std::nullopt;
}

namespace {

// The whole number that the item's text shows after its first `skip` characters; none without the item or a number.
std::optional<int> NumberShown(BedPlayer& player, const QString& path, qsizetype skip = 0) {
    const QQuickItem* shown = player.Find(path);
    if (!shown) return std::nullopt;
    bool number = false;
    const int value = shown->property("text").toString().mid(skip).toInt(&number);
    return number ? std::optional<int>(value) : std::nullopt;
}

// The rounds in his gun, as his ammunition panel shows them; none while it shows no number.
std::optional<int> Loaded(BedPlayer& player) {
    return NumberShown(player, "matchHost/ammoPanel/ammo");
}

// What his shots have done so far: how many he fired, how many clicks his crosshair marked a hit for while he aimed
// at her chest, whether her window ever showed her health lowered while she stood, and, once his crosshair had marked
// a hit on her that her window's health never showed, the fault.
struct Shots {
    int Fired = 0;
    int MarkedAtChest = 0;
    bool Wounded = false;
    std::string Unfelt;
};

// A burst at her from where he stands, his aim that far below his eyes: he turns to her before each click, shifts his
// aim a little beside her after each click that his crosshair marks no hit for, keeps it where it marks one, and
// reloads when his magazine is empty. A person sees each hit that he is shown cost her health: he fires on only once
// her window's health has shown it, or she fell. A marked hit that a moment on the match's clock does not show on
// her health did nothing, and the burst ends on that fault; as he waits, his gun's climb goes before his next click,
// whose first round goes where he aims. It ends with her fall, or once as many clicks in a row as a burst has marked
// no hit; true if she fell.
bool BurstAt(BedPlayer& target, BedPlayer& shooter, const EnemyMark& seen, const std::function<bool()>& killed,
             double down, Shots& shots) {
    constexpr std::array<double, 3> Beside{0, -1.5, 1.5};
    constexpr int Missed = 2 * static_cast<int>(Beside.size());
    // Enough for her fall from hits that land, however slow the frames that carry them.
    constexpr int MostShots = 60;
    shooter.MovePointer(0, down * PixelsPerDegree);
    size_t beside = 0;
    int missed = 0;
    std::optional<int> health = HealthShown(target);
    const auto fell = [&] {
        // Her health grows back a while after a hit: a fall counts against what it showed last.
        const std::optional<int> now = HealthShown(target);
        const bool lower = !now || !health || *now < *health;
        if (now && health && *now < *health && *now > 0) shots.Wounded = true;
        health = now;
        return lower;
    };
    (void)WaitUntil(
        [&] {
            if (killed() || missed >= Missed || shots.Fired >= MostShots || !shots.Unfelt.empty()) return true;
            if (Loaded(shooter) == 0) {
                shooter.TapKey(Qt::Key_R);
                (void)shooter.UntilOnMatchClock(5s, [&] { return Loaded(shooter) > 0 || killed(); });
                return killed();
            }
            const auto at = WhereOnMap(shooter);
            if (!at) return false;
            const double toward = std::atan2(seen.At.X - at->X, seen.At.Z - at->Z) * 180 / M_PI;
            if (!Face(shooter, toward + Beside[beside], 1)) return false;
            // The round's end, which his last shot may have brought, takes the crosshair away before her fall shows.
            if (!shooter.IsShown("matchHost/crosshair")) return killed();
            const double markBefore = shooter.Property("matchHost/crosshair", "hit").toDouble();
            shooter.Fire();
            ++shots.Fired;
            // The round's end, which his last shot may bring, takes the crosshair away.
            if (!shooter.IsShown("matchHost/crosshair")) return killed();
            const double mark = shooter.Property("matchHost/crosshair", "hit").toDouble();
            if (mark <= 0) {
                beside = (beside + 1) % Beside.size();
                ++missed;
            } else {
                missed = 0;
            }
            // A mark that fades counts the hit before; one renewed, a hit of this click, which her health shows
            // only after it has reached her.
            if (mark <= markBefore) {
                (void)fell();
                return killed();
            }
            if (down > 0) ++shots.MarkedAtChest;
            if (!shooter.UntilOnMatchClock(2s, [&] { return killed() || fell(); })) {
                shots.Unfelt =
                    fmt::format("a hit marked on his crosshair, aimed at her {}, and her window's health still at {}",
                                down > 0 ? "chest" : "head", health.value_or(-1));
            }
            return killed();
        },
        3min);
    shooter.MovePointer(0, -down * PixelsPerDegree);
    return killed();
}

// Aimed at her chest, his hits land on her body first, and a person sees a body hit cost her health before she falls:
// a fall after his marked hits at her chest with her health never lowered on her window came from hits to her head
// alone, and a hit to her body did nothing. One click's burst may wound and kill her between two of her frames, so a
// fall after a single marked hit tells nothing.
void AssertBodyHitsWound(const Shots& shots) {
    ASSERT_TRUE(shots.MarkedAtChest <= 1 || shots.Wounded)
        << "she fell after " << shots.MarkedAtChest << " hits marked at her chest, and her window never showed her "
        << "health lowered while she stood";
}

}  // namespace

// He looks down from her head, which a shot level from his eyes meets, to her chest and arms, a wider mark, and as his
// minimap shows her only to a hand's breadth, he aims a little beside her after a miss. A burst that marks no hit
// finds something in his way, such as a low wall that hides her chest from where he stands: he aims at her head over
// it, and if that marks none either, he steps aside a few paces for another line to her, to one side, then the other.
void ShootAt(BedPlayer& target, BedPlayer& shooter, const EnemyMark& seen, const std::function<bool()>& killed) {
    const auto stood = WhereOnMap(shooter);
    ASSERT_TRUE(stood) << "the shooter's minimap";
    const double dx = seen.At.X - stood->X, dz = seen.At.Z - stood->Z, gap = std::hypot(dx, dz);
    Shots shots;
    for (const double aside : {0.0, 2.5, -2.5}) {
        if (killed()) break;
        if (aside != 0) {
            shooter.ClickOnto("matchHost", Qt::RightButton);
            if (!WalkAlong(shooter, {{stood->X + aside * dz / gap, stood->Z - aside * dx / gap}}, 0.5, killed)) break;
            if (killed()) break;
        }
        const auto from = WhereOnMap(shooter);
        if (!from) break;
        shooter.ClickOnto("matchHost", Qt::RightButton);
        const double chest =
            std::atan2(EyeAboveChest, std::hypot(seen.At.X - from->X, seen.At.Z - from->Z)) * 180 / M_PI;
        for (const double down : {chest, 0.0}) {
            if (BurstAt(target, shooter, seen, killed, down, shots)) break;
            ASSERT_TRUE(shots.Unfelt.empty()) << shots.Unfelt;
        }
        if (killed()) break;
    }
    ASSERT_TRUE(killed()) << "the target killed by his shots, " << shots.Fired << " fired";
    AssertBodyHitsWound(shots);
}

void ShootDown(BedPlayer& target, BedPlayer& shooter, const std::function<bool()>& killed) {
    // A click that gives him the match's keys is a shot too, and at a near spawn it may have killed her already.
    if (killed()) return;
    const std::optional<EnemyMark> seen = ComeWithinRange(target, shooter, killed);
    if (killed()) return;
    ASSERT_TRUE(seen) << "the target's shots on the shooter's minimap, within his range";
    ShootAt(target, shooter, *seen, killed);
}

void AwaitProtectionCounted(BedPlayer& player) {
    ShooterBed::AwaitLong([&] { return player.IsShown("matchHost/spawnProtection"); }, "his spawn protection counted");
    ShooterBed::AwaitLong([&] { return !player.IsShown("matchHost/spawnProtection"); }, "his spawn protection over");
}

std::optional<int> HealthShown(BedPlayer& player) {
    // The health panel's figure, "+ 100".
    return NumberShown(player, "matchHost/~+ ", 2);
}

QString GunInHand(BedPlayer& player) {
    const QQuickItem* name = player.Find("matchHost/ammoPanel/weaponName");
    return name ? name->property("text").toString() : QString();
}

void TakeGun(BedPlayer& player, Qt::Key key, const QString& name) {
    player.TapKey(key);
    ShooterBed::AwaitLong([&] { return GunInHand(player) == name; }, "his " + name.toStdString() + " in hand");
}

namespace {

// A wreck's flames flicker from red-orange to yellow, with hardly any blue; a blast's fireball has more.
bool IsFlame(const QColor& color) {
    return color.redF() > 0.99 && color.blueF() < 0.1;
}

}  // namespace

bool ThrowGrenade(BedPlayer& player, MapPoint at) {
    const auto from = WhereOnMap(player);
    if (!from) return false;
    const double heading = std::atan2(at.X - from->X, at.Z - from->Z) * 180 / M_PI;
    TakeGun(player, Qt::Key_3, "Grenade");
    // After a throw the next grenade comes from his pocket.
    ShooterBed::AwaitLong([&] { return Loaded(player) >= 1 || GunInHand(player) != "Grenade"; }, "a grenade in hand");
    if (GunInHand(player) != "Grenade") return false;
    // A click while the grenade still comes up into his hand throws nothing, and he clicks again, facing that way
    // again first; once it has left his hand the panel counts none in it, until the next is taken from his pocket.
    return WaitUntil(
        [&] {
            if (Loaded(player) == 0) return true;
            if (!Face(player, heading, 1)) return false;
            player.Fire();
            return Loaded(player) == 0;
        },
        WalkPatience);
}

namespace {

// What fire and smoke his stage draws: the puffs of damaged vehicles' smoke, of wrecks and of blasts.
QVariantList PlumesOf(BedPlayer& player) {
    QQuickItem* host = player.Find("matchHost");
    QObject* stage = host ? host->property("stage").value<QObject*>() : nullptr;
    QObject* vehicles = stage ? stage->property("vehicles").value<QObject*>() : nullptr;
    return vehicles ? vehicles->property("plumes").toList() : QVariantList();
}

}  // namespace

bool BurnsAt(BedPlayer& player, MapPoint place) {
    for (const QVariant& each : PlumesOf(player)) {
        const QVariantMap puff = each.toMap();
        // The view's depth runs south, the map's north.
        const QVector3D at = puff.value("place").value<QVector3D>();
        if (IsFlame(puff.value("color").value<QColor>()) && std::hypot(at.x() - place.X, -at.z() - place.Z) < 4)
            return true;
    }
    return false;
}

bool BlastShown(BedPlayer& player) {
    // A blast's white-hot core.
    return std::ranges::any_of(PlumesOf(player), [](const QVariant& each) {
        const QColor color = each.toMap().value("color").value<QColor>();
        return color.redF() > 0.99 && color.greenF() > 0.9 && color.blueF() > 0.5;
    });
}

void LookBy(BedPlayer& player, double right, double down) {
    player.MovePointer(right, down);
    FramesGoBy(player, 2 * SteadyFrames);
}

bool Face(BedPlayer& player, double heading, double degrees) {
    QQuickItem* host = player.Find("matchHost");
    QObject* stage = host ? host->property("stage").value<QObject*>() : nullptr;
    if (!stage) return false;
    // The match's frames: a move of the hand shows on the minimap a frame or two after it, and the look's smoothing
    // spends it over a few more.
    QSignalSpy frames(stage, SIGNAL(framed()));
    const auto frameGoesBy = [&] {
        const qsizetype seen = frames.count();
        (void)WaitUntil([&] { return frames.count() > seen; }, WalkPatience);
    };
    int steady = 0;
    return WaitUntil(
        [&] {
            const auto now = HeadingOnMap(player);
            if (!now) return false;
            const double turn = std::remainder(heading - *now, 360.0);
            if (std::abs(turn) < degrees) {
                frameGoesBy();
                return ++steady >= SteadyFrames;
            }
            steady = 0;
            player.MovePointer(std::clamp(turn * PixelsPerDegree / 2, -60.0, 60.0), 0);
            for (int frame = 0; frame < SteadyFrames; ++frame) frameGoesBy();
            return false;
        },
        WalkPatience);
}

namespace {

// The bomb's case and a gun's on the floor, colours that nothing else of the match wears.
const QColor BombCase("#4a5236"), GunOnTheFloor("#2e3036");

// Where his window draws things of that colour, nearest him first.
std::vector<MapPoint> DrawnIn(BedPlayer& player, const QColor& colour) {
    std::vector<MapPoint> found;
    QQuickItem* host = player.Find("matchHost");
    QObject* stage = host ? host->property("stage").value<QObject*>() : nullptr;
    auto* visuals = stage ? stage->property("visuals").value<QAbstractItemModel*>() : nullptr;
    if (!visuals) return found;
    const QHash<int, QByteArray> roles = visuals->roleNames();
    const int tint = roles.key("tint"), place = roles.key("place");
    for (int row = 0; row < visuals->rowCount(); ++row) {
        const QModelIndex index = visuals->index(row, 0);
        if (visuals->data(index, tint).value<QColor>().rgb() != colour.rgb()) continue;
        // The view's depth runs south, the map's north.
        const QVector3D at = visuals->data(index, place).value<QVector3D>();
        found.push_back({at.x(), -at.z()});
    }
    if (const auto at = WhereOnMap(player)) {
        std::ranges::sort(found, {}, [&](const MapPoint& p) { return std::hypot(p.X - at->X, p.Z - at->Z); });
    }
    return found;
}

}  // namespace

std::optional<MapPoint> BombShown(BedPlayer& player) {
    const std::vector<MapPoint> drawn = DrawnIn(player, BombCase);
    return drawn.empty() ? std::nullopt : std::optional(drawn.front());
}

std::optional<MapPoint> GunLetGoShown(BedPlayer& player) {
    const std::vector<MapPoint> drawn = DrawnIn(player, GunOnTheFloor);
    return drawn.empty() ? std::nullopt : std::optional(drawn.front());
}

QString BombGuide(BedPlayer& player) {
    for (const QString& kind : {"TO PLANT THE BOMB", "TO DEFUSE"}) {
        for (const QQuickItem* item : player.FindAll("matchHost/~" + kind)) {
            if (item->isVisible()) return item->property("text").toString();
        }
    }
    return {};
}

std::optional<int> Reserve(BedPlayer& player) {
    return NumberShown(player, "matchHost/ammoPanel/reserve", 2);
}

bool TakeApproach(BedPlayer& player, MapPoint thing, const Approach& approach) {
    const double from = approach.From * M_PI / 180;
    const MapPoint stand{thing.X + approach.Metres * std::sin(from), thing.Z + approach.Metres * std::cos(from)};
    if (!WalkAlong(player, {stand}, 0.3)) return false;
    const auto at = WhereOnMap(player);
    if (!at) return false;
    const double toward = std::atan2(thing.X - at->X, thing.Z - at->Z) * 180 / M_PI;
    if (!Face(player, toward - approach.Aside, 2)) return false;
    LookBy(player, 0, approach.Down * PixelsPerDegree);
    return true;
}

void LookLevel(BedPlayer& player, const Approach& approach) {
    LookBy(player, 0, -approach.Down * PixelsPerDegree);
}

bool WalkUntilPrompted(BedPlayer& player, const std::vector<MapPoint>& way, const std::function<bool()>& prompted) {
    return WalkAlong(player, way, 0.3, prompted) && prompted();
}

std::optional<MapPoint> BlastPlace(BedPlayer& player) {
    for (const QVariant& each : PlumesOf(player)) {
        const QVariantMap puff = each.toMap();
        const QColor color = puff.value("color").value<QColor>();
        if (color.redF() <= 0.99 || color.greenF() <= 0.9 || color.blueF() <= 0.5) continue;
        // The view's depth runs south, the map's north.
        const QVector3D at = puff.value("place").value<QVector3D>();
        return MapPoint{at.x(), -at.z()};
    }
    return std::nullopt;
}

}  // namespace pelmix
