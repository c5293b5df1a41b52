// Backgammon as a newcomer meets it: a quick start against the robot on a real server, played by clicks.
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <set>

#include "client/core/game_hand_off.h"
#include "testing/app/test_app.h"

namespace pelmix {
namespace {

struct BackgammonGame : testing::Test {
    BackgammonGame() {
        sara->Click("tile:backgammon");
        sara->Click("menu/=شروع بازی");
        app.HurryUntil([&] { return sara->IsShown("backgammonTable"); });
    }

    QVariant Table(const char* property) {
        return sara->Client.Games().TableOf("backgammon")->Panel().property(property);
    }
    QString Place(const char* mark) {
        for (int place = 0; place < 26; ++place) {
            const QString name = "point:" + QString::number(place);
            if (sara->Property(name, mark).toBool()) return name;
        }
        return {};
    }

    // Sara rolls or moves when she may; otherwise the robot's pause goes by.
    void Step() {
        const int state = Table("myTurnState").toInt();
        if (state == 1) {
            sara->Click("roll");
            ++rolls;
        } else if (state == 2 && !Place("movable").isEmpty()) {
            sara->Click(Place("movable"));
            if (!Place("offered").isEmpty()) sara->Click(Place("offered"));
            ++moves;
        } else {
            // At the clock's own pace her ten seconds can pass before a busy machine has drawn her turn.
            app.HurryUntil([&] {
                const int now = Table("myTurnState").toInt();
                return now == 1 || (now == 2 && !Place("movable").isEmpty());
            });
        }
        QCoreApplication::processEvents();
    }

    TestApp app;
    TestPlayer* sara = &app.Join("سارا");
    int rolls = 0;
    int moves = 0;
};

TEST_F(BackgammonGame, SheIsWhiteStartsAndPlaysTheRobotUntilSheMaySurrender) {
    std::set<std::string> heard;
    const Subscription listening =
        sara->Client.Events.SoundRequested.Subscribe([&](const std::string& name) { heard.insert(name); });
    EXPECT_TRUE(Table("nearWhite").toBool());
    app.HurryUntil([&] { return Table("myTurnState").toInt() == 1; });
    EXPECT_TRUE(sara->IsShown("roll")) << "White rolls first";
    EXPECT_FALSE(sara->Property("surrender", "enabled").toBool()) << "locked for the first five minutes";

    bool pictured = false;
    while (moves < 6) {
        Step();
        if (!pictured && moves >= 2 && Table("myTurnState").toInt() == 2) {
            sara->SavePicture("backgammon-game");
            pictured = true;
        }
    }
    EXPECT_GE(rolls, 2);
    EXPECT_THAT(heard, testing::IsSupersetOf({"dice", "card", "tap"}));

    // After five minutes a surrender gives the match to the robot.
    app.Skip(300s);
    app.HurryUntil([&] { return sara->Property("surrender", "enabled").toBool(); });
    sara->Click("surrender");
    sara->Click("confirmYes");
    sara->WaitFor("notice/~YOU Loss");
    sara->SavePicture("backgammon-surrendered");
    app.HurryUntil([&] { return sara->IsShown("Room") && !sara->IsShown("backgammonTable"); });
}

}  // namespace
}  // namespace pelmix
