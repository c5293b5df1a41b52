// The last seconds of a person's own turn are felt at every table that times turns: each listed game is played on the
// real server until it is his move, his table is handed what he was sent, and its turn clock must pulse then and only
// then.
#include <gmock/gmock.h>

#include "client/core/game_hand_off.h"
#include "games/kit/table/game_table.h"
#include "games/tests/table_walks.h"
#include "testing/client/offline_client.h"

namespace pelmix {
namespace {

class OwnTurnEnding : public testing::TestWithParam<std::string> {};

TEST_P(OwnTurnEnding, PulsesTheViewersTurnClockInItsLastSeconds) {
    const std::string& key = GetParam();
    TableWalk walk(key);
    auto& [driver, bed, sent, people, chance] = walk;
    ASSERT_FALSE(people.empty());
    // The robots play, and the people but the viewer make their moves, until the game waits for one of his; a
    // viewer is the first person who is waited for.
    std::string him;
    const auto awaitHisMove = [&] {
        for (int step = 0; step < 2000 && bed.Room().IsInGame(); ++step) {
            const DrivenGame game{*bed.Room().GameServer(), bed.Room(), chance};
            for (const std::string& person : people) {
                if (AnyRecord move = driver->LegalMove(game, person)) {
                    if (him.empty()) him = person;
                    if (person == him) return move;
                    bed.Send(person, move);
                    break;
                }
            }
            bed.Loop.Advance(200ms);
        }
        return AnyRecord();
    };

    const std::vector<GameClientEntry> tables = TablesOfGame(key);
    OfflineClient app(tables);
    std::optional<ClientWindow> ui;
    std::size_t delivered = 0;
    // A choice that no clock times, such as a pass or a set-up, is made; the test stops at his first timed move.
    for (int move = 0; move < 8; ++move) {
        const AnyRecord his = awaitHisMove();
        if (!his) break;
        if (!ui) {
            app.LogIn(OfflineClient::Person(him, "سارا"));
            ui.emplace(app.Client);
        }
        for (; delivered < sent[him].size(); ++delivered) app.Receive(sent[him][delivered]);
        const QObject& table = app.Client.Games().TableOf(key)->Panel();
        const double whole = table.property("turnSeconds").toDouble();
        const double left = table.property("turnSecondsLeft").toDouble();
        if (whole <= 0 || (tables.front().PhasedTurns && !table.property("turnIsMine").toBool())) {
            bed.Send(him, his);
            continue;
        }
        ASSERT_GT(left, ToSeconds(EndingTurn) + 0.5) << "his turn has just begun";
        EXPECT_FALSE(table.property("turnEnding").toBool());
        EXPECT_FALSE(ui->IsShown("turnEnding")) << "nothing pulses early";
        app.Loop.Advance(FromSeconds(left - ToSeconds(EndingTurn) - 0.3));
        EXPECT_FALSE(table.property("turnEnding").toBool());
        app.Loop.Advance(600ms);
        EXPECT_TRUE(table.property("turnEnding").toBool()) << "the last three seconds";
        ui->WaitFor("turnEnding");
        ui->SavePicture(ToQt("turn-ending-" + key));
        app.Loop.Advance(EndingTurn);
        EXPECT_FALSE(table.property("turnEnding").toBool()) << "the pulse ends with the turn";
        return;
    }
    GTEST_SKIP() << "no move of his is timed";
}

INSTANTIATE_TEST_SUITE_P(Tables, OwnTurnEnding, testing::ValuesIn(WalkedTableKeys()), WalkedKeyName);

}  // namespace
}  // namespace pelmix
