// What the HUD draws over a real match of two windows, as each window draws it: the objectives' marks over the places
// where the match put them, or at the window's edge toward them once they are behind, and a round mode's notices each
// inside the window, none covering another or the pause button.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>

#include <QQuickWindow>

#include "apps/testbed/bed_walks.h"
#include "apps/testbed/shooter_bed.h"

namespace pelmix {
namespace {

// Where an item shows in its window, by its own rectangle.
QRectF Drawn(const QQuickItem& item) {
    return item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
}

// The shown mark of that kind (and colour, where given) that stands nearest the middle of the match.
QQuickItem* MarkOf(BedPlayer& player, const QString& kind, const QString& colour = {}) {
    QQuickItem* nearest = nullptr;
    const double middle = player.SceneRect("matchHost").center().x();
    for (QQuickItem* mark : player.FindAll("matchHost/objective:" + kind)) {
        if (!colour.isEmpty() && mark->property("modelData").toMap().value("color").toString() != colour) continue;
        if (!nearest || std::abs(Drawn(*mark).center().x() - middle) < std::abs(Drawn(*nearest).center().x() - middle))
            nearest = mark;
    }
    return nearest;
}

// Where the mark stands across the match, from -0.5 at its left edge to 0.5 at its right.
std::optional<double> Across(BedPlayer& player, const QString& kind, const QString& colour) {
    QQuickItem* mark = MarkOf(player, kind, colour);
    if (!mark) return std::nullopt;
    const QRectF match = player.SceneRect("matchHost");
    const QRectF rect = Drawn(*mark);
    if (!match.contains(rect)) return std::nullopt;
    return (rect.center().x() - match.center().x()) / match.width();
}

// He turns to face the place; the mark of that kind nearest the middle stands there, over the place. Then he turns so
// that the place is behind him on his left, and on his right: the same mark (the same colour) stands at that edge of
// his window. Its colour.
QString StandsOverItsPlaceAndAtTheEdgeTowardIt(BedPlayer& player, const QString& kind, MapPoint place) {
    if (!player.Window().isActive()) player.ClickOnto("matchHost");
    const auto at = WhereOnMap(player);
    if (!at) {
        ADD_FAILURE() << "no minimap";
        return {};
    }
    const double toward = std::atan2(place.X - at->X, place.Z - at->Z) * 180 / M_PI;
    EXPECT_TRUE(TurnTo(player, toward, 2)) << "facing the " << kind.toStdString();
    QString colour;
    const auto overItsPlace = [&] {
        QQuickItem* mark = MarkOf(player, kind);
        if (!mark) return false;
        colour = mark->property("modelData").toMap().value("color").toString();
        const auto across = Across(player, kind, colour);
        return across && std::abs(*across) < 0.1;
    };
    EXPECT_TRUE(player.UntilOnMatchClock(3s, overItsPlace))
        << kind.toStdString() << "'s mark in the middle, over its place";
    for (const double side : {-1.0, 1.0}) {
        // Behind him on his left when he turns right.
        EXPECT_TRUE(TurnTo(player, toward - side * 135, 2));
        const auto atTheEdge = [&] {
            const auto across = Across(player, kind, colour);
            return across && *across * side > 0.42;
        };
        EXPECT_TRUE(player.UntilOnMatchClock(3s, atTheEdge))
            << kind.toStdString() << "'s mark at the window's " << (side < 0 ? "left" : "right") << " edge";
    }
    return colour;
}

using Look = std::function<void(BedPlayer& sara, BedPlayer& dara)>;

struct MarksOfAMode {
    QString Mode;  ///< as the room form names it
    QString Goal;  ///< as the form shows it; the form's own when empty
    std::string Name;
    Look Looked;  ///< what each looks at, and where he finds it
};

void PrintTo(const MarksOfAMode& row, std::ostream* out) {
    *out << row.Mode.toStdString() << ": " << row.Name;
}

struct ShooterMarksBed : ShooterBed, ::testing::WithParamInterface<MarksOfAMode> {};

// Sangar's flags stand on the yard's middle line, each side's at its own end.
constexpr double FlagNorth = 20;

// Each faces the other side's flag, the one his own spawn looks across the yard at: the two windows between them
// show both flags, each in its own side's colour.
void TheFlags(BedPlayer& sara, BedPlayer& dara) {
    std::set<QString> colours;
    for (BedPlayer* player : {&sara, &dara}) {
        ASSERT_EQ(player->FindAll("matchHost/objective:flag").size(), 2u) << "both flags on each window";
        const double north = SideOf(*player) == 1 ? 1 : -1;
        colours.insert(StandsOverItsPlaceAndAtTheEdgeTowardIt(*player, "flag", {0, FlagNorth * north}));
    }
    EXPECT_EQ(colours.size(), 2u) << "each looked at the other's flag";
}

// Sangar's sites, its bomb by the attackers' spawn, and the way into site A from the bomb, clear of the crates.
const MapPoint SiteA{-20, 0}, SiteB{20, -2}, Bomb{2, 21};
const std::vector<MapPoint> ToSiteA{{-20, 0}};

// He walks by the bomb past site A, to a place a little to the north of the line from site B through site A, and
// turns along that line, his back to both: their letters, both behind him and above, a little to his left, would be
// held at one point of his window's top left corner, under the ping; they stand there apart, neither on the other.
// Where exactly each is held follows where his walk and his turn ended, which a loaded machine moves by a step; how
// marks held at one point stand side by side is the clamp's own test's.
void TheSitesStandApartAtOneEdge(BedPlayer& player) {
    const double slope = (SiteA.Z - SiteB.Z) / (SiteA.X - SiteB.X);
    const MapPoint pastA{SiteA.X - 3, SiteA.Z - 3 * slope + 2.5};
    player.ClickOnto("matchHost");
    std::vector<MapPoint> way{Bomb};
    way.insert(way.end(), ToSiteA.begin(), ToSiteA.end());
    way.push_back(pastA);
    ASSERT_TRUE(WalkAlong(player, way, 0.8)) << "past site A";
    ASSERT_TRUE(TurnTo(player, std::atan2(SiteA.X - SiteB.X, SiteA.Z - SiteB.Z) * 180 / M_PI, 2)) << "his back to both";
    std::optional<QRectF> a, b;
    const QRectF match = player.SceneRect("matchHost");
    EXPECT_TRUE(player.UntilOnMatchClock(3s, [&] {
        QQuickItem* siteA = MarkOf(player, "siteA");
        QQuickItem* siteB = MarkOf(player, "siteB");
        if (!siteA || !siteB) return false;
        a = Drawn(*siteA), b = Drawn(*siteB);
        const auto atEdge = [&](const QRectF& mark) {
            return std::abs(mark.center().x() - match.center().x()) / match.width() > 0.42 ||
                   std::abs(mark.center().y() - match.center().y()) / match.height() > 0.3;
        };
        return atEdge(*a) && atEdge(*b);
    })) << "both letters at the edge of his window";
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(a->intersects(*b)) << "one letter on the other";
}

// Both sides see the two sites by their letters, and the attacker alone the bomb's mark; the attacker plants the bomb
// in site A: then neither window marks the bomb, and both show site A's letter alone, over its place or at the edge
// toward it. In the next round the sites behind the attacker stand side by side at his window's edge.
void TheSitesAndThePlantedBomb(BedPlayer& sara, BedPlayer& dara) {
    BedPlayer& attacker = SideOf(sara) == 2 ? sara : dara;
    BedPlayer& defender = &attacker == &sara ? dara : sara;
    for (BedPlayer* player : {&sara, &dara}) {
        StandsOverItsPlaceAndAtTheEdgeTowardIt(*player, "siteA", SiteA);
        StandsOverItsPlaceAndAtTheEdgeTowardIt(*player, "siteB", SiteB);
    }
    EXPECT_TRUE(attacker.IsShown("matchHost/objective:bomb")) << "the bomb's mark for the attacker";
    EXPECT_FALSE(defender.IsShown("matchHost/objective:bomb")) << "no bomb's mark for the defender";
    const std::optional<MapPoint> bomb = PlantTheBomb(attacker, defender, ToSiteA);
    ASSERT_TRUE(bomb) << "planted in A";
    for (BedPlayer* player : {&defender, &attacker}) {
        EXPECT_TRUE(player->UntilOnMatchClock(3s, [&] { return !player->IsShown("matchHost/objective:siteB"); }))
            << "site B gone";
        EXPECT_TRUE(player->IsShown("matchHost/objective:siteA")) << "site A's letter kept";
        EXPECT_FALSE(player->IsShown("matchHost/objective:bomb")) << "the planted bomb marked for nobody";
    }
    // The defender, across the yard, turns to the site where it lies.
    StandsOverItsPlaceAndAtTheEdgeTowardIt(defender, "siteA", SiteA);
    EXPECT_FALSE(defender.IsShown("matchHost/objective:bomb"));

    // It goes off; in the next round, on his way past site A he takes the bomb up, which is marked for nobody then.
    ShooterBed::AwaitLong(
        [&] {
            const auto at = WhereOnMap(attacker);
            return at && at->Z > 20 && !attacker.IsShown("matchHost/roundCountdown") &&
                   attacker.IsShown("matchHost/objective:siteB");
        },
        "the next round");
    ASSERT_NO_FATAL_FAILURE(TheSitesStandApartAtOneEdge(attacker));
    EXPECT_TRUE(attacker.IsShown("matchHost/bombCarrier")) << "the bomb on his back";
    EXPECT_FALSE(attacker.IsShown("matchHost/objective:bomb")) << "the carried bomb is marked for nobody";
}

TEST_P(ShooterMarksBed, TheObjectivesMarksStandOverTheirPlacesOrAtTheWindowsEdgeTowardThem) {
    const MarksOfAMode& row = GetParam();
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    const QString room = MakeRoom(sara, {.Mode = row.Mode, .Map = "Sangar Depot", .Goal = row.Goal, .Bots = false});
    Seat(dara, room);
    Start(sara);
    for (BedPlayer* player : {&sara, &dara}) AwaitMatch(*player);
    ASSERT_NO_FATAL_FAILURE(row.Looked(sara, dara));
}

INSTANTIATE_TEST_SUITE_P(Modes, ShooterMarksBed,
                         testing::Values(MarksOfAMode{"Capture The Flag", "", "TheFlags", TheFlags},
                                         MarksOfAMode{"Demolition", "2 Rounds", "TheSitesAndThePlantedBomb",
                                                      TheSitesAndThePlantedBomb}),
                         [](const auto& info) { return QString(info.param.Mode).remove(' ').toStdString(); });

// The notices of a round mode that one window may show at once.
const std::vector<std::pair<QString, std::string>> RoundNotices{{"matchHost/matchBanner", "the start banner"},
                                                                {"matchHost/roundResult", "the round's result"},
                                                                {"matchHost/roundCountdown", "the next round's count"},
                                                                {"matchHost/killCam", "the fallen's panel"},
                                                                {"matchHost/spectatingLine", "the spectating line"}};

// Those of the notices that his window shows, as its next picture draws them: each inside the window, none over
// another or the pause button.
std::set<std::string> NoticesLaidOut(BedPlayer& player) {
    // Taken as the window hands its items to its picture: laid out as drawn, at the opacity drawn. Read between two
    // pictures, a notice that just came would still stand where its column had not yet placed it.
    struct Notice {
        std::string Name;
        QRectF Rect;
    };
    std::optional<std::vector<Notice>> taken;
    QRectF window, pause;
    const auto drawing = QObject::connect(
        &player.Window(), &QQuickWindow::afterSynchronizing, &player.Window(),
        [&] {
            if (taken) return;
            window = QRectF(0, 0, player.Window().width(), player.Window().height());
            if (QQuickItem* button = player.Find("offlineMenu")) pause = Drawn(*button);
            std::vector<Notice> shown;
            for (const auto& [path, name] : RoundNotices) {
                QQuickItem* item = player.Find(path);
                if (item && item->opacity() >= 0.5) shown.push_back({name, Drawn(*item)});
            }
            taken = std::move(shown);
        },
        Qt::DirectConnection);
    player.Window().update();
    TestApp::Await([&] { return taken.has_value(); }, "the window's next picture");
    QObject::disconnect(drawing);
    EXPECT_FALSE(pause.isEmpty()) << "the pause button on his window";
    std::set<std::string> names;
    for (const Notice& notice : *taken) {
        EXPECT_TRUE(window.contains(notice.Rect)) << notice.Name << " inside the window";
        EXPECT_FALSE(notice.Rect.intersects(pause)) << notice.Name << " covers the pause button";
        for (const Notice& other : *taken) {
            if (&other == &notice) break;
            EXPECT_FALSE(notice.Rect.intersects(other.Rect)) << notice.Name << " covers " << other.Name;
        }
        names.insert(notice.Name);
    }
    return names;
}

// An Elimination match of three rounds, the room's bots beside each of the two: the start banner shows on each
// window; Sara takes her own life by the pause menu, and her window shows her fall without a count to a respawn and
// then her watching a team-mate who lives, whom her panel names on one line; the round ends, and both windows show its
// result and the count to the next.
// At each of those moments every notice shown is inside the window, and none covers another or the pause button.
struct ShooterRoundNoticesBed : ShooterBed {};

TEST_F(ShooterRoundNoticesBed, AnEliminationRoundsNoticesStandInsideTheWindowClearOfEachOtherAndThePauseButton) {
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    const QString room =
        MakeRoom(sara, {.Mode = "Elimination", .Map = "Sangar Depot", .Goal = "3 Rounds", .Bots = true});
    Seat(dara, room);
    Start(sara);
    for (BedPlayer* player : {&sara, &dara}) {
        AwaitMatch(*player);
        TestApp::Await([&] { return NoticesLaidOut(*player).contains("the start banner"); }, "the start banner");
    }
    sara.SavePicture("shooter-bed-elimination-banner");

    // Her spawn's protection over, which keeps her alive.
    ShooterBed::AwaitLong([&] { return !sara.IsShown("matchHost/spawnProtection"); }, "the spawn's protection over");
    sara.Click("offlineMenu");
    sara.Click("matchHost/suicide");
    TestApp::Await([&] { return sara.IsShown("matchHost/killCam"); }, "her fall on her window");
    EXPECT_FALSE(sara.IsShown("matchHost/~RESPAWN IN")) << "no respawn before the next round";
    NoticesLaidOut(sara);
    ShooterBed::AwaitLong(
        [&] {
            return sara.IsShown("matchHost/killCam/~SPECTATING") && NoticesLaidOut(sara).contains("the fallen's panel");
        },
        "her watching a team-mate");
    EXPECT_FALSE(sara.IsShown("matchHost/spectatingLine")) << "a second line beside the panel that names him";
    sara.SavePicture("shooter-bed-elimination-spectating");

    for (BedPlayer* player : {&sara, &dara}) {
        ShooterBed::AwaitLong(
            [&] {
                const std::set<std::string> shown = NoticesLaidOut(*player);
                return shown.contains("the round's result") && shown.contains("the next round's count");
            },
            "the round's result and the count to the next");
    }
    dara.SavePicture("shooter-bed-elimination-round-over");
}

}  // namespace
}  // namespace pelmix
