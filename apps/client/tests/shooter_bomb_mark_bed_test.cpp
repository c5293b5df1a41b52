// The bomb's mark as both sides meet it in a real Demolition match: walking up past the bomb where it lies at its
// start, with it on one side and then on the other, the attacker's window shows its mark in every picture that it
// draws, inside the window and clear of the HUD's panels along the bottom, over which the bomb itself slides as he
// comes near, and the defender's window never does; on the attacker's back it is marked for nobody, and planted
// neither, where both windows keep the letter of the site that holds it and no other.
#include <gmock/gmock.h>

#include <QQuickWindow>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "apps/testbed/bed_walks.h"
#include "apps/testbed/shooter_bed.h"

namespace pelmix {
namespace {

QRectF Drawn(const QQuickItem& item) {
    return item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
}

// The panels along the bottom of the match: the minimap and the health on the left, the gun's panel, its slots and
// the kill streaks' on the right.
const std::vector<std::pair<QString, std::string>> BottomPanels{{"matchHost/minimap", "the minimap"},
                                                                {"matchHost/healthPanel", "the health"},
                                                                {"matchHost/ammoPanel", "the gun's panel"},
                                                                {"matchHost/weaponSlots", "the gun's slots"},
                                                                {"matchHost/streakSlots", "the kill streaks' slots"}};

// Each picture that his window draws while he walks that way: the bomb's mark shown, inside the window, on none of
// the panels. What went wrong in any of them; nothing when all was well.
std::optional<std::string> MarkClearAlong(BedPlayer& player, BedPlayer& defender, const std::vector<MapPoint>& way) {
    std::set<std::string> faults;
    int pictures = 0, defendersPictures = 0;
    const auto defenders = QObject::connect(
        &defender.Window(), &QQuickWindow::afterSynchronizing, &defender.Window(),
        [&] {
            ++defendersPictures;
            for (const QQuickItem* mark : defender.FindAll("matchHost/objective:bomb"))
                if (mark->isVisible()) faults.insert("the bomb's mark on the defender's window");
        },
        Qt::DirectConnection);
    const auto drawing = QObject::connect(
        &player.Window(), &QQuickWindow::afterSynchronizing, &player.Window(),
        [&] {
            ++pictures;
            const QList<QQuickItem*> marks = player.FindAll("matchHost/objective:bomb");
            if (marks.size() != 1 || !marks.front()->isVisible()) {
                faults.insert("no mark of the bomb");
                return;
            }
            const QRectF mark = Drawn(*marks.front());
            if (!QRectF(0, 0, player.Window().width(), player.Window().height()).contains(mark)) {
                faults.insert("the mark outside the window");
                return;
            }
            for (const auto& [path, name] : BottomPanels) {
                QQuickItem* panel = player.Find(path);
                if (panel && panel->isVisible() && panel->height() > 0 && Drawn(*panel).intersects(mark))
                    faults.insert("the mark on " + name);
            }
        },
        Qt::DirectConnection);
    const bool walked = WalkAlong(player, way, 0.8);
    QObject::disconnect(drawing);
    QObject::disconnect(defenders);
    if (!walked) return "the walk stopped short";
    if (!faults.empty()) return fmt::format("{}", fmt::join(faults, ", "));
    if (pictures < 10 || defendersPictures < 1) return "too few pictures";
    return std::nullopt;
}

// The start banner, once it has faded in with what his side must do, clear of the same panels and the crosshair.
void BannerClearOfThePanels(BedPlayer& player) {
    TestApp::Await(
        [&] {
            QQuickItem* banner = player.Find("matchHost/matchBanner");
            return banner && banner->opacity() >= 0.99 && player.IsShown("matchHost/bannerObjective");
        },
        "the start banner");
    const QRectF banner = Drawn(*player.Find("matchHost/matchBanner"));
    for (const auto& [path, name] : BottomPanels) {
        QQuickItem* panel = player.Find(path);
        if (panel && panel->isVisible() && panel->height() > 0)
            EXPECT_FALSE(Drawn(*panel).intersects(banner)) << "the start banner covers " << name;
    }
    if (QQuickItem* crosshair = player.Find("matchHost/crosshair"))
        EXPECT_FALSE(Drawn(*crosshair).intersects(banner)) << "the start banner covers the crosshair";
}

// The mode's own round time, which a slow build's walks round the bomb and on to its site fit in, where a round of
// 30 s ran out before the plant.
struct ShooterBombMarkBed : ShooterBed {
    ShooterBombMarkBed() : ShooterBed(true) {}
};

// The bomb sites' marks that his window shows, by their letters.
std::set<QString> SitesShown(BedPlayer& player) {
    std::set<QString> letters;
    for (const QString site : {"A", "B"})
        if (player.IsShown("matchHost/objective:site" + site)) letters.insert(site);
    return letters;
}

TEST_F(ShooterBombMarkBed, TheBombsMarkIsTheAttackersAloneWhileItLiesAndAPlantedSiteIsMarkedForBoth) {
    // The second side attacks.
    const auto [defender, attacker] = MatchOfTwo({.Mode = "Demolition", .Map = "Sangar Depot", .Bots = false});
    // One plays on a phone held sideways, the other in a desktop's window.
    defender.Resize(640, 360);
    attacker.Resize(1024, 576);
    for (BedPlayer* player : {&defender, &attacker}) BannerClearOfThePanels(*player);
    attacker.ClickOnto("matchHost");
    // Sangar's bomb lies clear of the crates by the attackers' spawn, north of the middle; he comes up to it from the
    // north two metres to its one side and on past it, round it five metres to the south, and back up to it from
    // there two metres to its other side. A place on the way counts as reached a metre short of it, so the corner
    // lies far enough south that the turn up the other side cuts no nearer the bomb than its two metres.
    constexpr MapPoint Bomb{2, 21};
    const std::vector<std::vector<MapPoint>> ways{
        {{Bomb.X - 2, Bomb.Z + 6}, {Bomb.X - 2, Bomb.Z - 3}},
        {{Bomb.X + 2, Bomb.Z - 5}, {Bomb.X + 2, Bomb.Z - 3}, {Bomb.X + 2, Bomb.Z + 6}}};
    for (const std::vector<MapPoint>& way : ways) {
        const std::optional<std::string> fault = MarkClearAlong(attacker, defender, way);
        EXPECT_FALSE(fault) << *fault << ", walking to " << way.back().X << ", " << way.back().Z;
    }
    attacker.SavePicture("shooter-bed-bomb-mark");
    defender.SavePicture("shooter-bed-bomb-mark-defender");
    EXPECT_FALSE(attacker.IsShown("matchHost/bombCarrier")) << "he walked past it, not onto it";
    for (BedPlayer* player : {&defender, &attacker})
        EXPECT_EQ(SitesShown(*player), (std::set<QString>{"A", "B"})) << "both sites before the plant";

    // He takes it up, and carries it into site A, where he plants it: on his back and planted it is marked for
    // nobody, and once planted both windows mark site A alone.
    ASSERT_TRUE(WalkAlong(attacker, {Bomb}, 0.5)) << "onto the bomb";
    ASSERT_TRUE(attacker.UntilOnMatchClock(5s, [&] { return attacker.IsShown("matchHost/bombCarrier"); }))
        << "the bomb on his back";
    EXPECT_TRUE(attacker.UntilOnMatchClock(3s, [&] { return !attacker.IsShown("matchHost/objective:bomb"); }))
        << "the carried bomb is marked for nobody";
    EXPECT_FALSE(defender.IsShown("matchHost/objective:bomb"));
    const std::optional<MapPoint> bomb = PlantTheBomb(attacker, defender, {{-20, 0}});
    ASSERT_TRUE(bomb) << "planted in A";
    for (BedPlayer* player : {&defender, &attacker}) {
        EXPECT_TRUE(player->UntilOnMatchClock(3s, [&] { return SitesShown(*player) == std::set<QString>{"A"}; }))
            << "site A's letter alone once planted";
        EXPECT_FALSE(player->IsShown("matchHost/objective:bomb")) << "the planted bomb is marked for nobody";
    }
    attacker.SavePicture("shooter-bed-bomb-planted");
    defender.SavePicture("shooter-bed-bomb-planted-defender");
}

}  // namespace
}  // namespace pelmix
