// A room's match in the whole app played by touch alone, as a phone player plays it: fingers on the window, the
// controls found where the window draws them, and verdicts by what it shows.
#include <gmock/gmock.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>

#include "apps/testbed/shooter_bed.h"

namespace pelmix {
namespace {

// How the phone is held, and whether the match came from an app room, whose bar stands over it.
struct Held {
    std::string Name;
    bool Upright = false;
    bool AppRoom = false;
};

void PrintTo(const Held& held, std::ostream* out) {
    *out << held.Name;
}

struct ShooterTouchBed : ShooterBed, testing::WithParamInterface<Held> {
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
    // The items that the canvas draws, at any depth.
    static QList<QQuickItem*> DrawnBelow(QQuickItem& item) {
        QList<QQuickItem*> all;
        for (QQuickItem* child : item.childItems()) {
            all.append(child);
            all.append(DrawnBelow(*child));
        }
        return all;
    }
    // A place of the canvas, in its own units, that a finger may slide right from along the open screen: the one of a
    // grid over its upper middle that stays farthest from the rim of every control on its way, as the layout of the
    // phone's size leaves them.
    static QPointF OpenPlace(QQuickItem& canvas, double slide) {
        QPointF best;
        double clearest = -1e9;
        for (double x = 0.3; x <= 0.75; x += 0.05) {
            for (double y = 0.15; y <= 0.6; y += 0.05) {
                const QPointF from(canvas.width() * x, canvas.height() * y);
                double clear = 1e9;
                for (const QQuickItem* control : DrawnBelow(canvas)) {
                    if (!control->isVisible() ||
                        (!control->objectName().startsWith("control:") && control->objectName() != "stick"))
                        continue;
                    const QRectF drawn = canvas.mapRectFromItem(control, control->boundingRect());
                    // The nearest point of the way to the control's centre, and how far it stays outside its rim.
                    const double along = std::clamp(drawn.center().x() - from.x(), 0.0, slide);
                    const double gap = std::hypot(drawn.center().x() - from.x() - along, drawn.center().y() - from.y());
                    clear = std::min(clear, gap - drawn.width() / 2);
                }
                if (clear > clearest) {
                    clearest = clear;
                    best = from;
                }
            }
        }
        return best;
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
// him back to the room's lobby. In a match from an app room the pause button stands clear of the room's bar at his
// phone's size and at a small one's, the talk button opens his side's microphone and shows it open, and the pause
// menu's leave takes him back to the app.
TEST_P(ShooterTouchBed, APhonePlayerWalksTurnsShootsAndLeavesTheMatchByTouchAlone) {
    const bool upright = GetParam().Upright;
    const bool appRoom = GetParam().AppRoom;
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    if (appRoom) {
        MakeAppRoom(sara);
        SitInAppRoom(dara, sara, 1);
        StartAppRoom(sara, {&sara, &dara});
    } else {
        // No bots: one that walks up and shoots him, or that his gun fires at by itself, would take his rounds or his
        // life while he learns the controls.
        Seat(dara, MakeRoom(sara, {.Bots = false}));
        Start(sara);
        AwaitMatch(dara);
    }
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
    const QPointF open = OpenPlace(canvas, 80);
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

    if (appRoom) {
        // The pause button stands clear of the room's bar over the match and of the ping, at this size and at a small
        // phone's, as the canvas lays it out again for each.
        for (const QSize phone : {QSize(640, 360), QSize(568, 320)}) {
            dara.Resize(upright ? phone.height() : phone.width(), upright ? phone.width() : phone.height());
            const QRectF pause = dara.DrawnRect("touchCanvas/control:pause");
            for (const QString& other : {"gameMenu", "reactions", "talk", "matchHost/ping"}) {
                if (dara.IsShown(other)) {
                    EXPECT_FALSE(pause.intersects(dara.DrawnRect(other)))
                        << phone.width() << "x" << phone.height() << ": the pause button meets " << other.toStdString();
                }
            }
        }
        dara.SavePicture("shooter-touch-bed-app-room");

        // The talk button, there with his side's voice, opens his microphone, and its icon shows it open.
        ShooterBed::AwaitLong([&] { return dara.IsShown("touchCanvas/control:talk"); }, "his talk button");
        EXPECT_EQ(dara.Property("touchCanvas/control:talk/icon", "glyph").toString(), "mic-closed");
        // A tap that lands while the screen still settles after its resize may miss the button, which has moved on
        // from where his finger went: he taps it again where it stands now. A tap on the button where it still
        // stands opens the microphone, or the talk button fails him.
        bool open = false;
        for (int tap = 0; tap < 3 && !open; ++tap) {
            const QRectF pressed = dara.DrawnRect("touchCanvas/control:talk");
            Tap(dara, "touchCanvas/control:talk", 8);
            open = WaitUntil([&] { return dara.App.Voice.Connection.IsMicOpen(); }, 10s);
            if (!open) {
                ASSERT_NE(dara.DrawnRect("touchCanvas/control:talk"), pressed)
                    << "a tap on the talk button where it stood opened no microphone";
            }
        }
        ASSERT_TRUE(open) << "the open microphone";
        TestApp::Await([&] { return dara.Property("touchCanvas/control:talk/icon", "glyph").toString() == "mic-open"; },
                       "the open microphone's icon");
    }

    // The pause button opens the menu, its title under the score and its clock, within the screen.
    Hold(dara, "touchCanvas/control:pause", 4, [&] { return dara.IsShown("leaveMatch"); }, "the pause menu");
    dara.SavePicture(upright ? "shooter-touch-bed-paused-upright" : "shooter-touch-bed-paused-sideways");
    const QRectF title = dara.SceneRect("pauseMenu/title");
    EXPECT_FALSE(title.intersects(dara.SceneRect("matchHost/scorePanel")));
    EXPECT_TRUE(QRectF(0, 0, dara.Window().width(), dara.Window().height()).contains(title));

    // The pause menu's leave, asked once more, takes him back to the lobby of rooms, or to the app whose room the
    // match came from.
    Tap(dara, "leaveMatch", 5);
    dara.WaitFor("leaveYes");
    Tap(dara, "leaveYes", 6);
    if (appRoom) {
        AwaitLong([&] { return !dara.Client.InExternalGame; }, "the app again");
    } else {
        AwaitLobby(dara);
        EXPECT_TRUE(dara.IsShown("shooterLobbyPage/rooms"));
        EXPECT_TRUE(sara.IsShown("matchHost/ammoPanel")) << "he left, and the match goes on without him";
    }
}

INSTANTIATE_TEST_SUITE_P(Held, ShooterTouchBed,
                         testing::Values(Held{"Sideways"}, Held{"Upright", true},
                                         Held{"SidewaysInAnAppRoom", false, true}),
                         [](const auto& info) { return info.param.Name; });

}  // namespace
}  // namespace pelmix
