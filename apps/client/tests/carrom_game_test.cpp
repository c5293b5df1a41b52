// Carrom as two newcomers meet it: a room made from the list, both seated, strikes made by dragging the slider and
// pulling back the striker, each replayed on the other's phone, and a player who walks out losing the game.
#include <gmock/gmock.h>

#include <set>

#include "apps/testbed/test_app.h"
#include "client/core/game_hand_off.h"
#include "games/board/carrom/table/carrom_table.h"

namespace pelmix {
namespace {

using carrom::CarromTable;

struct CarromGame : testing::Test {
    // Sara makes a room and sits first, Nima second, Sara adds `robots` in the seats after them, and the game starts.
    void StartRoom(int robots) {
        for (TestPlayer* player : {&sara, &nima}) player->Click("tile:carom/rooms");
        sara.Click("createRoom");
        sara.Click("confirm");
        sara.WaitFor("user:" + ToQt(sara.Id()));
        sara.Sit(0);
        nima.Click("room:" + ToQt(sara.App.Lobby.Room.RoomId()));
        nima.Sit(1);
        for (int robot = 0; robot < robots; ++robot) sara.SeatRobot(2 + robot);
        for (TestPlayer* player : {&sara, &nima}) player->Click("setReady");
        // With seats still free the moderator starts; a full room may start by itself.
        app.Await([&] { return sara.IsShown("carromTable") || sara.IsShown("start"); }, "the start");
        if (!sara.IsShown("carromTable")) sara.Click("start");
        for (TestPlayer* player : {&sara, &nima}) player->WaitFor("carromTable");
    }

    static CarromTable& Table(TestPlayer& player) {
        return dynamic_cast<CarromTable&>(player.Client.Games().TableOf("carom")->Panel());
    }
    TestPlayer& Other(TestPlayer& player) { return &player == &sara ? nima : sara; }
    // The one who may strike now, once the turn has come.
    TestPlayer& AwaitMover() {
        TestPlayer* mover = nullptr;
        app.HurryUntil([&] {
            for (TestPlayer* player : {&sara, &nima}) {
                if (Table(*player).Aiming()) mover = player;
            }
            return mover != nullptr;
        });
        return *mover;
    }
    // Slides the striker along, then pulls straight back and somewhat aside, and lets go.
    void Strike(TestPlayer& player, double slide, double aside) {
        player.Press("pin");
        player.MoveBy({slide, 0});
        player.Release();
        player.Press("strikerTouch");
        player.MoveBy({aside, 120});
        player.Release();
    }
    static bool SameBoard(const CarromTable& a, const CarromTable& b) {
        for (int k = 0; k < carrom::CoinCount; ++k) {
            if (a.Board().Coins[k].Entity.Position != b.Board().Coins[k].Entity.Position) return false;
        }
        return a.Board().Striker.Entity.Position == b.Board().Striker.Entity.Position;
    }

    TestApp app;
    TestPlayer& sara = app.Join("سارا");
    TestPlayer& nima = app.Join("نیما");
};

TEST_F(CarromGame, StrikesAreReplayedAlikeAndALeaverLoses) {
    StartRoom(0);
    std::set<std::string> heard;
    const Subscription listening =
        nima.Client.Events.SoundRequested.Subscribe([&](const std::string& name) { heard.insert(name); });
    sara.WaitFor("carromTable/pin");
    EXPECT_FALSE(nima.IsShown("carromTable/pin"));
    sara.SavePicture("app-carrom-start");
    nima.SavePicture("app-carrom-start-turned");
    const double slides[] = {-60, 40, 90, -20};
    const double asides[] = {10, -25, 5, 30};
    for (int strike = 0; strike < 4; ++strike) {
        TestPlayer& mover = AwaitMover();
        Strike(mover, slides[strike], asides[strike]);
        ASSERT_THAT(mover.Client.Games().TableOf("carom"), testing::NotNull());
        EXPECT_TRUE(Table(mover).Simulating());
        TestPlayer& watcher = Other(mover);
        app.HurryUntil([&] { return Table(watcher).Simulating(); });
        if (strike == 0) watcher.SavePicture("app-carrom-replay");
        app.HurryUntil([&] { return !Table(mover).Simulating() && !Table(watcher).Simulating(); });
        // Both phones have run the strike on their own boards and end on the same digits.
        EXPECT_TRUE(SameBoard(Table(mover), Table(watcher))) << "strike " << strike;
    }
    // A turn's start and a strike, on the phone that only watched some of them.
    EXPECT_THAT(heard, testing::IsSupersetOf({"turn", "pop"}));
    TestPlayer& next = AwaitMover();
    next.SavePicture("app-carrom-later");
    Other(next).Resize(360, 640);
    Other(next).SavePicture("app-carrom-later-small");

    sara.Click("carromTable/tableBack");
    sara.Click("yes");
    app.Await([&] { return Table(nima).property("winnerText").toString() == "برندگان:\nنیما"; }, "the winner shows");
    nima.WaitFor("carromTable/winners");
    nima.SavePicture("app-carrom-winner");
    app.HurryUntil([&] { return nima.IsShown("Room") && !nima.IsShown("carromTable"); });
}

}  // namespace
}  // namespace pelmix

namespace pelmix {
namespace {

// Four seats, two of them robots: Nima sits at the side, his board a quarter turned; when he walks out, his robot
// partner loses with him.
TEST_F(CarromGame, FourPlayersAndALeaverTakesHisPartnerWithHim) {
    StartRoom(2);
    sara.WaitFor("carromTable/player:" + ToQt(sara.Id()));
    EXPECT_EQ(Table(sara).Players()->rowCount({}), 4);
    for (int strikes = 0; strikes < 2;) {
        TestPlayer& mover = AwaitMover();
        Strike(mover, &mover == &sara ? 30 : -40, &mover == &sara ? -15 : 20);
        app.HurryUntil([&] { return Table(Other(mover)).Simulating(); });
        app.HurryUntil([&] { return !Table(mover).Simulating() && !Table(Other(mover)).Simulating(); });
        EXPECT_TRUE(SameBoard(Table(mover), Table(Other(mover))));
        if (&mover == &nima) nima.SavePicture("app-carrom-four-side-seat");
        ++strikes;
    }
    nima.Click("carromTable/tableBack");
    nima.Click("yes");
    app.Await([&] { return Table(sara).property("winnerText").toString().startsWith("برندگان:\nسارا\n"); },
              "Sara and her partner win");
    sara.SavePicture("app-carrom-four-winners");
}

}  // namespace
}  // namespace pelmix

namespace pelmix {
namespace {

// In a room of the server's robots, the robot on turn breaks the rack on its first turn, and the person's table
// replays it, with the board turned to his seat; once the coins rest, the status no longer says that they move.
TEST(CarromRobotRoom, TheRobotBreaksOnItsFirstTurnAndThePersonSeesItMove) {
    TestApp app(TestApp::WithRobotRooms());
    TestPlayer& sara = app.Join("سارا");
    app.SitWithRobots(sara, "carom", 1);
    sara.WaitFor("carromTable");
    const CarromTable& table = CarromGame::Table(sara);
    std::vector<simphys::Vector2> racked;
    for (const carrom::Coin& coin : table.Board().Coins) racked.push_back(coin.Entity.Position);
    app.Await([&] { return table.Simulating(); }, "the robot's strike is replayed");
    EXPECT_EQ(table.property("status").toString(), "مهره‌ها در حرکت‌اند");
    // The coins rest by the table's own replay, or at the latest by the server's next word, which comes once its own
    // replay time of the strike has gone by.
    app.Await([&] { return !table.Simulating(); }, "the coins rest");
    int moved = 0;
    for (int k = 0; k < carrom::CoinCount; ++k) moved += table.Board().Coins[k].Entity.Position != racked[k];
    EXPECT_GT(moved, 0);
    const QString status = table.property("status").toString();
    EXPECT_NE(status, "مهره‌ها در حرکت‌اند");
    // She aims only once the line gives her the turn: right after the break it is still the robot's, unless slow
    // frames held the replay back until the server's next turn ended it.
    EXPECT_EQ(table.Aiming(), status == "نوبت شماست") << status.toStdString();
    sara.SavePicture("app-carrom-robot-break");
}

}  // namespace
}  // namespace pelmix
