// Where the match gives the pointer back and takes it again, as the window system shows it to a person: while a live
// body looks with it the pointer is held (no other window takes it) and hidden, and a move of the hand comes back to
// the middle; wherever the match gives him nothing to look with, or the app something to click, it is free and shown,
// and a move lands where the hand took it.
#include <gmock/gmock.h>

#include <QQuickWindow>
#include <cmath>
#include <functional>

#include "apps/testbed/bed_walks.h"
#include "apps/testbed/shooter_bed.h"
#include "apps/testbed/window_system.h"

namespace pelmix {
namespace {

// A way out of the look: what takes it from him and what gives it back, in a match of a room of the shooter's lobby or
// in one handed over from an app room.
struct HandBack {
    std::string Name;
    std::string TestName;
    bool AppRoom = false;
    std::function<void(BedPlayer& him)> Away;
    std::function<void(BedPlayer& him)> Back;
};

void PrintTo(const HandBack& row, std::ostream* out) {
    *out << row.Name;
}

struct ShooterPointerBed : ShooterBed, ::testing::WithParamInterface<HandBack> {
    // The modes' own lengths: no row waits for a match's end.
    ShooterPointerBed() : ShooterBed(true) {}
};

// He looks with the pointer: the window system holds it and draws none, and the hand's move of a third of the window
// comes back to within a quarter of it from where it began.
void ExpectLooking(BedPlayer& him, const std::string& what) {
    EXPECT_TRUE(him.PointerHeld()) << what << ": the pointer held";
    EXPECT_FALSE(him.PointerShown()) << what << ": the pointer hidden";
    const QPoint from = him.Pointer();
    him.MovePointer(him.Window().width() / 3.0, 0);
    EXPECT_LE(std::abs(him.Pointer().x() - from.x()), him.Window().width() / 4 + 20)
        << what << ": the move put back by the match";
    // A quick flick of the hand, two thirds of the window in one move, lands beyond its edge: it is put back all the
    // same, and the look goes on.
    const QPoint before = him.Pointer();
    WindowSystem::MovePointer(him.Window().width() * 2 / 3, 0);
    EXPECT_TRUE(him.UntilOnMatchClock(
        std::chrono::seconds(1),
        [&] { return std::abs(him.Pointer().x() - before.x()) <= him.Window().width() / 4 + 20; }))
        << what << ": a flick beyond the window's edge put back by the match";
}

// The pointer is his to click with: free, drawn, and a move of a third of the window lands a third of the window off.
void ExpectFree(BedPlayer& him, const std::string& what) {
    EXPECT_FALSE(him.PointerHeld()) << what << ": the pointer let go";
    EXPECT_TRUE(him.PointerShown()) << what << ": the pointer drawn";
    const QPoint from = him.Pointer();
    const int third = him.Window().width() / 3;
    him.MovePointer(-third, 0);
    EXPECT_EQ(him.Pointer(), from - QPoint(third, 0)) << what << ": the move lands where the hand took it";
    him.MovePointer(third, 0);
}

TEST_P(ShooterPointerBed, ThePointerIsFreeWhileTheMatchGivesHimNothingToLookWithAndHeldAgainAfter) {
    const HandBack& row = GetParam();
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    if (row.AppRoom) {
        MakeAppRoom(sara);
        SitInAppRoom(dara, sara, 1);
        StartAppRoom(sara, {&sara, &dara});
    } else {
        // No bots, whose shots would end a look that the row means to keep.
        Seat(dara, MakeRoom(sara, {.Bots = false}));
        Start(sara);
        AwaitMatch(dara);
    }
    AwaitProtectionCounted(dara);
    // He takes the match's keys by a click on it, and looks with the pointer.
    dara.ClickOnto("matchHost");
    ExpectLooking(dara, "in the match");
    ASSERT_NO_FATAL_FAILURE(row.Away(dara));
    ExpectFree(dara, row.Name);
    ASSERT_NO_FATAL_FAILURE(row.Back(dara));
    ExpectLooking(dara, "back in the match after " + row.Name);
}

// The pause button's menu, and its operators' list opened there: a card chosen, the menu shows again, which the match
// took the pointer back for, and is closed by its resume.
const HandBack PauseMenu{.Name = "the pause menu",
                         .TestName = "ThePauseMenuAndItsOperatorsList",
                         .Away =
                             [](BedPlayer& him) {
                                 him.Click("offlineMenu");
                                 him.WaitFor("leaveMatch");
                                 ExpectFree(him, "the pause menu");
                                 him.Click("operators");
                                 TestApp::Await([&] { return him.IsShown("operator0") || him.IsShown("operator1"); },
                                                "the operators' cards");
                                 ExpectFree(him, "the operators' list");
                                 him.Click(him.IsShown("operator0") ? "operator0" : "operator1");
                                 TestApp::Await([&] { return !him.IsShown("operator0") && !him.IsShown("operator1"); },
                                                "the card chosen");
                                 him.WaitFor("leaveMatch");
                             },
                         .Back =
                             [](BedPlayer& him) {
                                 him.Click("resume");
                                 him.WaitForGone("leaveMatch");
                             }};

// His death by the pause menu's suicide: the kill camera shows him his fall at once, until he spawns again.
const HandBack Death{
    .Name = "his death, on the kill camera",
    .TestName = "HisDeathOnTheKillCamera",
    .Away =
        [](BedPlayer& him) {
            him.Click("offlineMenu");
            him.Click("suicide");
            TestApp::Await([&] { return him.IsShown("matchHost/killCam") && !him.IsShown("matchHost/ammoPanel"); },
                           "the kill camera over his fall");
        },
    .Back =
        [](BedPlayer& him) {
            ShooterBed::AwaitLong([&] { return him.IsShown("matchHost/ammoPanel"); }, "his spawn again");
        }};

// In a match handed over from an app room, the room's menu over it and the question that its leave asks; the phone's
// back key takes him from the question to the pause menu, whose resume gives the match the pointer again.
const HandBack AppsPopUps{.Name = "the app's room menu and its leave's question",
                          .TestName = "TheAppsPopUpsInAMatchFromAnAppRoom",
                          .AppRoom = true,
                          .Away =
                              [](BedPlayer& him) {
                                  him.Click("gameMenu");
                                  him.WaitFor("gameMenuSheet/leave");
                                  ExpectFree(him, "the room's menu");
                                  him.Click("gameMenuSheet/leave");
                                  him.WaitFor("=ARE YOU SURE TO LEAVE THE MATCH?");
                              },
                          .Back =
                              [](BedPlayer& him) {
                                  him.Back();
                                  him.WaitFor("leaveMatch");
                                  him.Click("resume");
                                  him.WaitForGone("leaveMatch");
                              }};

INSTANTIATE_TEST_SUITE_P(HandBacks, ShooterPointerBed, ::testing::Values(PauseMenu, Death, AppsPopUps),
                         [](const auto& info) { return info.param.TestName; });

}  // namespace
}  // namespace pelmix
