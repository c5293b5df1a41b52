// Each prompt of the match and its key, as people meet them in the whole app: wherever a prompt shows, its key does
// what it says, and a person comes to it from any side and looks at it roughly. The bomb's plant at its sites' edges
// and its defuse from each approach with the bomb anywhere in his view, a vehicle's seat taken where its prompt first
// shows from each side of its doors, and the guns on the floor: the level's box and a gun let go.
#include <gmock/gmock.h>

#include <fmt/format.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "apps/testbed/bed_walks.h"
#include "apps/testbed/shooter_bed.h"

namespace pelmix {
namespace {

// Full matches: a round of Demolition lasts long enough for a table of plants and defuses before its bomb goes off.
struct ShooterPromptsBed : ShooterBed {
    ShooterPromptsBed() : ShooterBed(true) {}
};

bool Says(const QString& guide, const char* start) {
    return guide.startsWith(QString::fromUtf8(start));
}

// The interact key pressed where the guide offers an act: the act gets under way, its bar shown and his gun put away,
// and letting go stops it and gives the gun back, unless he holds on until `done`.
void KeyStartsTheAct(BedPlayer& player, const std::string& where, const std::function<bool()>& done = {}) {
    const QString guide = BombGuide(player);
    EXPECT_TRUE(Says(guide, "PRESS")) << where << ": the guide says " << guide.toStdString();
    player.PressKey(Qt::Key_E);
    EXPECT_TRUE(player.UntilOnMatchClock(
        3s, [&] { return player.IsShown("matchHost/bombProgress") && !player.IsShown("matchHost/weaponView"); }))
        << where << ": the key did not start what the guide offered";
    if (done) {
        // The act takes its time by the match's clock, which a loaded machine's long frames slow: what it brings is
        // the event, and a stall the bound.
        EXPECT_TRUE(WaitUntil(done, 2min)) << where << ": held to its end";
        player.ReleaseKey(Qt::Key_E);
        return;
    }
    player.ReleaseKey(Qt::Key_E);
    EXPECT_TRUE(player.UntilOnMatchClock(
        3s, [&] { return !player.IsShown("matchHost/bombProgress") && player.IsShown("matchHost/weaponView"); }))
        << where << ": let go, the act stops and the gun is back";
}

// A way into a site from outside it: where he starts, and the point inside that he walks toward.
struct IntoSite {
    const char* Name;
    MapPoint Start, Toward;
};

// The carrier walks into the site along each way and stops where his guide first offers the plant; his key starts it
// there, and he lets go and walks out for the next, but for the last way, where he holds it until the defender's window
// tells of the plant. Where his window draws the planted bomb.
std::optional<MapPoint> PlantAtTheEdges(BedPlayer& attacker, BedPlayer& defender, const std::vector<MapPoint>& toSite,
                                        const std::vector<IntoSite>& edges) {
    attacker.ClickOnto("matchHost");
    EXPECT_TRUE(WalkAlong(attacker, toSite, 1)) << "on his way to the site";
    for (size_t row = 0; row < edges.size(); ++row) {
        const IntoSite& edge = edges[row];
        EXPECT_TRUE(WalkAlong(attacker, {edge.Start}, 0.6)) << edge.Name << ": to where he starts";
        if (!WalkUntilPrompted(attacker, {edge.Toward}, [&] { return Says(BombGuide(attacker), "PRESS"); })) {
            ADD_FAILURE() << edge.Name << ": no plant offered on his way in";
            continue;
        }
        const bool last = row + 1 == edges.size();
        KeyStartsTheAct(
            attacker, edge.Name,
            last ? std::function<bool()>([&] { return defender.IsShown("matchHost/~BOMB HAS BEEN PLANTED IN"); })
                 : std::function<bool()>{});
    }
    std::optional<MapPoint> bomb;
    EXPECT_TRUE(defender.UntilOnMatchClock(3s, [&] { return (bomb = BombShown(defender)).has_value(); }))
        << "the planted bomb on the defender's window";
    return bomb;
}

// An approach to the planted bomb, and the start of what his guide says there.
using BombApproach = std::pair<Approach, const char*>;

// Whether the planted bomb still stands where his window drew it: the round goes on.
bool StillPlanted(BedPlayer& defender, MapPoint bomb) {
    const std::optional<MapPoint> shown = BombShown(defender);
    return shown && std::hypot(shown->X - bomb.X, shown->Z - bomb.Z) < 1.5;
}

// How long the content's defuse takes, on the match's clock.
constexpr std::chrono::seconds DefuseTime{5};

// What the key did where the guide said what it did, and whether the bomb's count on his window, as he pressed, left
// the act less time than it needs: then the bomb's going off may have cut it short, not the product.
struct KeyVerdict {
    std::optional<std::string> Fault;
    bool ShortOfTime = false;
};

// What the key does where the guide says `told`, from the last approach held until the bomb is defused: a fault, or
// nothing when the key did what the guide said.
KeyVerdict KeyAgainstTheGuide(BedPlayer& defender, MapPoint bomb, const char* told, bool last) {
    const QString guide = BombGuide(defender);
    if (!Says(guide, told)) return {"the guide says " + guide.toStdString()};
    const bool offered = std::string_view(told) == "PRESS";
    const std::chrono::seconds check = offered ? 3s : 2s;
    // The count at his press, and what the act needs of it: the start's check, the defuse held to its end and its
    // word back, or the let-go's check after it.
    const std::optional<int> left = defender.MatchSecondsShown();
    const std::chrono::seconds needs = check + (offered ? (last ? DefuseTime + 3s : 3s) : 0s);
    const bool shortOfTime = !left || *left <= needs.count();
    const auto verdict = [&](std::optional<std::string> fault) { return KeyVerdict{std::move(fault), shortOfTime}; };
    defender.PressKey(Qt::Key_E);
    const bool started = defender.UntilOnMatchClock(
        check, [&] { return defender.IsShown("matchHost/bombProgress") && !defender.IsShown("matchHost/weaponView"); });
    if (!offered) {
        defender.ReleaseKey(Qt::Key_E);
        if (started) return verdict("the key started an act that the guide did not offer");
        return {};
    }
    if (!started) {
        defender.ReleaseKey(Qt::Key_E);
        return verdict("the key did not start what the guide offered");
    }
    if (last) {
        // The defuse takes its time by the match's clock, which a loaded machine's long frames slow: its bar, filled
        // and gone, or the bomb gone from his window, is the event, and a stall the bound.
        const bool ended = WaitUntil(
            [&] { return !StillPlanted(defender, bomb) || !defender.IsShown("matchHost/bombProgress"); }, 2min);
        const bool defused = ended && defender.UntilOnMatchClock(
                                          3s, [&] { return defender.IsShown("matchHost/~THE BOMB WAS DEFUSED"); });
        defender.ReleaseKey(Qt::Key_E);
        if (!ended) return verdict("held to its end, the defuse's bar stood and the bomb still stands");
        if (!defused) return verdict("held until its bar went, the bomb was not defused");
        return {};
    }
    defender.ReleaseKey(Qt::Key_E);
    if (!defender.UntilOnMatchClock(3s, [&] {
            return !defender.IsShown("matchHost/bombProgress") && defender.IsShown("matchHost/weaponView");
        })) {
        return verdict("let go, the act goes on or the gun is not back");
    }
    return {};
}

// The defender takes each approach to the planted bomb: where it is in his reach and view his guide offers the defuse
// and his key starts it, and where it is not the guide says what to do and his key does nothing. From the last he
// holds the key until the bomb is defused. A loaded machine's long frames may spend the bomb's time before he has
// taken them all: the approaches not taken before it went off are returned for the next round's bomb, and so is one
// whose verdict the bomb's going off cut short, when its count at his press left the act less time than it needs.
std::vector<BombApproach> DefuseFromEachApproach(BedPlayer& defender, MapPoint bomb,
                                                 const std::vector<BombApproach>& approaches) {
    defender.ClickOnto("matchHost");
    for (size_t row = 0; row < approaches.size(); ++row) {
        const auto& [approach, told] = approaches[row];
        const std::vector<BombApproach> notTaken(approaches.begin() + static_cast<std::ptrdiff_t>(row),
                                                 approaches.end());
        if (!StillPlanted(defender, bomb)) return notTaken;
        if (!TakeApproach(defender, bomb, approach)) {
            ADD_FAILURE() << approach.Name << ": never stood there";
            continue;
        }
        // The guide follows his look within a few of the match's frames.
        (void)defender.UntilOnMatchClock(2s, [&] { return Says(BombGuide(defender), told); });
        if (!StillPlanted(defender, bomb)) return notTaken;
        const KeyVerdict key = KeyAgainstTheGuide(defender, bomb, told, row + 1 == approaches.size());
        if (key.Fault && key.ShortOfTime && !StillPlanted(defender, bomb) &&
            !defender.IsShown("matchHost/~THE BOMB WAS DEFUSED")) {
            return notTaken;
        }
        if (key.Fault) ADD_FAILURE() << approach.Name << ": " << *key.Fault;
        LookLevel(defender, approach);
    }
    return {};
}

// The next round, once the attacker stands at his side's spawn again.
void AwaitTheNextRound(BedPlayer& attacker) {
    ShooterBed::AwaitLong(
        [&] {
            const auto at = WhereOnMap(attacker);
            return at && at->Z > 20 && !attacker.IsShown("matchHost/roundCountdown") &&
                   attacker.IsShown("matchHost/ammoPanel");
        },
        "the next round");
}

// Sangar's bomb by the attackers' spawn, and from it, clear of the crates, the ways to the sites' sides; the defenders'
// way from their spawn to a place near each site, clear of the cover and the barrels' fire.
constexpr MapPoint BombStart{2, 21};
const std::vector<MapPoint> ToSiteA{BombStart, {-15, 12}, {-14, 1}};
const std::vector<MapPoint> ToSiteB{BombStart, {14, 9}, {19, 4}};
const std::vector<MapPoint> DefenderNearA{{-2, -20}, {-2, -6}, {-10, -1}};
const std::vector<MapPoint> DefenderNearB{{0, -20}, {0, -12}, {12, -6}};

TEST_F(ShooterPromptsBed, TheBombsGuideIsItsKeysActAtTheSitesEdgesAndFromEachApproachToThePlantedBomb) {
    const auto [defender, attacker] =
        MatchOfTwo({.Mode = "Demolition", .Map = "Sangar Depot", .Goal = "7 Rounds", .Bots = false});
    AwaitArmed(defender);
    AwaitArmed(attacker);

    // A round at a site: the defender near it, the bomb carried there and planted at its edges in turn, and the defuse
    // from the approaches, after those that an earlier bomb left him no time for.
    std::vector<BombApproach> waiting;
    const auto round = [&](const std::vector<MapPoint>& defenderNear, const std::vector<MapPoint>& toSite,
                           const std::vector<IntoSite>& edges, std::vector<BombApproach> approaches) {
        defender.ClickOnto("matchHost");
        ASSERT_TRUE(WalkAlong(defender, defenderNear, 1)) << "the defender near the site";
        attacker.ClickOnto("matchHost");
        ASSERT_TRUE(WalkAlong(attacker, {BombStart}, 0.5)) << "onto the bomb";
        ASSERT_TRUE(attacker.UntilOnMatchClock(5s, [&] { return attacker.IsShown("matchHost/bombCarrier"); }))
            << "the bomb on his back";
        const std::optional<MapPoint> bomb = PlantAtTheEdges(attacker, defender, toSite, edges);
        ASSERT_TRUE(bomb) << "planted";
        attacker.SavePicture("shooter-bed-prompts-planted");
        approaches.insert(approaches.begin(), waiting.begin(), waiting.end());
        waiting = DefuseFromEachApproach(defender, *bomb, approaches);
        defender.SavePicture("shooter-bed-prompts-defused");
        AwaitTheNextRound(attacker);
    };
    const std::vector<IntoSite> edgesOfA{{"site A's east edge", {-14, 1}, {-20, 1}},
                                         {"site A's north edge", {-19, 6.5}, {-19, 0}}};
    const std::vector<IntoSite> edgesOfB{{"site B's north edge", {19, 4}, {19, -2}},
                                         {"site B's west edge", {14, -1.5}, {20, -1.5}}};

    // Round one, site A: the plant at its east and north edges, the defuse a step out of reach, a step nearer and from
    // two approaches.
    round(DefenderNearA, ToSiteA, edgesOfA,
          {{{"a step short of his reach, straight on", 90, 3.2, 0, 0}, "STEP UP"},
           {{"a step nearer, looking level, the bomb low in his view", 90, 2.4, 0, 0}, "PRESS"},
           {{"from the east, the bomb just right of and below his crosshair", 90, 2, 8, 25}, "PRESS"},
           {{"from the south, the bomb at the bottom of his view", 180, 2.3, 0, 8}, "PRESS"}});
    if (HasFatalFailure()) return;
    // Round two, site B: the plant at its north and west edges, the defuse turned away and from three more approaches.
    round(DefenderNearB, ToSiteB, edgesOfB,
          {{{"within reach, turned away from it", 180, 2, 180, 0}, "LOOK AT"},
           {{"from the west side, the bomb low and left in his view", 270, 2.4, -20, 10}, "PRESS"},
           {{"from the south, the bomb at the side of his view", 180, 1.8, 40, 15}, "PRESS"},
           {{"over it, his eyes ahead", 90, 0.6, 0, 0}, "PRESS"}});
    if (HasFatalFailure()) return;
    // The approaches that a bomb went off before, at the sites in turn, each bomb planted at a site's edge.
    for (int more = 0; !waiting.empty() && more < 3; ++more) {
        if (more % 2 == 0) {
            round(DefenderNearA, ToSiteA, {edgesOfA.back()}, {});
        } else {
            round(DefenderNearB, ToSiteB, {edgesOfB.back()}, {});
        }
        if (HasFatalFailure()) return;
    }
    EXPECT_TRUE(waiting.empty()) << waiting.size() << " approaches never taken before a bomb went off";
}

// The yard's middle car and the first side's way to it past the containers; the ways to its doors, each from where
// the player starts toward the door's middle.
const std::vector<MapPoint> ToTheMiddle{{-1, -10}, {-1, -3}, {-4, -3}};
struct ToADoor {
    const char* Name;
    std::vector<MapPoint> Start;
    MapPoint Toward;
};
const std::vector<ToADoor> Doors{
    {"the driver's door from the west", {{-6, -0.3}}, {-1.2, -0.3}},
    {"the driver's door from the south-west", {{-4.5, -4.5}}, {-1.3, 0}},
    {"the driver's door along the car's side from behind it", {{-1.7, -5}}, {-1.7, 0}},
    {"the passenger's door from the east", {{-3, 4}, {3, 4}, {6, -0.3}}, {1.2, -0.3}},
};

TEST_F(ShooterPromptsBed, ASeatIsTakenWhereItsPromptFirstShowsFromEachSideOfTheCarsDoors) {
    const auto [first, second] = MatchOfTwo({.Mode = "Team Death Match", .Map = "Vehicle Yard", .Bots = false});
    first.ClickOnto("matchHost");
    ASSERT_TRUE(WalkAlong(first, ToTheMiddle, 1)) << "to the yard's middle";
    const auto prompted = [&] { return first.IsShown("matchHost/~TO ENTER IN VEHICLE"); };
    for (const ToADoor& door : Doors) {
        ASSERT_TRUE(WalkAlong(first, door.Start, 0.6)) << door.Name << ": to where he starts";
        ASSERT_FALSE(prompted()) << door.Name << ": offered a seat before he came";
        if (!WalkUntilPrompted(first, {door.Toward}, prompted)) {
            ADD_FAILURE() << door.Name << ": no seat offered on his way";
            continue;
        }
        // One press, as a person's.
        first.TapKey(Qt::Key_E);
        EXPECT_TRUE(first.UntilOnMatchClock(3s, [&] { return first.IsShown("matchHost/vehicleStatsUI"); }))
            << door.Name << ": the key did not seat him where the prompt offered it";
        // He sits a moment, as a person does before he gets out again.
        (void)first.UntilOnMatchClock(1s, [] { return false; });
        first.TapKey(Qt::Key_E);
        EXPECT_TRUE(first.UntilOnMatchClock(3s, [&] { return !first.IsShown("matchHost/vehicleStatsUI"); }))
            << door.Name << ": out again by the key";
    }
    first.SavePicture("shooter-bed-prompts-seat");
}

// Rounds as short as a room makes them: the clock ends a round of Elimination soon after a walk to the car.
struct ShooterRoundPromptsBed : ShooterBed {};

// The clock ends a round of Elimination while he stands at the car's door with its seat offered: at the next round he
// stands up at his side's spawn, away from the car, where no seat is offered and the key seats him nowhere.
TEST_F(ShooterRoundPromptsBed, ASeatOfferedAsTheRoundEndsIsOfferedNoMoreWhereHeStandsUpForTheNext) {
    const auto [first, second] = MatchOfTwo({.Mode = "Elimination", .Map = "Vehicle Yard", .Bots = false});
    // The round's word stands on his window between two rounds alone.
    QQuickItem* host = first.Find("matchHost");
    ASSERT_TRUE(host);
    QQuickItem* word = host->findChild<QQuickItem*>("roundResult");
    ASSERT_TRUE(word);
    QSignalSpy said(word, SIGNAL(textChanged(QString)));
    ASSERT_TRUE(said.isValid());
    const auto prompted = [&] { return first.IsShown("matchHost/~TO ENTER IN VEHICLE"); };
    const ToADoor& door = Doors.front();
    first.ClickOnto("matchHost");
    ASSERT_TRUE(WalkAlong(first, ToTheMiddle, 1)) << "to the yard's middle";
    ASSERT_TRUE(WalkAlong(first, door.Start, 0.6)) << door.Name << ": to where he starts";
    ASSERT_TRUE(WalkUntilPrompted(first, {door.Toward}, prompted)) << door.Name << ": no seat offered on his way";
    ASSERT_TRUE(said.isEmpty()) << "the round ended before he came to the door";
    TestApp::Await([&] { return !said.isEmpty(); }, "the round's end by its clock");
    EXPECT_TRUE(prompted()) << "the seat offered still as the round ended";
    TestApp::Await([&] { return said.size() >= 2 && said.last().at(0).toString().isEmpty(); }, "the next round");
    ASSERT_TRUE(first.UntilOnMatchClock(5s, [&] {
        const auto at = WhereOnMap(first);
        return at && std::hypot(at->X, at->Z) > 6 && first.IsShown("matchHost/weaponView");
    })) << "up at his spawn with his gun, away from the car";
    EXPECT_FALSE(first.UntilOnMatchClock(2s, prompted)) << "a seat offered at his spawn";
    first.TapKey(Qt::Key_E);
    EXPECT_FALSE(first.UntilOnMatchClock(3s, [&] { return first.IsShown("matchHost/vehicleStatsUI"); }))
        << "the key seated him in the car that he stood by in the last round";
    first.SavePicture("shooter-bed-prompts-next-round");
}

// Sangar's gun box and the first side's way to its east, clear of the cover and the crates. Walked onto from the east,
// he faces west, away from the jump pad to the box's north-east.
constexpr MapPoint GunBox{-14, -8};
const std::vector<MapPoint> EastOfTheGunBox{{-2, -20}, {-2, -12}, {-10, -11.5}, {-10.5, -8}};

// The gun prompt on his window names the key and the gun.
bool GunOffered(BedPlayer& player, const QString& gun) {
    return player.IsShown("matchHost/pickUpPrompt/=E") && player.IsShown("matchHost/pickUpPrompt/~" + gun.toUpper());
}

// How long the box's gun takes to come back after it was taken, on the match's clock, as the content gives it.
constexpr std::chrono::seconds BoxGunReturns{20};

// A walk from where he stands toward a thing until its prompt shows, and whether his minimap showed him thrown off
// that line on the way: farther aside of it, or past its end, than a walk that steers along it strays. The jump pad by
// the gun box throws a walker so.
struct WalkAt {
    bool Offered = false;
    bool Thrown = false;
};
WalkAt WalkAtUntilOffered(BedPlayer& player, MapPoint to, const std::function<bool()>& offered) {
    constexpr double Strays = 1.5;
    WalkAt walk;
    const auto from = WhereOnMap(player);
    if (!from) return walk;
    const double lx = to.X - from->X, lz = to.Z - from->Z, length = std::max(0.1, std::hypot(lx, lz));
    walk.Offered = WalkUntilPrompted(player, {to}, [&] {
        if (const auto at = WhereOnMap(player)) {
            const double x = at->X - from->X, z = at->Z - from->Z;
            const double aside = std::abs(x * lz - z * lx) / length, along = (x * lx + z * lz) / length;
            walk.Thrown |= aside > Strays || along > length + Strays || along < -Strays;
        }
        return offered();
    });
    return walk;
}

TEST_F(ShooterPromptsBed, TheGunBoxAndAGunLetGoAreTakenByTheKeyThatTheirPromptNames) {
    const auto [first, second] = MatchOfTwo({.Mode = "Team Death Match", .Map = "Sangar Depot", .Bots = false});
    AwaitArmed(first);
    first.ClickOnto("matchHost");
    ASSERT_TRUE(WalkAlong(first, EastOfTheGunBox, 0.6)) << "east of the gun box";
    // He walks onto the box: its prompt names the key and the shotgun, which the key, pressed where the prompt first
    // shows, puts in his hand; the rifle he held leaves it, thrown the way he faces, away from the pad. A gun let go
    // onto the pad is walked at only over the pad, which throws him up over it.
    ASSERT_TRUE(WalkUntilPrompted(first, {GunBox}, [&] { return GunOffered(first, "Shotgun"); })) << "the box's prompt";
    first.TapKey(Qt::Key_E);
    ShooterBed::AwaitLong([&] { return GunInHand(first) == "Shotgun"; }, "the box's shotgun in his hand");
    // A few shells fired and the gun reloaded: his reserve is short of full.
    for (int shot = 0; shot < 3; ++shot) first.Fire();
    first.TapKey(Qt::Key_R);
    std::optional<int> reserve;
    ShooterBed::AwaitLong(
        [&] {
            reserve = Reserve(first);
            return first.Property("matchHost/ammoPanel/ammo", "text").toString() == "8" && reserve;
        },
        "the shotgun reloaded");
    // The box's gun comes back a while after it was taken: he waits that long off the box, and walks onto it again.
    // Taken again, the shotgun he holds takes its shells. Only a walk that the pad threw off his way earns another.
    ASSERT_TRUE(WalkAlong(first, {{GunBox.X, GunBox.Z - 3}}, 0.6)) << "off the box";
    (void)first.UntilOnMatchClock(BoxGunReturns, [] { return false; });
    bool boxOffered = false;
    for (int approach = 0; approach < 3 && !boxOffered; ++approach) {
        const WalkAt walk = WalkAtUntilOffered(first, GunBox, [&] { return GunOffered(first, "Shotgun"); });
        boxOffered = walk.Offered;
        if (boxOffered) break;
        ASSERT_TRUE(walk.Thrown) << "walked onto the box, its gun back, and no prompt";
        ASSERT_TRUE(WalkAlong(first, {{GunBox.X, GunBox.Z - 3}}, 0.6)) << "off the box";
    }
    ASSERT_TRUE(boxOffered) << "the box's prompt";
    first.SavePicture("shooter-bed-prompts-gun-box");
    first.TapKey(Qt::Key_E);
    EXPECT_TRUE(first.UntilOnMatchClock(3s, [&] { return Reserve(first) > reserve; }))
        << "a gun he holds, taken again, adds its shells to his reserve of " << reserve.value_or(-1);
    // The rifle that the first swap let go lies where it fell: walked onto, its prompt names the key, which gives it
    // back to him.
    const std::optional<MapPoint> rifle = GunLetGoShown(first);
    ASSERT_TRUE(rifle) << "the rifle on the floor";
    // From a few steps off, toward it and past it, on the side of the box away from the pad: once.
    const auto at = WhereOnMap(first);
    ASSERT_TRUE(at);
    const double dx = rifle->X - at->X, dz = rifle->Z - at->Z, gap = std::max(0.1, std::hypot(dx, dz));
    ASSERT_TRUE(WalkAlong(first, {{rifle->X - 3 * dx / gap, rifle->Z - 3 * dz / gap}}, 0.6)) << "off the rifle";
    ASSERT_TRUE(WalkUntilPrompted(first, {{rifle->X + dx / gap, rifle->Z + dz / gap}}, [&] {
        return GunOffered(first, "Rifle");
    })) << "walked over the rifle on his way, and no prompt";
    first.SavePicture("shooter-bed-prompts-rifle");
    first.TapKey(Qt::Key_E);
    ShooterBed::AwaitLong([&] { return GunInHand(first) == "Rifle"; }, "the rifle in his hand again");
    (void)second;
}

// A way onto the gun box: the side of it he comes from, degrees clockwise from north (the way from the box to him),
// and how far right of its middle he faces as he steps up to it.
struct ToTheBox {
    const char* Name;
    double From;
    double Aside = 0;
};

// What his window showed in the first of the match's frames, while `act` went on, in which the prompt was missing from
// it: where he stood, the gun in his hand and whether any prompt showed; nothing when it never went.
std::optional<std::string> PromptLostWhile(BedPlayer& player, const std::function<bool()>& prompted,
                                           const std::function<void()>& act) {
    std::optional<std::string> lost;
    const auto look = [&] {
        if (lost || prompted()) return;
        const auto at = WhereOnMap(player);
        lost = fmt::format("at {} the {} in his hand, {}", at ? fmt::format("{:.2f},{:.2f}", at->X, at->Z) : "nowhere",
                           GunInHand(player).toStdString(),
                           player.IsShown("matchHost/pickUpPrompt") ? "another prompt" : "no prompt");
    };
    QQuickWindow& window = player.Window();
    const QMetaObject::Connection watching = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, look);
    act();
    QObject::disconnect(watching);
    look();
    return lost;
}

// The match's frames go by, as many as that.
void MatchFramesGoBy(BedPlayer& player, int count) {
    QQuickItem* host = player.Find("matchHost");
    QObject* stage = host ? host->property("stage").value<QObject*>() : nullptr;
    if (!stage) return;
    QSignalSpy frames(stage, SIGNAL(framed()));
    (void)WaitUntil([&] { return frames.count() >= count; }, 30s);
}

// He edges up to a thing that he faces, a short quiet stride at a time, as a person steps up to where its prompt shows,
// and stands where it first does; false when it never does.
bool EdgeUntilPrompted(BedPlayer& player, const std::function<bool()>& prompted) {
    player.PressKey(Qt::Key_Alt);
    for (int stride = 0; stride < 150 && !prompted(); ++stride) {
        player.PressKey(Qt::Key_W);
        MatchFramesGoBy(player, 1);
        player.ReleaseKey(Qt::Key_W);
        MatchFramesGoBy(player, 3);
    }
    player.ReleaseKey(Qt::Key_Alt);
    return prompted();
}

TEST_F(ShooterPromptsBed, WhereTheGunBoxsPromptFirstShowsHeTurnsOnTheSpotAndItStaysAndItsKeyTakesTheGun) {
    const auto [first, second] = MatchOfTwo({.Mode = "Team Death Match", .Map = "Sangar Depot", .Bots = false});
    AwaitArmed(first);
    first.ClickOnto("matchHost");
    ASSERT_TRUE(WalkAlong(first, EastOfTheGunBox, 0.6)) << "east of the gun box";
    const auto offered = [&] { return GunOffered(first, "Shotgun"); };
    // Where he starts from, a few steps off the box on its side, and the places around it that he walks by to the next
    // side, clear of the jump pad; and where he walks to before the last of the way.
    constexpr double Off = 2.5, Near = 1.3;
    const auto offTheBox = [](double from, double metres = Off) {
        const double rad = from * M_PI / 180;
        return MapPoint{GunBox.X + metres * std::sin(rad), GunBox.Z + metres * std::cos(rad)};
    };
    // Aslant onto its sides and straight onto a corner: ways where a body standing a few centimetres off the box was
    // once taken in or let go depending on how he was turned.
    const std::vector<ToTheBox> sides{
        {"from the east, aslant", 90, 30},
        {"from the north-east", 45},
        {"from the north, aslant", 0, 30},
        {"from the west, aslant", 270, 30},
    };
    std::optional<int> takenAt;
    std::optional<int> reserve;
    double at = 90;
    for (const ToTheBox& side : sides) {
        // Around the box to his side of it, and the box's gun back since he last took it.
        for (double by = at; std::abs(std::remainder(side.From - by, 360.0)) > 1;) {
            by += std::clamp(std::remainder(side.From - by, 360.0), -45.0, 45.0);
            ASSERT_TRUE(WalkAlong(first, {offTheBox(by)}, 0.3)) << side.Name << ": to where he starts";
        }
        at = side.From;
        if (takenAt) {
            (void)first.UntilOnMatchClock(BoxGunReturns + 5s, [&] {
                const auto now = first.MatchClock();
                return now && std::abs(*now - *takenAt) > BoxGunReturns.count();
            });
        }
        ASSERT_FALSE(offered()) << side.Name << ": offered the box's gun before he came";
        // Up to the box, a little short of it, facing it, and the last of the way a stride at a time.
        ASSERT_TRUE(WalkAlong(first, {offTheBox(at, Near)}, 0.2)) << side.Name << ": near the box";
        const auto near = WhereOnMap(first);
        ASSERT_TRUE(near);
        ASSERT_TRUE(TurnTo(first, std::atan2(GunBox.X - near->X, GunBox.Z - near->Z) * 180 / M_PI + side.Aside, 2))
            << side.Name << ": facing the box";
        if (!EdgeUntilPrompted(first, offered)) {
            ADD_FAILURE() << side.Name << ": stepped onto the box, and no prompt";
            continue;
        }
        // Where the prompt first shows he turns on the spot, a quarter and then a half, as a person looks about.
        const auto heading = HeadingOnMap(first);
        const auto stands = WhereOnMap(first);
        ASSERT_TRUE(heading && stands);
        const std::optional<std::string> lost = PromptLostWhile(first, offered, [&] {
            EXPECT_TRUE(TurnTo(first, *heading + 90)) << side.Name << ": a quarter turn";
            EXPECT_TRUE(TurnTo(first, *heading + 270)) << side.Name << ": a half turn";
        });
        EXPECT_FALSE(lost) << side.Name << ": at " << stands->X << "," << stands->Z << " facing " << *heading
                           << ", the prompt went while he turned on the spot; " << lost.value_or("");
        first.TapKey(Qt::Key_E);
        // The shotgun in his hand, and the second time on its shells added to those he has: a gun of another that he
        // holds, with a greater reserve, is not the box's.
        const bool taken = first.UntilOnMatchClock(
            3s, [&] { return GunInHand(first) == "Shotgun" && (!reserve || Reserve(first) > reserve); });
        EXPECT_TRUE(taken) << side.Name << ": at " << stands->X << "," << stands->Z
                           << ", turned about, the key did not put the box's gun in his hand, which holds the "
                           << GunInHand(first).toStdString();
        if (!taken) continue;
        takenAt = first.MatchClock();
        // A few shells fired and the gun reloaded, his reserve short of full: the next time the box's gun adds to it.
        // Its shells go in one by one within seconds of the match's clock.
        for (int shot = 0; shot < 3; ++shot) first.Fire();
        first.TapKey(Qt::Key_R);
        const bool reloaded = first.UntilOnMatchClock(15s, [&] {
            reserve = Reserve(first);
            return first.Property("matchHost/ammoPanel/ammo", "text").toString() == "8" && reserve;
        });
        ASSERT_TRUE(reloaded) << side.Name << ": the shotgun reloaded; the " << GunInHand(first).toStdString()
                              << " in his hand holds "
                              << (first.IsShown("matchHost/ammoPanel/ammo")
                                      ? first.Property("matchHost/ammoPanel/ammo", "text").toString().toStdString()
                                      : std::string("nothing that his window shows"));
        ASSERT_TRUE(WalkAlong(first, {offTheBox(at)}, 0.3)) << side.Name << ": off the box";
    }
    (void)second;
}

}  // namespace
}  // namespace pelmix
