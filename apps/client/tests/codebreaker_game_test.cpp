// The code-breaker as a newcomer meets it: a quick start against the robot on a real server, guessed by clicks.
#include <gmock/gmock.h>

#include <QCoreApplication>

#include "apps/testbed/test_app.h"
#include "client/core/game_hand_off.h"
#include "games/puzzle/codebreaker/table/codebreaker_table.h"

namespace pelmix {
namespace {

using codebreaker::fekrbekr_game_manager;

// Plays a whole quick-start game against a robot through Sara's own client, with a real server
// behind it. The constructor clicks from the tile to the table and waits for it, because Table()
// needs an open "fekr" table of exactly this panel type: the cast to a reference throws otherwise.
// The test then alternates between composing a guess on her turn and letting time pass on the
// robot's, checking in each pass that nothing secret has reached her state, until the result
// appears.
struct CodeBreakerGame : testing::Test {
    CodeBreakerGame() {
        sara->Click("tile:fekr");
        sara->Click("menu/=شروع بازی");
        app.HurryUntil([&] { return sara->IsShown("codeBreakerTable"); });
    }

    fekrbekr_game_manager& Table() {
        return dynamic_cast<fekrbekr_game_manager&>(sara->Client.Games().TableOf("fekr")->Panel());
    }

    TestApp app;
    TestPlayer* sara = &app.Join("سارا");
};

TEST_F(CodeBreakerGame, SheGuessesByClicksAgainstTheRobotUntilTheEnd) {
    const char* guesses[] = {"gpsk", "kgps", "skgp", "psgk", "ganb", "zkas",
                             "bzng", "nasp", "kzbs", "anbz", "bagk", "zsnp"};
    int sent = 0;
    bool pictured = false;
    while (!sara->IsShown("result")) {
        const codebreaker::fekrbekr_Game& seen = Table().State();
        // Sara may be either player, so the robot is whichever id isn't hers.
        const std::string robot = seen.player1 == sara->Id() ? seen.player2 : seen.player1;
        ASSERT_TRUE(robot.starts_with("robot")) << robot;
        for (const codebreaker::house& row : RowsOf(seen, robot)) ASSERT_FALSE(row.color) << "the robot's guesses";
        ASSERT_FALSE(seen.currect_color);
        if (Table().MyTurn()) {
            // Keeps guesses[sent] within its twelve entries, 0 to 11.
            ASSERT_LT(sent, 12);
            for (const char letter : std::string_view(guesses[sent])) sara->Click(QString("palette:") + letter);
            // The third guess, "skgp", is composed by now but not yet sent.
            if (!pictured && sent == 2) {
                sara->SavePicture("app-codebreaker-compose");
                pictured = true;
            }
            sara->Click("send");
            ++sent;
            // Without this wait the next pass could still see her turn and spend another guess on
            // it.
            app.Await([&] { return !Table().MyTurn(); }, "the guess is taken");
        } else {
            app.Skip(1s);
        }
        QCoreApplication::processEvents();
    }
    sara->SavePicture("app-codebreaker-end");
    const codebreaker::fekrbekr_Game& last = Table().State();
    const std::string robot = last.player1 == sara->Id() ? last.player2 : last.player1;
    // The colours withheld during play are filled in once the game is over.
    EXPECT_EQ(RowsOf(last, robot)[0].color, (codebreaker::Code{"a", "b", "n", "z"})) << "the robot's opening";
    EXPECT_TRUE(last.currect_color);
    EXPECT_EQ(sara->Property("code:0", "letter").toString().toStdString(), last.currect_color->front());
    EXPECT_GE(sent, 1);
    app.HurryUntil([&] { return sara->IsShown("Room") && !sara->IsShown("codeBreakerTable"); });
}

}  // namespace
}  // namespace pelmix
