// Dedevov as a newcomer meets it: a quick start against three robots on a real server, every call marked by a click
// until somebody fills a line.
#include <gmock/gmock.h>

#include "apps/testbed/test_app.h"
#include "client/core/game_hand_off.h"

namespace pelmix {
namespace {

struct DedevovGame : testing::Test {
    DedevovGame() {
        sara->Click("tile:debarna");
        sara->Click("menu/=شروع بازی");
        app.HurryUntil([&] { return sara->IsShown("dedevovTable"); });
    }

    QVariant Table(const char* property) { return sara->Client.Games().TableOf("debarna")->Panel().property(property); }

    // The house of her card that a click would mark now, or -1.
    int Touchable() {
        for (int house = 0; house < 25; ++house) {
            if (sara->Property("house:" + QString::number(house), "touchable").toBool()) return house;
        }
        return -1;
    }

    TestApp app;
    TestPlayer* sara = &app.Join("سارا");
};

TEST_F(DedevovGame, SheMarksTheCallsByClicksUntilALineIsFull) {
    int marks = 0;
    int calls = 0;
    while (Table("winText").toString().isEmpty()) {
        ASSERT_LE(Table("calls").toInt(), 75);
        if (const int house = Touchable(); house >= 0) {
            sara->Click("house:" + QString::number(house));
            ++marks;
            app.Await([&] { return sara->Property("house:" + QString::number(house), "marked").toBool(); },
                      "her marking comes back from the server");
            if (marks == 3) sara->SavePicture("app-dedevov-marking");
        } else {
            app.Skip(1s);
            // The next call may come with this second.
            [[maybe_unused]] const bool called = WaitUntil([&] { return Table("calls").toInt() != calls; }, 50ms);
        }
        calls = Table("calls").toInt();
    }
    sara->SavePicture("app-dedevov-end");
    EXPECT_GT(calls, 3);
    EXPECT_GT(marks, 0);
    EXPECT_THAT(Table("winText").toString().toStdString(), testing::StartsWith("بازیکن "));
    EXPECT_EQ(Touchable(), -1) << "nothing is marked after the end";
    app.HurryUntil([&] { return sara->IsShown("Room") && !sara->IsShown("dedevovTable"); });
}

}  // namespace
}  // namespace pelmix
