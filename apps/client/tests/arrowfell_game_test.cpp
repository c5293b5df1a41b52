// Arrowfell as a newcomer meets it: a room made by clicks on a real server with a friend in the second seat who never
// shoots, the settings, then every turn played by dragging the bow back, in landscape, until one side is left.
#include <gmock/gmock.h>

#include <QQuickWindow>
#include <cmath>
#include <numbers>

#include "apps/testbed/test_app.h"
#include "client/core/game_hand_off.h"
#include "games/action/arrowfell/descriptor.h"
#include "games/action/arrowfell/maps.h"
#include "games/action/arrowfell/rules.h"
#include "games/action/arrowfell/table/arrowfell_table.h"
#include "platform/files/files.h"

namespace pelmix {
namespace {

using arrowfell::ArrowfellTable;

struct ArrowfellGame : testing::Test {
    std::optional<arrowfell::MapSet> maps =
        arrowfell::MapSet::Load(ProgramFolder() / "content" / arrowfell::GameKey / arrowfell::MapsFileName);

    ArrowfellGame() {
        for (TestPlayer* player : {&sara, &nima}) player->Click("tile:arrowfell/rooms");
        sara.Click("createRoom");
        sara.Click("confirm");
        sara.WaitFor("user:" + ToQt(sara.Id()));
        // Both ready before anybody has taken the host's seat: he is told that the game waits for it (she, who may
        // seat robots in the free seats, is told how).
        sara.Click("seat1");
        nima.Click("room:" + ToQt(sara.App.Lobby.Room.RoomId()));
        nima.Click("seat2");
        for (TestPlayer* player : {&sara, &nima}) player->Click("setReady");
        app.Await([&] { return nima.TextOf("hint").find("«مدیر»") != std::string::npos; }, "what the game waits for");
        sara.SavePicture("app-arrowfell-waiting");
        sara.Click("standUp");
        sara.Click("seat0");
        sara.Click("setReady");
        app.Await([&] { return nima.TextOf("hint").find("سارا") != std::string::npos; }, "the host's start awaited");
        sara.Click("start");
        app.Await([&] { return sara.IsShown("arrowfellTable/setupPanel"); }, "the settings");
    }

    ArrowfellTable& Table() { return dynamic_cast<ArrowfellTable&>(sara.Client.Games().TableOf("arrowfell")->Panel()); }

    TestApp app;
    TestPlayer& sara = app.Join("سارا");
    TestPlayer& nima = app.Join("نیما");
};

TEST_F(ArrowfellGame, SheShootsHerIdleFriendByDragsUntilOneSideIsLeft) {
    const QSize window = sara.App.Window.Window().size();
    EXPECT_GT(window.width(), window.height()) << "the table turns the window to landscape";
    sara.SavePicture("app-arrowfell-setup");
    sara.ClickAt("slider:health", {0.02, 0.5});  // the least of 50-300
    app.Await([&] { return Table().Game().PlayersStartHealth < 70; }, "the health chosen");
    nima.Click("arrowfellTable/ready");
    sara.Click("start");
    app.Await([&] { return !Table().Setup(); }, "the battle");

    int shots = 0;
    bool pictured = false;
    while (!Table().Game().EndGame) {
        ASSERT_LT(shots, 60) << "the game does not end";
        if (Table().property("canAim").toBool()) {
            const auto& game = Table().Game();
            const int me = arrowfell::IndexOf(game, sara.Id());
            const int other = 1 - me;
            // Pulled back away from him and down, as far as a throw needs that the rules say hits him: the
            // map's ground may stand in the way of some angles.
            const arrowfell::ArrowfellVector2 from = game.Players[me].Position;
            const arrowfell::ArrowfellVector2 to = game.Players[other].Position;
            const float towards = to.x > from.x ? 1 : -1;
            const arrowfell::Map& map = maps->At(game.MapID);
            const arrowfell::ArrowfellVector2 start{from.x + 0.3F * towards, from.y + 1.2F};
            int degrees = 0, power = 0;
            for (int tried = 0; tried <= 40 && degrees == 0; ++tried) {
                const int angle = 25 + (tried * 7 + shots * 3) % 41;
                const double radians = angle * std::numbers::pi / 180;
                const double dx = std::abs(to.x - start.x), dy = to.y + 0.6 - start.y;
                const double rise = std::max(0.5, dx * std::tan(radians) - dy);
                const double speed = std::sqrt(9.8 * dx * dx / (2 * std::cos(radians) * std::cos(radians) * rise));
                const int need = static_cast<int>(std::lround(speed / map.File.ArrowPower));
                for (const int pull : {need, need - 1, need + 1, need - 2, need + 2}) {
                    const float launch = static_cast<float>(pull) * map.File.ArrowPower;
                    const arrowfell::ArrowfellVector2 velocity{static_cast<float>(std::cos(radians)) * launch * towards,
                                                               static_cast<float>(std::sin(radians)) * launch};
                    if (pull > 0 && pull <= arrowfell::PowerLimit &&
                        arrowfell::CheckSimpleArrow(game, map, me, start, velocity).Target == other) {
                        degrees = angle;
                        power = pull;
                        break;
                    }
                }
            }
            ASSERT_GT(degrees, 0) << "no throw hits him";
            // A drag's angle and power are whole numbers cut down from it: half a step more lands on them.
            const double angle = (degrees + 0.5) * std::numbers::pi / 180;
            const double pixels = (power + 0.5) / 0.6;  // the drag's power a pixel
            sara.Press(QString("aim:%1").arg(me));
            sara.MoveBy({-towards * pixels * std::cos(angle), pixels * std::sin(angle)});
            // Her finger stays until the bow shows the pull: a busy phone may take the last move a frame later.
            app.Await(
                [&] {
                    return Table().property("angle").toInt() == degrees && Table().property("power").toInt() == power;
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
            // His turn runs out; the clock is hurried no faster than her client follows.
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
