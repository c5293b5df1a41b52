// Backgammon as a newcomer meets it: a quick start against the robot on a real server, played by clicks.
#include <gmock/gmock.h>

#include <QCoreApplication>

#include "apps/client/tests/quick_start_game.h"

namespace pelmix {
namespace {

struct BackgammonGame : QuickStartGame {
    BackgammonGame() : QuickStartGame("backgammon", "backgammonTable") {}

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
            AwaitHerTurn([&] {
                const int now = Table("myTurnState").toInt();
                return now == 1 || (now == 2 && !Place("movable").isEmpty());
            });
        }
        QCoreApplication::processEvents();
    }

    int rolls = 0;
    int moves = 0;
};

TEST_F(BackgammonGame, SheIsWhiteStartsAndPlaysTheRobotUntilSheMaySurrender) {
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

// Her turn lapses while the game menu is open: the timed notice that tells her so, which stands at the foot of the
// table, keeps clear of the menu's rows, and the menu's last row, Leave, still takes her click.
TEST_F(BackgammonGame, TheNoticeOfALapsedTurnStandsClearOfTheOpenMenu) {
    AwaitHerTurn([&] { return Table("myTurnState").toInt() == 1; });
    sara->Click("gameMenu");
    sara->WaitFor("leave");
    app.HurryUntil([&] { return sara->IsShown("toast"); });
    const auto covered = [&] {
        const QRectF toast = sara->SceneRect("toast");
        return toast.intersects(sara->SceneRect("cancelGame")) || toast.intersects(sara->SceneRect("leave"));
    };
    // The notice takes its place as the sheet's rise ends.
    EXPECT_TRUE(WaitUntil([&] { return !covered(); }, 2s)) << "the notice over the menu's lower rows";
    sara->SavePicture("backgammon-notice-and-menu");
    sara->Click("leave");
    EXPECT_TRUE(WaitUntil([&] { return sara->IsShown("question/yes"); }, 10s)) << "Leave answered";
}

}  // namespace
}  // namespace pelmix
