// A room's match in the whole app as the program starts it, played by the windows' input alone, from the home page
// through the room list and the waiting room's buttons to the match, its end board and the lobby again.
#include <gmock/gmock.h>

#include <QMap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "platform/files/files.h"
#include "platform/text/strings.h"
#include "testing/app/shooter_bed.h"

namespace pelmix {
namespace {

struct ShooterRoomBed : ShooterBed {
    // The compass's named point nearest its notch, and how far right of the notch it stands, in pixels.
    static std::pair<QString, double> UnderTheNotch(BedPlayer& player) {
        QQuickItem& compass = player.WaitFor("matchHost/compass");
        std::pair<QString, double> nearest{QString(), compass.width()};
        for (QQuickItem* point : compass.childItems()) {
            const QList<QQuickItem*> texts = point->childItems();
            const QString label = texts.isEmpty() ? QString() : texts.front()->property("text").toString();
            if (label.isEmpty() || label == "·") continue;
            const double offset = point->x() + point->width() / 2 - compass.width() / 2;
            if (std::abs(offset) < std::abs(nearest.second)) nearest = {label, offset};
        }
        return nearest;
    }
    // The point of the compass opposite that one.
    static QString Opposite(const QString& point) {
        static const QMap<QString, QString> opposites{{"N", "S"},   {"S", "N"},   {"E", "W"},   {"W", "E"},
                                                      {"NE", "SW"}, {"SW", "NE"}, {"NW", "SE"}, {"SE", "NW"}};
        return opposites.value(point);
    }
};

TEST_F(ShooterRoomBed, ARoomMadeByItsFormIsPlayedFromTheHomeToItsEndBoardAndBackWithALeaveOnTheWay) {
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    const QString room = MakeRoom(sara);
    Seat(dara, room);
    sara.WaitFor("shooterLobbyPage/shooterWaitingRoom/players/ready");
    EXPECT_EQ(sara.TextOf("shooterLobbyPage/shooterWaitingRoom/readyText"), "1/2");
    Start(sara);
    AwaitMatch(sara);
    AwaitMatch(dara);
    sara.SavePicture("shooter-bed-match");

    // The ping, once the match world has sampled it, is labelled under the pause button, in its column.
    TestApp::Await(
        [&] {
            return QRegularExpression("^PING: [0-9]+$")
                .match(sara.Property("matchHost/pingLabel", "text").toString())
                .hasMatch();
        },
        "the ping sampled and labelled");
    const QRectF pause = sara.SceneRect("offlineMenu"), ping = sara.SceneRect("matchHost/ping");
    EXPECT_GE(ping.top(), pause.bottom());
    EXPECT_LT(ping.top() - pause.bottom(), pause.height());
    EXPECT_LT(std::abs(ping.left() - pause.left()), pause.width() / 2);
    // The room's news stand under the pause button and the ping.
    EXPECT_GE(sara.SceneRect("matchHost/roomNotices").top(), std::max(pause.bottom(), ping.bottom()));

    // She takes the match's keys by a click on it, and the pointer she moves is held: hidden, and put back at the
    // middle by the match each time it has gone a quarter of the view, so that it never leaves the window.
    sara.ClickOnto("matchHost");
    EXPECT_TRUE(sara.PointerHidden());
    const QPoint middle = sara.Pointer();
    sara.MovePointer(400, 0);
    EXPECT_LE(std::abs(sara.Pointer().x() - middle.x()), sara.Window().width() / 4 + 20)
        << "the match puts the pointer back";

    // The pause button frees the pointer; the menu's leave, asked once more, brings him back to the lobby while the
    // match goes on, and the room list takes him into it again.
    dara.ClickOnto("matchHost");
    EXPECT_TRUE(dara.PointerHidden());
    dara.Click("offlineMenu");
    dara.WaitFor("leaveMatch");
    // The hand moves the pointer toward the menu's buttons, and the match no longer puts it back.
    const QPoint paused = dara.Pointer();
    dara.MovePointer(-dara.Window().width() / 3, 0);
    EXPECT_EQ(dara.Pointer(), paused - QPoint(dara.Window().width() / 3, 0)) << "the pause menu gives the pointer back";
    EXPECT_FALSE(dara.PointerHidden());
    dara.Click("leaveMatch");
    dara.Click("leaveYes");
    AwaitLobby(dara);
    EXPECT_TRUE(sara.IsShown("matchHost/ammoPanel")) << "the match goes on without him";
    dara.Click("shooterLobbyPage/rooms/room:" + room);
    AwaitMatch(dara);

    AwaitEndBoard(sara);
    AwaitEndBoard(dara);
    dara.SavePicture("shooter-bed-end-board");
    EXPECT_FALSE(sara.PointerHidden()) << "the end board gives the pointer back";
    AwaitLobby(sara);
    AwaitLobby(dara);
    EXPECT_TRUE(dara.IsShown("shooterLobbyPage/rooms"));
    // The summary's count and its sounds came out of the speaker, not only its silence.
    EXPECT_TRUE(std::ranges::any_of(sara.Heard(), [](float sample) { return std::abs(sample) > 0.01f; }))
        << "the speaker plays the app's sound, " << sara.Heard().size() << " samples of silence";
}

// The look turns by the pointer as the hand moves it, the match putting the pointer back as it goes: twelve hundred
// pixels turn a full circle, six hundred half of one, and as many back undo them, as the compass above the minimap
// shows.
TEST_F(ShooterRoomBed, TwelveHundredPixelsTurnAFullCircleAndAsManyBackUndoIt) {
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    Seat(dara, MakeRoom(sara));
    Start(sara);
    AwaitMatch(sara);
    sara.ClickOnto("matchHost");
    const auto [ahead, offset] = UnderTheNotch(sara);
    ASSERT_FALSE(ahead.isEmpty());
    // The look's smoothing spends the last moves over the next frames: the compass comes to the heading.
    const auto comesTo = [&](const QString& point, const std::string& what) {
        TestApp::Await(
            [&] {
                const auto [now, at] = UnderTheNotch(sara);
                return now == point && std::abs(at - offset) < 3;
            },
            what);
    };
    sara.MovePointer(600, 0);
    comesTo(Opposite(ahead), "half a circle");
    sara.MovePointer(600, 0);
    comesTo(ahead, "a full circle");
    sara.MovePointer(-1200, 0);
    comesTo(ahead, "the circle undone");
    sara.MovePointer(-600, 0);
    comesTo(Opposite(ahead), "half a circle the other way");
}

// A player of the level that the shotgun asks, as its lock is lifted here for a new player.
struct ShooterLoadoutBed : ShooterBed {
    ShooterLoadoutBed() {
        const std::filesystem::path data = app.Settings.ShooterContent / "GameData.json";
        WriteFileAtomically(data,
                            ReplaceAll(ReadFile(data).value_or(""),
                                       R"("Unlockability": {"UnlockMethod": 3, "Price": 1500, "UnlockAtLevel": 3})",
                                       R"("Unlockability": {"UnlockMethod": 0, "Price": 0})"));
    }
};

// The class chosen on the loadout screen by its tabs, and the gun chosen there for its primary slot, are the class and
// the gun that he spawns with: the home's dropdown shows the class, and his gun's panel names the gun.
TEST_F(ShooterLoadoutBed, TheClassAndGunChosenOnTheLoadoutScreenAreWhatHeSpawnsWith) {
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    OpenShooter(sara);
    sara.Click("shooterLobbyPage/loadouts");
    sara.WaitFor("shooterLobbyPage/shooterLoadouts/back");
    sara.Click("shooterLobbyPage/shooterLoadouts/classes/class2");
    sara.Click("shooterLobbyPage/shooterLoadouts/slot0");
    const QString selector = "shooterLobbyPage/shooterLoadouts/weaponSelector";
    sara.WaitFor(selector);
    for (int category = 0; !sara.IsShown(selector + "/weapon:SHOTGUN"); ++category) {
        const QString chip = selector + "/category" + QString::number(category);
        ASSERT_TRUE(sara.IsShown(chip)) << "no category offers the shotgun";
        sara.Click(chip);
    }
    sara.Click(selector + "/weapon:SHOTGUN");
    sara.WaitForGone(selector);
    EXPECT_EQ(sara.TextOf("shooterLobbyPage/shooterLoadouts/slot0/name"), "SHOTGUN");
    if (sara.IsShown("shooterLobbyPage/shooterLoadouts/saveLoadout"))
        sara.Click("shooterLobbyPage/shooterLoadouts/saveLoadout");
    sara.Click("shooterLobbyPage/shooterLoadouts/back");
    sara.WaitFor("shooterLobbyPage/classDropdown/class2");
    EXPECT_TRUE(sara.Property("shooterLobbyPage/classDropdown/class2", "selected").toBool());

    Seat(dara, MakeRoom(sara));
    Start(sara);
    AwaitMatch(sara);
    AwaitMatch(dara);
    EXPECT_EQ(sara.TextOf("matchHost/ammoPanel/weaponName"), "Shotgun");
    EXPECT_EQ(dara.TextOf("matchHost/ammoPanel/weaponName"), "Rifle") << "the other's class as it was";
    sara.SavePicture("shooter-bed-loadout-shotgun");
}

}  // namespace
}  // namespace pelmix
