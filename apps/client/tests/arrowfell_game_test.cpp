// Arrowfell as a newcomer meets it: a room made by clicks on a real server with a robot in the second seat, the
// settings, then every turn played by dragging the bow back, in landscape, until one side is left.
#include <gmock/gmock.h>

#include <QQuickWindow>
#include <cmath>
#include <numbers>

#include "client/core/game_hand_off.h"
#include "games/action/arrowfell/table/arrowfell_table.h"
#include "games/server_games.h"
#include "platform/files/files.h"
#include "testing/app/test_app.h"

namespace pelmix {
namespace {

using arrowfell::ArrowfellGameManager;

struct ArrowfellGame : testing::Test {
    static void SetUpTestSuite() {
        Random random(1);
        LoadGameContent(ProgramFolder() / "content", random);
    }

    ArrowfellGame() {
        sara.Click("tile:arrowfell/rooms");
        sara.Click("createRoom");
        sara.Click("confirm");
        sara.WaitFor("user:" + ToQt(sara.Id()));
        sara.Click("seat0");
        sara.Click("seat1");
        sara.Click("question/yes");
        sara.WaitFor("seat1/name");
        sara.Click("setReady");
        sara.Click("start");
        app.Await([&] { return sara.IsShown("arrowfellTable/setupPanel"); }, "the settings");
    }

    ArrowfellGameManager& Table() {
        return dynamic_cast<ArrowfellGameManager&>(sara.Client.Games().TableOf("arrowfell")->Panel());
    }

    TestApp app;
    TestPlayer& sara = app.Join("سارا");
};

TEST_F(ArrowfellGame, SheShootsTheRobotByDragsUntilOneSideIsLeft) {
    const QSize window = sara.App.Window.Window().size();
    EXPECT_GT(window.width(), window.height()) << "the table turns the window to landscape";
    sara.SavePicture("app-arrowfell-setup");
    sara.ClickAt("slider:health", {0.02, 0.5});  // the least of 50-300
    app.Await([&] { return Table().Game().PlayersStartHealth < 70; }, "the health chosen");
    sara.Click("start");
    app.Await([&] { return !Table().Setup(); }, "the battle");

    int shots = 0;
    bool pictured = false;
    while (!Table().Game().EndGame) {
        ASSERT_LT(shots, 60) << "the game does not end";
        if (Table().property("canAim").toBool()) {
            const auto& game = Table().Game();
            const int me = arrowfell::IndexOf(game, sara.Id());
            const int robot = 1 - me;
            // Pulled back away from the robot and down, as far as the throw to him needs.
            const arrowfell::ArrowfellVector2 from = game.Players[me].Position;
            const arrowfell::ArrowfellVector2 to = game.Players[robot].Position;
            const double towards = to.x > from.x ? 1 : -1;
            const double degrees = 30 + 7 * (shots % 4);
            const double angle = degrees * std::numbers::pi / 180;
            const double dx = std::abs(to.x - (from.x + 0.3 * towards));
            const double dy = to.y + 0.6 - (from.y + 1.2);
            const double speed = std::sqrt(
                9.8 * dx * dx / (2 * std::cos(angle) * std::cos(angle) * std::max(0.5, dx * std::tan(angle) - dy)));
            const double pixels = speed / 0.3 / 0.6;  // the map's arrow power and the drag's power a pixel
            sara.Press(QString("aim:%1").arg(me));
            sara.MoveBy({-towards * pixels * std::cos(angle), pixels * std::sin(angle)});
            // Her finger stays until the bow shows the pull: a busy phone may take the last move a frame later.
            app.Await(
                [&] {
                    return std::abs(Table().property("angle").toInt() - degrees) <= 1 &&
                           Table().property("power").toInt() > 0;
                },
                "the bow drawn");
            if (!pictured) {
                sara.SavePicture("app-arrowfell-aim");
                pictured = true;
            }
            sara.Release();
            ++shots;
            app.Await([&] { return !Table().property("canAim").toBool(); }, "the shot is taken");
        } else {
            // The robot's turn runs out; the clock is hurried no faster than her client follows.
            app.HurryUntil([&] { return Table().property("canAim").toBool() || Table().Game().EndGame; });
        }
    }
    // The end shows once the last shot has been played.
    app.HurryUntil([&] { return sara.IsShown("arrowfellTable/endText"); });
    sara.SavePicture("app-arrowfell-end");
    EXPECT_THAT(Table().Game().WinnerPlayersName, testing::ElementsAre(sara.Id()));
    app.HurryUntil([&] { return sara.IsShown("Room") && !sara.IsShown("arrowfellTable"); });
    const QSize after = sara.App.Window.Window().size();
    EXPECT_LT(after.width(), after.height()) << "back to portrait";
}

}  // namespace
}  // namespace pelmix
