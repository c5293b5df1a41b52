// The windows as a person at a desktop meets them: a window that he sized and placed himself keeps its frame through a
// match that is played sideways.
#include <gmock/gmock.h>

#include <QCursor>
#include <QQuickWindow>
#include <QScreen>
#include <cmath>
#include <ostream>

#include "apps/testbed/bed_walks.h"
#include "apps/testbed/shooter_bed.h"
#include "apps/testbed/window_system.h"

// A frame as a person reads it: where it stands and how large it is.
inline void PrintTo(const QRect& frame, std::ostream* out) {
    *out << frame.width() << "x" << frame.height() << " at " << frame.x() << "," << frame.y();
}

namespace pelmix {
namespace {

struct ShooterWindowBed : ShooterBed {
    ShooterWindowBed() : ShooterBed(true) {}
};

// A frame that the person gives his window, and the one that the match shows it in.
struct OwnFrame {
    const char* Name;
    QRect Given;
    QRect InMatch;
};

// He makes his window wide, or keeps it upright at a place of his own: a wide one stays as it is in the match, an
// upright one turns on its side where it stands; after the match it is as he left it.
TEST_F(ShooterWindowBed, AWindowThatItsPersonSizedAndPlacedKeepsItsFrameThroughAMatch) {
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    const quintptr his = dara.Window().winId();
    const quintptr hers = sara.Window().winId();
    for (const OwnFrame& row : {OwnFrame{"wide", {700, 300, 780, 440}, {700, 300, 780, 440}},
                                OwnFrame{"upright", {60, 200, 420, 720}, {60, 200, 720, 420}}}) {
        SCOPED_TRACE(row.Name);
        WindowSystem::SetFrame(his, row.Given);
        ASSERT_TRUE(WaitUntil([&] { return dara.Window().geometry() == row.Given; })) << "the window takes his frame";
        const QRect herFrame = WindowSystem::Frame(hers);
        Seat(dara, MakeRoom(sara, {.Bots = false}));
        Start(sara);
        AwaitMatch(dara);
        AwaitMatch(sara);
        // Long enough for a turn that comes late, and for the match's first frames.
        (void)WaitUntil([] { return false; }, std::chrono::seconds(1));
        EXPECT_EQ(WindowSystem::Frame(his), row.InMatch) << "his window in the match";
        EXPECT_NE(WindowSystem::Frame(hers), herFrame) << "hers, placed by the program, turns to its sideways frame";
        for (BedPlayer* player : {&dara, &sara}) {
            player->ClickOnto("matchHost");
            player->Click("offlineMenu");
            player->Click("leaveMatch");
            player->Click("leaveYes");
            AwaitLobby(*player);
        }
        (void)WaitUntil([] { return false; }, std::chrono::seconds(1));
        EXPECT_EQ(WindowSystem::Frame(his), row.Given) << "his window after the match";
        EXPECT_EQ(WindowSystem::Frame(hers), herFrame) << "hers after the match";
    }
}

// A person's click at the server where the pointer stands, held a tenth of a second.
void ClickAtServer() {
    WindowSystem::PressButton(Qt::LeftButton);
    (void)WaitUntil([] { return false; }, std::chrono::milliseconds(100));
    WindowSystem::ReleaseButton(Qt::LeftButton);
}

// He plays in his window and opens its pause menu; the hand goes over to her window, and his menu is closed again (as
// when his match takes the look again at a spawn). His match leaves the pointer where it stands, over her window: the
// click there is hers, her window has the keys and holds the pointer, and the forward key walks her, not him.
TEST_F(ShooterWindowBed, AClickOntoAnotherWindowsMatchGivesItTheKeysAndThePointer) {
    const auto [sara, dara] = MatchOfTwo({.Bots = false});
    AwaitArmed(sara);
    AwaitArmed(dara);
    dara.ClickOnto("matchHost");
    ASSERT_TRUE(dara.PointerHeld()) << "his window holds the pointer";
    dara.Click("offlineMenu");
    dara.WaitFor("leaveMatch");
    ASSERT_TRUE(WaitUntil([&] { return !WindowSystem::PointerHeld(); })) << "his menu lets the pointer go";
    QQuickWindow& hers = sara.Window();
    const QPoint herMiddle = hers.mapToGlobal(QPoint(hers.width() / 2, hers.height() / 2));
    WindowSystem::MovePointer(herMiddle.x() - WindowSystem::Pointer().x(), herMiddle.y() - WindowSystem::Pointer().y());
    dara.Click("resume");
    dara.WaitForGone("leaveMatch");
    // Long enough for his match to take the look again.
    (void)WaitUntil([] { return false; }, std::chrono::milliseconds(500));
    EXPECT_EQ(WindowSystem::Pointer(), herMiddle) << "the pointer stays over her window";
    ClickAtServer();
    EXPECT_TRUE(WaitUntil([&] { return WindowSystem::KeysWindow() == hers.winId(); })) << "her window has the keys";
    EXPECT_TRUE(WaitUntil([&] { return WindowSystem::PointerHeld() && sara.PointerHeld(); }))
        << "her window holds the pointer";
    const std::optional<MapPoint> herStart = WhereOnMap(sara), hisStart = WhereOnMap(dara);
    ASSERT_TRUE(herStart && hisStart);
    WindowSystem::PressKey(Qt::Key_W);
    (void)WaitUntil([] { return false; }, std::chrono::milliseconds(1200));
    WindowSystem::ReleaseKey(Qt::Key_W);
    const std::optional<MapPoint> herEnd = WhereOnMap(sara), hisEnd = WhereOnMap(dara);
    ASSERT_TRUE(herEnd && hisEnd);
    const auto walked = [](MapPoint from, MapPoint to) { return std::hypot(to.X - from.X, to.Z - from.Z); };
    EXPECT_GT(walked(*herStart, *herEnd), 1) << "she walked";
    EXPECT_LT(walked(*hisStart, *hisEnd), 0.2) << "he stood";
}

}  // namespace
}  // namespace pelmix
