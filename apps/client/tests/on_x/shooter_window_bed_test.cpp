// The windows as a person at a desktop meets them: a window that he sized and placed himself keeps its frame through a
// match that is played sideways.
#include <gmock/gmock.h>

#include <QQuickWindow>
#include <ostream>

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

}  // namespace
}  // namespace pelmix
