// AirSoccer as a newcomer meets it: the free seat of a room that the server keeps with a robot, the captain's choice
// of formation, and a whole game played by pulling discs back, on a real server.
#include <gmock/gmock.h>

#include <QQuickItem>
#include <cmath>
#include <set>

#include "apps/testbed/test_app.h"
#include "client/core/game_hand_off.h"
#include "games/board/airsoccer/table/airsoccer_table.h"

namespace pelmix {
namespace {

struct AirSoccerGame : testing::Test {
    AirSoccerGame() {
        app.SitWithRobots(*sara, "airsoccer", 1);
        app.HurryUntil([&] { return sara->IsShown("airsoccerTable"); });
    }

    airsoccer::AirSoccerTable& Table() {
        return dynamic_cast<airsoccer::AirSoccerTable&>(sara->Client.Games().TableOf("airsoccer")->Panel());
    }
    bool Ended() { return !sara->IsShown("airsoccerTable") || sara->IsShown("end"); }

    // Pulls back the disc of her side that can cut the ball straight at the goal she attacks, which is always up
    // the screen.
    void Strike() {
        airsoccer::AirSoccerTable& table = Table();
        const double unit = sara->Property("field", "width").toDouble() / 5.8;
        const double ballX = table.BallX(), ballY = table.BallY();
        const double toGoal = std::hypot(ballX, 5 - ballY);
        const double ux = -ballX / toGoal, uy = (5 - ballY) / toGoal;
        const double contactX = ballX - 0.4925 * ux, contactY = ballY - 0.4925 * uy;
        QString best;
        double bestCut = -2, aimX = 0, aimY = 1;
        for (int disc = 0; disc < airsoccer::DiscCount; ++disc) {
            const QString name = "disc:" + QString::number(disc);
            if (sara->Property(name, "team").toInt() != table.property("team").toInt()) continue;
            const QQuickItem& item = sara->WaitFor(name);
            const double x = (item.x() + item.width() / 2 - sara->Property("field", "x").toDouble()) / unit - 2.9;
            const double y = 5.15 - (item.y() + item.height() / 2 - sara->Property("field", "y").toDouble()) / unit;
            const double ax = contactX - x, ay = contactY - y, length = std::hypot(ax, ay);
            if (length < 0.01) continue;
            const double cut = (ax * ux + ay * uy) / length;
            if (cut > bestCut) {
                best = name;
                bestCut = cut;
                aimX = ax / length;
                aimY = ay / length;
            }
        }
        // Away from the aim, on the screen's axes: its y runs down.
        sara->Drag(best, {-aimX * 1.1 * unit, aimY * 1.1 * unit});
        ++strikes;
    }

    TestApp app{TestApp::WithRobotRooms()};
    TestPlayer* sara = &app.Join("سارا");
    int strikes = 0;
};

TEST_F(AirSoccerGame, SheChoosesAFormationAndPlaysAGameAgainstTheRobotToItsEnd) {
    std::set<std::string> heard;
    const Subscription listening =
        sara->Client.Events.SoundRequested.Subscribe([&](const std::string& name) { heard.insert(name); });
    sara->WaitFor("formations");
    sara->SavePicture("airsoccer-app-formations");
    sara->Click("formation:3");
    sara->Click("apply");
    sara->WaitForGone("formations");

    bool pictured = false;
    for (int turn = 0; turn < 80 && !Ended(); ++turn) {
        app.HurryUntil([&] { return Ended() || Table().MyTurn(); });
        if (Ended()) break;
        if (!pictured && strikes >= 1) {
            sara->SavePicture("airsoccer-app-game");
            pictured = true;
        }
        Strike();
        app.HurryUntil([&] { return Ended() || !Table().MyTurn(); });
    }
    ASSERT_TRUE(Ended()) << "after " << strikes << " strikes";
    sara->SavePicture("airsoccer-app-end");
    EXPECT_GE(strikes, 1);
    EXPECT_THAT(heard, testing::IsSupersetOf({"pop", "turn"}));
    app.HurryUntil([&] { return sara->IsShown("Room") && !sara->IsShown("airsoccerTable"); });
}

}  // namespace
}  // namespace pelmix
