// Deaths on Vehicle Yard as people meet them in the whole app: a player takes his own life by the pause menu's
// SUICIDE once his spawn protection is over, dies, respawns with his gun in hand, and the match goes on to its end
// board on both windows with both apps alive; and the table of deaths in longer matches, one after another: by the
// pause menu, by the other's shot, who finds him by the minimap, and by a fall from the helicopter that he lifted by
// its keys and left, while no wreck waits for its respawn and while a car that a grenade wrecked burns: the first with
// its driver killed at its wheel; and a pilot who turns his helicopter each way up there by its keys, or on a touch
// screen by a drag on the look area, and stays seated, and who climbs no higher than the yard's top, where his
// team-mate's minimap still follows him, nor flies past its side, and who comes down on the yard when he leaves his
// seat there.
#include <gmock/gmock.h>

#include <fmt/format.h>

#include <QTest>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>

#include "apps/testbed/bed_walks.h"
#include "apps/testbed/shooter_bed.h"
#include "testing/audio/listening.h"

namespace pelmix {
namespace {

struct ShooterDeathsBed : ShooterBed {};

TEST_F(ShooterDeathsBed, ASuicideFromThePauseMenuOnVehicleYardRespawnsHimAndTheMatchGoesOnToItsEnd) {
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    const QString room = MakeRoom(sara, {.Mode = "Team Death Match", .Map = "Vehicle Yard"});
    Seat(dara, room);
    Start(sara);
    // Once his spawn protection, which the HUD counts down from a second after his spawn, is over, the pause button
    // frees his pointer and he picks SUICIDE.
    AwaitMatch(dara);
    AwaitProtectionCounted(dara);
    AwaitMatch(sara);
    dara.ClickOnto("matchHost");
    dara.Click("offlineMenu");
    dara.Click("suicide");
    TestApp::Await([&] { return !dara.IsShown("matchHost/ammoPanel"); }, "his death, the gun out of his hand");
    EXPECT_FALSE(dara.IsShown("shooterSummary/scoreboard")) << "he died before the match's end";
    AwaitMatch(dara);
    EXPECT_FALSE(dara.IsShown("shooterSummary/scoreboard")) << "he respawned before the match's end";
    EXPECT_TRUE(sara.IsShown("matchHost/ammoPanel")) << "her match goes on";
    for (BedPlayer* player : {&sara, &dara}) AwaitEndBoard(*player);
    for (BedPlayer* player : {&sara, &dara}) AwaitLobby(*player);
}

// A full match, long enough for a row of deaths in turn and their respawns: each death of the table with no wreck
// waiting in one, and each with a wreck waiting in another.
struct ShooterDeathsInAMatchBed : ShooterBed, ::testing::WithParamInterface<bool> {
    ShooterDeathsInAMatchBed() : ShooterBed(true) {}
};

enum class Death { Suicide, Shot, Fall };

// A death of the table: how, and whether a wreck waits for its respawn meanwhile.
struct DeathRow {
    Death How;
    bool WreckWaiting;
};

std::string NameOf(DeathRow row) {
    static constexpr std::array<const char*, 3> How{"a suicide", "a shot", "a fall"};
    return std::string(How[static_cast<size_t>(row.How)]) + (row.WreckWaiting ? " with a wreck waiting" : "");
}

// The yard's places that the table's players know: from each side's spawn past the end of the containers that stand
// before it, to the west of the car at the yard's middle, where nothing stands between the two, and on to that car's
// door; from the first side's spawn, or from south of the middle's car, to the helicopter's door; the places 15 m south
// and north of the middle's car that a player throws his grenade at it from, looking level, as his throw's lift carries
// it into the car's side from there; and from the middle, between that car and the containers west of it, to the first
// side's ground south of them.
const std::vector<MapPoint> FirstSideToTheMiddle{{-1, -10}, {-1, -3}, {-4, -3}};
const std::vector<MapPoint> SecondSideToTheMiddle{{1, 10}, {-4, 4}};
const std::vector<MapPoint> ToTheHelicopter{{-23, -18}, {-22, -23.2}};
const std::vector<MapPoint> ToTheMiddleCarsDoor{{-1, -10}, {-1, -3}, {-4, -3}, {-2.1, -0.3}};
const std::vector<MapPoint> SouthOfTheMiddleCar{{-1, -10}, {-0.5, -15.5}};
const std::vector<MapPoint> NorthOfTheMiddleCar{{1, 10}, {0.5, 15.5}};
const std::vector<MapPoint> FromTheMiddleSouth{{-2, 2}, {-2, -9}, {-6, -13}};
// The car at the yard's middle, which the table wrecks, and the grenades that a player spawns with.
constexpr MapPoint MiddleCar{0, 0};
constexpr int Grenades = 3;

// He taps the interact key until he is seated, or out of his seat.
bool SeatedOrNot(BedPlayer& player, bool seated) {
    return player.UntilOnMatchClock(10s, [&] {
        if (player.IsShown("matchHost/vehicleStatsUI") == seated) return true;
        player.TapKey(Qt::Key_E);
        return WaitUntil([&] { return player.IsShown("matchHost/vehicleStatsUI") == seated; }, 300ms);
    });
}

class DeathTable {
public:
    DeathTable(BedPlayer& first, BedPlayer& second) : _first(first), _second(second) {}

    // The rows in the order that lets each begin where the last left its players.
    void Run(DeathRow row) {
        SCOPED_TRACE(NameOf(row));
        switch (row.How) {
            case Death::Suicide: return row.WreckWaiting ? SuicideBesideAWreck() : Suicide(_second);
            case Death::Shot: return row.WreckWaiting ? ShotBesideAWreck() : Shot();
            case Death::Fall: return row.WreckWaiting ? FallBesideAWreck() : Fall(ToTheHelicopter);
        }
    }

private:
    // He picks SUICIDE in the pause menu, which frees his pointer.
    void Suicide(BedPlayer& victim) {
        victim.ClickOnto("matchHost");
        victim.Click("offlineMenu");
        victim.Click("suicide");
        DiesAndRespawns(victim);
    }

    // The second side's player shot down by the first's, who finds her by his minimap while she fires into the sky.
    void Shot() {
        _first.ClickOnto("matchHost");
        ASSERT_TRUE(WalkAlong(_first, FirstSideToTheMiddle, 1)) << "the first side's player toward the middle";
        // The one to be shot takes her keys with the aim's button: a shot where she looks may find him at the middle.
        _second.ClickOnto("matchHost", Qt::RightButton);
        ASSERT_TRUE(WalkAlong(_second, SecondSideToTheMiddle, 1)) << "the second side's player toward the middle";
        ASSERT_NO_FATAL_FAILURE(ShootDown(_second, _first, Dead(_second)));
        DiesAndRespawns(_second);
    }

    // The first side's player walks to the helicopter, takes its seat by the interact key, lifts it by its climb key
    // for 25 s, higher above the yard than a body lives through a fall from; `meanwhile` runs up there, and then he
    // leaves the seat by the interact key and dies of the fall.
    void Fall(const std::vector<MapPoint>& way, const std::function<void()>& meanwhile = {}) {
        _first.ClickOnto("matchHost");
        ASSERT_TRUE(WalkAlong(_first, way, 0.8)) << "to the helicopter's door";
        ASSERT_TRUE(SeatedOrNot(_first, true)) << "seated by the interact key";
        _first.PressKey(Qt::Key_Space);
        const size_t from = _first.Heard().size();
        TestApp::Await([&] { return _first.Heard().size() >= from + 25 * Mixer::SampleRate; }, "a climb");
        if (meanwhile) {
            meanwhile();
            if (::testing::Test::HasFatalFailure()) return _first.ReleaseKey(Qt::Key_Space);
            _first.ClickOnto("matchHost");
        }
        _first.ReleaseKey(Qt::Key_Space);
        ASSERT_TRUE(SeatedOrNot(_first, false)) << "out of the seat by the interact key";
        DiesAndRespawns(_first);
    }

    // The first side's player takes the wheel of the middle's car, and the second side's player throws her grenade at
    // it from north of it: he dies in his wreck, and while it burns she takes her own life.
    void SuicideBesideAWreck() {
        _first.ClickOnto("matchHost");
        ASSERT_TRUE(WalkAlong(_first, ToTheMiddleCarsDoor, 0.4)) << "to the middle car's door";
        EXPECT_TRUE(_first.UntilOnMatchClock(5s, [&] { return _first.IsShown("matchHost/~TO ENTER IN VEHICLE"); }))
            << "the door's prompt on his window";
        ASSERT_TRUE(SeatedOrNot(_first, true)) << "at its wheel by the interact key";
        _second.ClickOnto("matchHost");
        ASSERT_TRUE(WalkAlong(_second, NorthOfTheMiddleCar, 0.8)) << "north of the middle's car";
        ASSERT_NO_FATAL_FAILURE(Wreck(_second, MiddleCar));
        ShooterBed::AwaitLong(Dead(_first), "the driver's death in his wreck");
        Suicide(_second);
        ASSERT_NO_FATAL_FAILURE(WreckBack(MiddleCar));
    }

    // The second side's player walks past the middle's car to the first's side, south of the containers there, where
    // the first side's player finds her by his minimap; he throws his grenade at that car from south of it, takes his
    // rifle again and shoots her while it burns.
    void ShotBesideAWreck() {
        _first.ClickOnto("matchHost");
        ASSERT_TRUE(WalkAlong(_first, SouthOfTheMiddleCar, 0.8)) << "south of the middle's car";
        _second.ClickOnto("matchHost", Qt::RightButton);
        ASSERT_TRUE(WalkAlong(_second, SecondSideToTheMiddle, 1)) << "the second side's player toward the middle";
        ASSERT_TRUE(WalkAlong(_second, FromTheMiddleSouth, 1)) << "the second side's player past the middle's car";
        const std::optional<EnemyMark> seen = ComeWithinRange(_second, _first);
        ASSERT_TRUE(seen) << "the second side's player found within his range";
        ASSERT_NO_FATAL_FAILURE(Wreck(_first, MiddleCar));
        ASSERT_NO_FATAL_FAILURE(ShootAt(_second, _first, *seen, Dead(_second)));
        DiesAndRespawns(_second);
        ASSERT_NO_FATAL_FAILURE(WreckBack(MiddleCar));
    }

    // The first side's player lifts the helicopter from south of the middle's car, and up there, out of the blast's
    // reach, the second side's player throws his grenade at the middle's car from north of it; the first leaves his
    // seat while it burns.
    void FallBesideAWreck() {
        _second.ClickOnto("matchHost");
        ASSERT_TRUE(WalkAlong(_second, NorthOfTheMiddleCar, 0.8)) << "north of the middle's car";
        ASSERT_NO_FATAL_FAILURE(Fall(ToTheHelicopter, [&] { Wreck(_second, MiddleCar); }));
        ASSERT_NO_FATAL_FAILURE(WreckBack(MiddleCar));
    }

    // Both at their full health, which a wreck's blast takes much of, unless seated; the thrower faces the vehicle and
    // throws his grenade, and it burns on both windows.
    void Wreck(BedPlayer& thrower, MapPoint vehicle) {
        for (BedPlayer* player : {&_first, &_second}) {
            // One who sits in a vehicle takes a blast only through it.
            if (player->IsShown("matchHost/vehicleStatsUI")) continue;
            ShooterBed::AwaitLong([&] { return HealthShown(*player) == 100; }, "his full health");
        }
        thrower.ClickOnto("matchHost");
        // A grenade bursts when its fuse is out: beside the vehicle it wrecks it, and one that bursts farther off, as
        // one that rolled away does, only hurts it; its blast over and the vehicle whole, he throws the next. Where
        // each burst tells a failure why.
        std::string throws;
        for (int thrown = 0; !BurnsAt(thrower, vehicle); ++thrown) {
            ASSERT_LT(thrown, Grenades) << "his grenades thrown and the vehicle whole:" << throws;
            const auto from = WhereOnMap(thrower);
            ASSERT_TRUE(ThrowGrenade(thrower, vehicle)) << "his grenade thrown at the vehicle";
            std::optional<MapPoint> burst;
            ShooterBed::AwaitLong(
                [&] {
                    burst = BlastPlace(thrower);
                    return BurnsAt(thrower, vehicle) || burst;
                },
                "his grenade's blast");
            if (from && burst) {
                throws +=
                    fmt::format(" from {:.1f},{:.1f} burst at {:.1f},{:.1f};", from->X, from->Z, burst->X, burst->Z);
            }
            ShooterBed::AwaitLong([&] { return !BlastShown(thrower); }, "his grenade's blast over");
        }
        for (BedPlayer* player : {&_first, &_second}) {
            ShooterBed::AwaitLong([&] { return BurnsAt(*player, vehicle); }, "the vehicle wrecked");
        }
        _wreck = vehicle;
        // He takes his rifle again: a click that gives the match his keys would throw a grenade in his hand.
        TakeGun(thrower, Qt::Key_1, "Rifle");
    }

    // The wreck gone from both windows: the vehicle back.
    void WreckBack(MapPoint vehicle) {
        for (BedPlayer* player : {&_first, &_second}) {
            ShooterBed::AwaitLong([&] { return !BurnsAt(*player, vehicle); }, "the wreck respawned");
        }
        _wreck.reset();
    }

    // He dies, his gun out of his hand, while the wreck of the row still burns, and respawns with it; the other's
    // match goes on, and both windows are alive.
    void DiesAndRespawns(BedPlayer& victim) {
        BedPlayer& other = &victim == &_first ? _second : _first;
        ShooterBed::AwaitLong(Dead(victim), "his death");
        if (_wreck) EXPECT_TRUE(BurnsAt(victim, *_wreck)) << "he died while the wreck waited";
        AwaitProtectionCounted(victim);
        EXPECT_TRUE(victim.IsShown("matchHost/ammoPanel")) << "his respawn with his gun in hand";
        // The other's match goes on, back from his own death in the wreck if he died there.
        ShooterBed::AwaitLong([&] { return other.IsShown("matchHost/ammoPanel"); }, "the other's gun in hand");
        EXPECT_FALSE(victim.IsShown("shooterSummary/scoreboard")) << "he respawned before the match's end";
    }

    static std::function<bool()> Dead(BedPlayer& victim) {
        return [&victim] { return !victim.IsShown("matchHost/ammoPanel"); };
    }

    BedPlayer& _first;
    BedPlayer& _second;
    std::optional<MapPoint> _wreck;
};

// Each death of the table, one after the other in a match of two, while no wreck waits, or while one does: the dead
// player respawns with his gun in hand, both windows live on, and the wreck comes back.
TEST_P(ShooterDeathsInAMatchBed, EachDeathOnVehicleYardRespawnsTheDeadWithBothWindowsAlive) {
    const bool wreckWaiting = GetParam();
    const auto [first, second] = MatchOfTwo({.Mode = "Team Death Match", .Map = "Vehicle Yard", .Bots = false});
    // The first row's victim waits until his spawn's protection, which keeps him from dying, is over.
    AwaitProtectionCounted(second);
    DeathTable table(first, second);
    for (const Death how : {Death::Suicide, Death::Shot, Death::Fall}) {
        ASSERT_NO_FATAL_FAILURE(table.Run({how, wreckWaiting}));
    }
}

std::string WreckName(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "WithAWreckWaiting" : "WithNoWreck";
}

INSTANTIATE_TEST_SUITE_P(Deaths, ShooterDeathsInAMatchBed, ::testing::Values(false, true), WreckName);

// The pilot turns his helicopter each way by its yaw keys while it climbs, and stays in his seat: the key that turns
// it right is not the interact key, whose first press leaves the seat, up there as on the ground.
struct ShooterPilotBed : ShooterBed {
    ShooterPilotBed() : ShooterBed(true) {}

    // So many seconds of what his speaker plays: the time that his keys are held or that his flight goes on.
    static void Hear(BedPlayer& player, double seconds, const char* what) {
        const size_t from = player.Heard().size();
        const auto samples = static_cast<size_t>(seconds * Mixer::SampleRate);
        TestApp::Await([&] { return player.Heard().size() >= from + samples; }, what);
    }

    // From his spawn to the helicopter's door, and into its seat by the interact key.
    static void Board(BedPlayer& pilot) {
        pilot.ClickOnto("matchHost");
        ASSERT_TRUE(WalkAlong(pilot, ToTheHelicopter, 0.8)) << "to the helicopter's door";
        ASSERT_TRUE(SeatedOrNot(pilot, true)) << "seated by the interact key";
    }

    // Sara, the pilot, and Dara, her team-mate, on the first side, by the helicopter, and Tara, an enemy who lets the
    // match begin, on the second; Sara boards the helicopter.
    void ManTheHelicopter() {
        BedPlayer& sara = *(crew.Pilot = &Join("Sara"));
        BedPlayer& dara = *(crew.Mate = &Join("Dara"));
        BedPlayer& tara = *(crew.Enemy = &Join("Tara"));
        const QString room =
            MakeRoom(sara, {.Mode = "Team Death Match", .Map = "Vehicle Yard", .Bots = false, .AutoTeams = false});
        Seat(dara, room, 1);
        Seat(tara, room, 2);
        Start(sara);
        for (BedPlayer* player : {&sara, &dara, &tara}) AwaitMatch(*player);
        ASSERT_EQ(SideOf(sara), 1) << "the pilot on the first side, by the helicopter";
        ASSERT_EQ(SideOf(dara), 1) << "his team-mate beside him";
        Board(sara);
    }

    // Once the last turn has died away, a second and a half of his speaker's time, he holds the key for as long: how
    // far his minimap's heading turned meanwhile, right positive.
    static std::optional<double> TurnBy(BedPlayer& pilot, Qt::Key key) {
        Hear(pilot, 1.5, "the last turn died away");
        const std::optional<double> before = HeadingOnMap(pilot);
        pilot.PressKey(key);
        Hear(pilot, 1.5, "the key held");
        pilot.ReleaseKey(key);
        const std::optional<double> after = HeadingOnMap(pilot);
        if (!before || !after) return std::nullopt;
        return std::remainder(*after - *before, 360.0);
    }

    // Who plays in a match that the helicopter is manned in.
    struct {
        BedPlayer* Pilot = nullptr;
        BedPlayer* Mate = nullptr;
        BedPlayer* Enemy = nullptr;
    } crew;
};

TEST_F(ShooterPilotBed, HisYawKeysTurnTheHelicopterEachWayAndKeepHimInHisSeat) {
    const auto [pilot, other] = MatchOfTwo({.Mode = "Team Death Match", .Map = "Vehicle Yard", .Bots = false});
    ASSERT_NO_FATAL_FAILURE(Board(pilot));
    // Off the ground by its climb key, held for eight seconds and on while he turns.
    pilot.PressKey(Qt::Key_Space);
    Hear(pilot, 8, "a climb");
    const struct {
        Qt::Key Key;
        double Side;
        const char* Way;
    } turns[] = {{Qt::Key_X, 1, "right"}, {Qt::Key_Z, -1, "left"}};
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.Way);
        const std::optional<double> turned = TurnBy(pilot, turn.Key);
        EXPECT_TRUE(pilot.IsShown("matchHost/vehicleStatsUI")) << "still in his seat";
        ASSERT_TRUE(turned) << "his heading on his minimap";
        EXPECT_GT(turn.Side * *turned, 15) << "turned " << *turned << " degrees";
    }
    pilot.ReleaseKey(Qt::Key_Space);
    EXPECT_TRUE(other.IsShown("matchHost/ammoPanel")) << "the other's match goes on";
}

// On a touch screen he takes the seat by the interact button, holds lift, and drags on the look area each way with
// another finger: the helicopter turns each way, and he stays in his seat.
TEST_F(ShooterPilotBed, HisDragOnTheLookAreaTurnsTheHelicopterEachWayByTouchAndKeepsHimInHisSeat) {
    const auto [pilot, other] = MatchOfTwo({.Mode = "Team Death Match", .Map = "Vehicle Yard", .Bots = false});
    pilot.ClickOnto("matchHost");
    ASSERT_TRUE(WalkAlong(pilot, ToTheHelicopter, 0.8)) << "to the helicopter's door";
    const auto middle = [&pilot](const QString& path) { return pilot.DrawnRect(path).center().toPoint(); };
    // The first finger on the open screen shows the controls.
    pilot.PutFinger(1, middle("matchHost/touchCanvas"));
    TestApp::Await([&] { return pilot.IsShown("touchCanvas/stick"); }, "the touch controls");
    pilot.LiftFinger(1);
    ASSERT_TRUE(pilot.UntilOnMatchClock(10s, [&] {
        if (pilot.IsShown("matchHost/vehicleStatsUI")) return true;
        pilot.PutFinger(1, middle("touchCanvas/control:interact"));
        pilot.LiftFinger(1);
        return WaitUntil([&] { return pilot.IsShown("matchHost/vehicleStatsUI"); }, 300ms);
    })) << "seated by the interact button";
    TestApp::Await([&] { return pilot.IsShown("touchCanvas/control:lift"); }, "the pilot's buttons");
    // Off the ground by the lift button, held for eight seconds and on while he turns.
    pilot.PutFinger(1, middle("touchCanvas/control:lift"));
    Hear(pilot, 8, "a climb");
    // The look area's band across the screen, clear of the controls and the vehicle's panel; a drag along it starts at
    // one end.
    const QRectF canvas = pilot.DrawnRect("matchHost/touchCanvas");
    const int y = static_cast<int>(canvas.top() + canvas.height() * 0.45);
    const int left = static_cast<int>(canvas.left() + canvas.width() * 0.2);
    const int right = static_cast<int>(canvas.right() - canvas.width() * 0.15);
    // A finger put at the band's one end and slid towards the other, a few pixels a frame as a thumb drags, until
    // `done`; lifted.
    const auto drag = [&pilot](QPoint at, QPoint end, const std::function<bool()>& done) {
        pilot.PutFinger(2, at);
        const int step = end.x() > at.x() ? 4 : -4;
        while (!done() && at != end) {
            at.rx() = step > 0 ? std::min(at.x() + step, end.x()) : std::max(at.x() + step, end.x());
            pilot.SlideFinger(2, at);
            QTest::qWait(15);
        }
        pilot.LiftFinger(2);
    };
    for (const auto& [side, way] : {std::pair{1, "right"}, std::pair{-1, "left"}}) {
        SCOPED_TRACE(way);
        const QPoint start(side > 0 ? left : right, y), end(side > 0 ? right : left, y);
        // A first stroke along the whole band takes the camera about the helicopter as far as it goes that way;
        // from there on only the helicopter's own turn turns his view.
        drag(start, end, [] { return false; });
        Hear(pilot, 1.5, "the last turn died away");
        const std::optional<double> before = HeadingOnMap(pilot);
        // Then the same drag for a second and a half of his speaker's time.
        const size_t from = pilot.Heard().size();
        drag(start, end, [&] { return pilot.Heard().size() >= from + Mixer::SampleRate * 3 / 2; });
        const std::optional<double> after = HeadingOnMap(pilot);
        EXPECT_TRUE(pilot.IsShown("matchHost/vehicleStatsUI")) << "still in his seat";
        ASSERT_TRUE(before && after) << "his heading on his minimap";
        const double turned = std::remainder(*after - *before, 360.0);
        EXPECT_GT(side * turned, 15) << "turned " << turned << " degrees";
    }
    pilot.LiftFinger(1);
    EXPECT_TRUE(other.IsShown("matchHost/ammoPanel")) << "the other's match goes on";
}

// A pilot who holds his climb key for long stops at the level's top, below which the server takes his word of where he
// is: his team-mate's minimap follows him as he flies on up there.
TEST_F(ShooterPilotBed, HisHelicopterClimbsNoHigherThanTheServerFollowsItAndHisTeamMateSeesHimFlyOn) {
    ASSERT_NO_FATAL_FAILURE(ManTheHelicopter());
    BedPlayer &sara = *crew.Pilot, &dara = *crew.Mate;
    // Seventy-five seconds of climbing, at four metres a second once the engine has spooled up, ask for far more than
    // the yard's sixty metres.
    sara.PressKey(Qt::Key_Space);
    for (int third = 0; third < 3; ++third) Hear(sara, 25, "a long climb");
    sara.ReleaseKey(Qt::Key_Space);
    const std::optional<MapPoint> before = WhereOnMap(sara);
    sara.PressKey(Qt::Key_W);
    Hear(sara, 0.6, "a flight forward");
    sara.ReleaseKey(Qt::Key_W);
    Hear(sara, 1, "the flight on");
    const std::optional<MapPoint> after = WhereOnMap(sara);
    ASSERT_TRUE(before && after) << "the pilot's own minimap";
    const double flown = std::hypot(after->X - before->X, after->Z - before->Z);
    ASSERT_GT(flown, 6) << "the pilot flew on";
    // His mate's minimap, which hears of him through the server, shows him where he is.
    std::optional<MapPoint> seen;
    const bool follows = dara.UntilOnMatchClock(3s, [&] {
        const std::vector<EnemyMark> mates = MatesOnMap(dara);
        seen = mates.empty() || mates.front().AtBorder ? std::nullopt : std::optional(mates.front().At);
        return seen && std::hypot(seen->X - after->X, seen->Z - after->Z) < 4;
    });
    EXPECT_TRUE(follows) << "the pilot at " << after->X << "," << after->Z << " after " << flown
                         << " m; his mate sees him "
                         << (seen ? fmt::format("at {:.1f},{:.1f}", seen->X, seen->Z) : std::string("nowhere"));
}

// A pilot who flies forward for long goes no further than the level's side, where the server still takes his word of
// where he is, so that his team-mate's minimap follows him there; and out of his seat there by the interact key he
// comes down on the yard, alive or respawned, where his mate's minimap still shows him.
TEST_F(ShooterPilotBed, FlownToTheYardsSideHeStopsThereAndOutOfHisSeatHeComesDownOnTheYard) {
    ASSERT_NO_FATAL_FAILURE(ManTheHelicopter());
    BedPlayer &sara = *crew.Pilot, &dara = *crew.Mate, &tara = *crew.Enemy;
    // Up over the yard's walls, then twenty seconds forward: at thirty metres a second far more than the yard's 150 m
    // to any side from its middle.
    sara.PressKey(Qt::Key_Space);
    Hear(sara, 10, "a climb");
    sara.ReleaseKey(Qt::Key_Space);
    sara.PressKey(Qt::Key_W);
    Hear(sara, 20, "a flight forward");
    sara.ReleaseKey(Qt::Key_W);
    const auto outmost = [](MapPoint at) { return std::max(std::abs(at.X), std::abs(at.Z)); };
    // His mate's minimap, which hears of him through the server, marks him toward where he is: at its border, as the
    // yard's side is farther than it reaches from the mate's spawn. What it shows otherwise, or nothing.
    const auto seenBy = [](BedPlayer& mate, MapPoint at) {
        std::string seen = "nowhere";
        const bool follows = mate.UntilOnMatchClock(3s, [&] {
            const std::vector<EnemyMark> mates = MatesOnMap(mate);
            const std::optional<MapPoint> from = WhereOnMap(mate);
            if (mates.empty() || !from) return false;
            const MapPoint mark = mates.front().At;
            const double toMark = std::atan2(mark.X - from->X, mark.Z - from->Z);
            const double toHim = std::atan2(at.X - from->X, at.Z - from->Z);
            seen = fmt::format("at {:.1f},{:.1f}{}", mark.X, mark.Z, mates.front().AtBorder ? " on the border" : "");
            return std::abs(std::remainder(toMark - toHim, 2 * M_PI)) < 5 * M_PI / 180;
        });
        return follows ? std::string() : seen;
    };
    const std::optional<MapPoint> held = WhereOnMap(sara);
    ASSERT_TRUE(held) << "the pilot's own minimap";
    EXPECT_GT(outmost(*held), 140) << "he flew to the yard's side";
    EXPECT_LE(outmost(*held), 151) << "past the yard's side, at " << held->X << "," << held->Z;
    EXPECT_EQ(seenBy(dara, *held), "") << "his mate's minimap, the pilot at " << held->X << "," << held->Z;
    // Out of his seat up there.
    ASSERT_TRUE(SeatedOrNot(sara, false)) << "out of the seat by the interact key";
    Hear(sara, 10, "his fall, and a respawn if it killed him");
    const std::optional<MapPoint> down = WhereOnMap(sara);
    ASSERT_TRUE(down) << "his minimap shows him on the yard";
    EXPECT_LE(outmost(*down), 150) << "past the yard's ground, at " << down->X << "," << down->Z;
    EXPECT_EQ(seenBy(dara, *down), "") << "his mate's minimap, the pilot at " << down->X << "," << down->Z;
    EXPECT_TRUE(tara.IsShown("matchHost/ammoPanel")) << "the match goes on";
}

// A shot that strikes a car rings on its plates at its rider's speaker, a tone of about two kilohertz that falls as it
// dies away: the first side's player sits at the wheel of the middle's car, and the second's, a few steps off, fires
// a burst into the sky and then one into the car's side. The rider hears the ring while the car is struck, and not
// while the shots go over it.
struct ShooterCarRingBed : ShooterBed {
    // The mode's own time limit, which the walks and bursts fit in.
    ShooterCarRingBed() : ShooterBed(true) {}

    // The strongest that any of the ring's tones sounds in thirty milliseconds of what he heard since then: short
    // enough for a tone that falls as it dies away to stand out of a shot's noise. Where it was, and at what pitch.
    struct Rung {
        double Strength = 0, Seconds = 0, Hertz = 0;
    };
    static Rung Ring(const BedPlayer& rider, size_t since) {
        constexpr size_t Span = Mixer::SampleRate * 3 / 100, Step = Mixer::SampleRate / 200;
        const std::span<const float> heard = rider.Heard().subspan(since);
        Rung strongest;
        for (size_t at = 0; at + Span <= heard.size(); at += Step) {
            for (double hertz = 1400; hertz <= 2650; hertz += 25) {
                const double strength = ToneStrength(heard.subspan(at, Span), hertz);
                if (strength > strongest.Strength) {
                    strongest = {strength, static_cast<double>(at) / Mixer::SampleRate, hertz};
                }
            }
        }
        return strongest;
    }
    // The car's health as the bar of the rider's vehicle panel shows it, a share of the whole.
    static double HealthShown(BedPlayer& rider) {
        QQuickItem* track = rider.Find("matchHost/vehicleStatsUI/healthBarImg");
        if (!track || track->childItems().isEmpty() || track->width() <= 0) return -1;
        return track->childItems().front()->width() / track->width();
    }
    // He holds the trigger for a burst, and the rider's speaker plays on for half a second after it: how strong the
    // ring sounded at the rider's meanwhile, and what the burst took of the car's health there.
    struct BurstHeard {
        Rung Ring;
        double HealthTaken = 0;
        std::string Told() const {
            return fmt::format("{:.3f} at {:.2f} s into it at {} Hz, {:.3f} of the car's health taken", Ring.Strength,
                               Ring.Seconds, Ring.Hertz, HealthTaken);
        }
    };
    static BurstHeard Burst(BedPlayer& shooter, BedPlayer& rider) {
        const double health = HealthShown(rider);
        const size_t from = rider.Heard().size();
        shooter.PressButton(Qt::LeftButton);
        TestApp::Await([&] { return rider.Heard().size() >= from + Mixer::SampleRate; }, "a burst");
        shooter.ReleaseButton(Qt::LeftButton);
        const size_t after = rider.Heard().size();
        TestApp::Await([&] { return rider.Heard().size() >= after + Mixer::SampleRate / 2; }, "the burst's echo");
        return {Ring(rider, from), health - HealthShown(rider)};
    }
};

TEST_F(ShooterCarRingBed, AShotOnACarRingsAtItsRidersSpeakerAndAShotOverItDoesNot) {
    const auto [rider, shooter] = MatchOfTwo({.Mode = "Team Death Match", .Map = "Vehicle Yard", .Bots = false});
    rider.ClickOnto("matchHost");
    ASSERT_TRUE(WalkAlong(rider, ToTheMiddleCarsDoor, 0.4)) << "to the middle car's door";
    ASSERT_TRUE(SeatedOrNot(rider, true)) << "at its wheel by the interact key";
    shooter.ClickOnto("matchHost");
    ASSERT_TRUE(WalkAlong(shooter, SecondSideToTheMiddle, 1)) << "the second side's player near the middle's car";
    const std::optional<MapPoint> at = WhereOnMap(shooter);
    ASSERT_TRUE(at);
    ASSERT_TRUE(Face(shooter, std::atan2(MiddleCar.X - at->X, MiddleCar.Z - at->Z) * 180 / M_PI, 1))
        << "facing the car";
    // Into the sky, over the car, as a burst that shows him on the minimap goes; then down past level, by ten
    // degrees, into its side, which stands a few steps off and below his eyes. Each burst waits for his aim to
    // settle, as a person's has before he fires.
    LookBy(shooter, 0, -300);
    const BurstHeard over = Burst(shooter, rider);
    LookBy(shooter, 0, 333);
    const BurstHeard struck = Burst(shooter, rider);
    EXPECT_TRUE(rider.IsShown("matchHost/vehicleStatsUI")) << "still at the wheel";
    rider.SavePicture("shooter-car-struck-rider");
    shooter.SavePicture("shooter-car-struck-shooter");
    RecordProperty("ringOverTheCar", std::to_string(over.Ring.Strength));
    RecordProperty("ringOnTheCar", std::to_string(struck.Ring.Strength));
    const std::string told = "over it " + over.Told() + "; on it " + struck.Told();
    EXPECT_GT(struck.HealthTaken, 0) << "the burst into its side struck the car: " << told;
    EXPECT_EQ(over.HealthTaken, 0) << "the burst into the sky struck the car: " << told;
    EXPECT_GT(struck.Ring.Strength, 0.05) << "the ring at the rider's speaker: " << told;
    EXPECT_GT(struck.Ring.Strength, 3 * over.Ring.Strength) << "shots over the car sound as it does struck: " << told;
}

}  // namespace
}  // namespace pelmix
