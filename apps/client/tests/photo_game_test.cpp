// Photo pairs as a newcomer meets it: a quick start against the robot on a real server, played by clicks.
#include <gmock/gmock.h>

#include "apps/testbed/test_app.h"
#include "client/core/game_hand_off.h"

namespace pelmix {
namespace {

struct PhotoGame : testing::Test {
    PhotoGame() {
        sara->Click("tile:photo");
        sara->Click("menu/=شروع بازی");
        app.HurryUntil([&] { return sara->IsShown("photoTable"); });
    }

    QVariant Table(const char* property) { return sara->Client.Games().TableOf("photo")->Panel().property(property); }

    // Sara turns a card that shows its back when it is her turn; otherwise the robot's pauses go by.
    void Step() {
        const QVariant before = Table("stateCount");
        if (Table("myTurn").toBool() && Table("feedback").toString().isEmpty()) {
            for (int index = 0; index < 30; ++index) {
                const QString card = "grid/card:" + QString::number(index);
                if (sara->IsShown(card) && sara->Property(card, "picture").toString().isEmpty()) {
                    sara->Click(card);
                    ++clicks;
                    break;
                }
            }
        }
        app.Skip(300ms);
        // A pause of the robot's may pass without a state.
        [[maybe_unused]] const bool answered = WaitUntil([&] { return Table("stateCount") != before; });
    }

    TestApp app;
    TestPlayer* sara = &app.Join("سارا");
    int clicks = 0;
};

TEST_F(PhotoGame, IsPlayedToItsEndAndReturnsToTheRoom) {
    EXPECT_EQ(Table("columns").toInt(), 5) << "a robot room's numdast gives 30 cards";
    bool pictured = false;
    const auto running = [&] { return Table("nearToMove").toBool() || Table("farToMove").toBool(); };
    for (int step = 0; step < 3000 && sara->IsShown("photoTable") && running(); ++step) {
        if (!pictured && clicks >= 4) {
            sara->SavePicture("photo-game");
            pictured = true;
        }
        Step();
    }
    EXPECT_GE(clicks, 4);
    app.HurryUntil([&] { return sara->IsShown("Room") && !sara->IsShown("photoTable"); });
}

}  // namespace
}  // namespace pelmix
