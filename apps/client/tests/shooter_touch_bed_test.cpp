// A room's match in the whole app played by touch alone, as a phone player plays it: fingers on the window, the
// controls found where the window draws them, and verdicts by what it shows.
#include <gmock/gmock.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <cmath>

#include "apps/testbed/shooter_bed.h"

namespace pelmix {
namespace {

struct ShooterTouchBed : ShooterBed, testing::WithParamInterface<bool> {
    // A match of the mode's own length: the shortest a room may make ends under a busy machine's slow frames before
    // he has walked, turned, fired and left, and the match must still go on when he is gone.
    ShooterTouchBed() : ShooterBed(true) {}

    // The middle of an item, where the window draws it.
    static QPoint Middle(BedPlayer& player, const QString& path) { return player.DrawnRect(path).center().toPoint(); }
    // Where the minimap's arrow stands on the level's map, in the minimap's pixels: it moves as he walks, whether the
    // map follows him or stands still.
    static QPointF OnTheMap(BedPlayer& player) {
        return player.SceneRect("matchHost/minimapPlayer").center() -
               player.SceneRect("matchHost/minimapMap").topLeft();
    }
    // His heading, as the minimap's arrow turns with it, in degrees.
    static double Heading(BedPlayer& player) {
        return player.Property("matchHost/minimapPlayer", "rotation").toDouble();
    }
    // A finger on the middle of that item, held until what it does shows, and lifted: a control of the match acts
    // while held, at the match's next frame.
    static void Hold(BedPlayer& player, const QString& path, int finger, const std::function<bool()>& shown,
                     const std::string& what) {
        player.PutFinger(finger, Middle(player, path));
        TestApp::Await(shown, what);
        player.LiftFinger(finger);
    }
    // A finger's tap on the middle of that button, which acts as it is lifted.
    static void Tap(BedPlayer& player, const QString& path, int finger) {
        player.PutFinger(finger, Middle(player, path));
        player.LiftFinger(finger);
    }
};

// Dara, on his phone held sideways or upright (the match turned a quarter in it), plays the match by its touch
// controls: the first touch shows them, the stick walks him and the minimap shows him go, a second finger turns him as
// its arrow shows, the fire button spends a round, and the pause button's menu, its title clear of the clock, takes
// him back to the room's lobby.
TEST_P(ShooterTouchBed, APhonePlayerWalksTurnsShootsAndLeavesTheMatchByTouchAlone) {
    const bool upright = GetParam();
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    // No bots: one that walks up and shoots him, or that his gun fires at by itself, would take his rounds or his life
    // while he learns the controls.
    Seat(dara, MakeRoom(sara, {.Bots = false}));
    Start(sara);
    AwaitMatch(dara);
    dara.Resize(upright ? 360 : 640, upright ? 640 : 360);
    TestApp::Await(
        [&] {
            const QRectF canvas = dara.SceneRect("matchHost/touchCanvas");
            return (canvas.height() > canvas.width()) == upright;
        },
        "the match laid out in the phone's window");
    // The canvas's own directions, whichever way the match is turned in the window.
    QQuickItem& canvas = dara.WaitFor("matchHost/touchCanvas");
    const auto inWindow = [&](QPointF point) { return canvas.mapToScene(point).toPoint(); };

    // The first finger on the open screen shows the controls.
    Hold(dara, "matchHost/touchCanvas", 1, [&] { return dara.IsShown("touchCanvas/stick"); }, "the touch controls");
    dara.SavePicture(upright ? "shooter-touch-bed-upright" : "shooter-touch-bed-sideways");

    // The stick pushed up past its ring walks him forward.
    const QPointF before = OnTheMap(dara);
    QQuickItem& stick = dara.WaitFor("touchCanvas/stick");
    const QPointF middle = canvas.mapFromItem(&stick, QPointF(stick.width() / 2, stick.height() / 2));
    dara.PutFinger(1, inWindow(middle));
    dara.SlideFinger(1, inWindow(middle - QPointF(0, stick.height())));
    TestApp::Await(
        [&] {
            const QPointF gap = OnTheMap(dara) - before;
            return std::hypot(gap.x(), gap.y()) > 4;
        },
        "his arrow on the minimap walking");

    // A second finger on the open screen, slid right while the stick is held, turns him.
    const double heading = Heading(dara);
    const QPointF open(canvas.width() * 0.6, canvas.height() * 0.4);
    dara.PutFinger(2, inWindow(open));
    dara.SlideFinger(2, inWindow(open + QPointF(80, 0)));
    TestApp::Await([&] { return std::abs(std::remainder(Heading(dara) - heading, 360.0)) > 2; },
                   "his arrow on the minimap turning");
    dara.LiftFinger(2);
    dara.LiftFinger(1);

    // The fire button, held, spends a round of the magazine.
    int rounds = 0;
    TestApp::Await(
        [&] {
            rounds = dara.Property("matchHost/ammoPanel/ammo", "text").toInt();
            return rounds > 0;
        },
        "rounds in his magazine");
    Hold(
        dara, "touchCanvas/control:fire", 3,
        [&] { return dara.Property("matchHost/ammoPanel/ammo", "text").toInt() < rounds; }, "a round fired");

    // The pause button opens the menu, its title under the score and its clock, within the screen.
    Hold(dara, "touchCanvas/control:pause", 4, [&] { return dara.IsShown("leaveMatch"); }, "the pause menu");
    dara.SavePicture(upright ? "shooter-touch-bed-paused-upright" : "shooter-touch-bed-paused-sideways");
    const QRectF title = dara.SceneRect("pauseMenu/title");
    EXPECT_FALSE(title.intersects(dara.SceneRect("matchHost/scorePanel")));
    EXPECT_TRUE(QRectF(0, 0, dara.Window().width(), dara.Window().height()).contains(title));

    // Its leave, asked once more, takes him back to the lobby of rooms.
    Tap(dara, "leaveMatch", 5);
    dara.WaitFor("leaveYes");
    Tap(dara, "leaveYes", 6);
    AwaitLobby(dara);
    EXPECT_TRUE(dara.IsShown("shooterLobbyPage/rooms"));
    EXPECT_TRUE(sara.IsShown("matchHost/ammoPanel")) << "he left, and the match goes on without him";
}

INSTANTIATE_TEST_SUITE_P(Held, ShooterTouchBed, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Upright" : "Sideways"; });

}  // namespace
}  // namespace pelmix
