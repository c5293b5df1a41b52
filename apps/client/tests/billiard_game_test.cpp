// Billiard as two people play it on their phones: a room of pool points, every shot called and struck by clicks, a
// friend who comes to watch half-way, and both phones' replays checked against where the server put the balls.
#include <gmock/gmock.h>

#include <QCoreApplication>

#include "apps/testbed/test_app.h"
#include "client/core/game_hand_off.h"
#include "games/billiard/rules.h"
#include "games/billiard/table/billiard_table.h"

namespace pelmix {
namespace {

using namespace std::chrono_literals;
using billiard::BilliardTable;

BilliardTable& TableOf(TestPlayer& player) {
    return static_cast<BilliardTable&>(player.Client.Games().TableOf("billiard")->Panel());
}

// Keeps what a phone's replays ended with, and checks each against the positions that the server sends next.
struct ReplayCheck {
    explicit ReplayCheck(BilliardTable& table)
        : Ended(table.ReplayEnded.Subscribe([this](const billiard::client_action::StrikeResult& report) {
              Last = report;
              ++Replays;
          })),
          Placed(table.BallsPlaced.Subscribe([this](const billiard::server_action::UpdateBalls& update) {
              if (!Last) return;
              const billiard::client_action::StrikeResult report = *std::exchange(Last, std::nullopt);
              ++Compared;
              bool same = report.CueBall.Position == update.CueBall.Position &&
                          report.CueBall.IsPocketed == update.CueBall.IsPocketed &&
                          report.ColoredBalls.size() == update.Balls.size();
              for (size_t i = 0; same && i < update.Balls.size(); ++i)
                  same = report.ColoredBalls[i].Position == update.Balls[i].Position &&
                         report.ColoredBalls[i].IsPocketed == update.Balls[i].IsPocketed;
              if (same) ++Agreed;
          })) {}

    std::optional<billiard::client_action::StrikeResult> Last;
    int Replays = 0;
    int Compared = 0;
    int Agreed = 0;
    Subscription Ended, Placed;
};

struct BilliardGame : testing::Test {
    BilliardGame() {
        for (TestPlayer* player : {&sara, &nima}) player->Click("tile:billiard/rooms");
        sara.Click("createRoom");
        sara.Click("control2/switch");
        sara.Click("confirm");
        sara.WaitFor("user:" + ToQt(sara.Id()));
        sara.Click("seat0");
        nima.Click("room:" + ToQt(sara.App.Lobby.Room.RoomId()));
        nima.Click("seat1");
        sara.Click("setReady");
        nima.Click("setReady");
        // A full room of two may start by itself.
        app.HurryUntil([&] { return sara.CanClick("start") || sara.IsShown("billiardTable"); });
        if (!sara.IsShown("billiardTable")) sara.Click("start");
        app.HurryUntil([&] { return sara.IsShown("billiardTable") && nima.IsShown("billiardTable"); });
    }

    // The share of the table's felt at which a ball is drawn.
    static QPointF ShareOf(TestPlayer& player, int ball) {
        const QVector2D at = TableOf(player).ViewOf(ball);
        const double width = player.Property("felt", "width").toDouble();
        const double height = player.Property("felt", "height").toDouble();
        const double unit = width / (2 * 4.55);
        return {(width / 2 + at.x() * unit) / width, (height / 2 - at.y() * unit) / height};
    }

    // Calls the first ball on the table into the pocket nearest to it, by taps.
    static void Call(TestPlayer& player) {
        const auto& table = *TableOf(player).Table();
        int ball = 0;
        while (table.ColoredBalls[ball]->Pocketed) ++ball;
        int pocket = 0;
        for (int i = 1; i < 6; ++i)
            if (billiard::simphys::Distance(table.Pockets[i]->Entity.Position, table.ColoredBalls[ball]->Position()) <
                billiard::simphys::Distance(table.Pockets[pocket]->Entity.Position,
                                            table.ColoredBalls[ball]->Position()))
                pocket = i;
        player.ClickAt("felt", ShareOf(player, ball));
        player.Click("pocket:" + QString::number(pocket) + "/choose");
    }

    // Aims at a ball by tapping it, then pulls the power bar by `pull` pixels and lets go.
    static void Strike(TestPlayer& player, int ball, double pull) {
        if (ball >= 0) player.ClickAt("felt", ShareOf(player, ball));
        player.Press("powerBar");
        player.MoveBy({0, pull});
        player.Release();
    }

    TestPlayer* OnTurn() {
        for (TestPlayer* player : {&sara, &nima})
            if (player->IsShown("billiardTable") && TableOf(*player).MyTurn()) return player;
        return nullptr;
    }
    TestPlayer* Calling() {
        for (TestPlayer* player : {&sara, &nima})
            if (player->IsShown("proPanel")) return player;
        return nullptr;
    }
    bool Over() { return !sara.IsShown("billiardTable") || TableOf(sara).property("result").toString() != ""; }

    TestApp app;
    TestPlayer& sara = app.Join("سارا");
    TestPlayer& nima = app.Join("نیما");
};

TEST_F(BilliardGame, TwoPeoplePlayPoolPointsToItsEndWhileAFriendWatches) {
    ReplayCheck saraCheck(TableOf(sara)), nimaCheck(TableOf(nima));
    EXPECT_TRUE(TableOf(sara).property("poolPoints").toBool());
    app.HurryUntil([&] { return OnTurn() != nullptr; });
    ASSERT_EQ(OnTurn(), &sara) << "the first seat breaks";
    EXPECT_EQ(sara.Property("player:1/name", "text").toString(), "نیما") << "profile names, not ids";
    sara.SavePicture("billiard-break");
    // Hurried, the clock would outrun the phones' replays; each strike is watched at its own pace.
    const auto watch = [&](int strikes) {
        // A busy phone may still be replaying when the server's positions come, which then settle it.
        const bool both = WaitUntil(
            [&] {
                return (saraCheck.Replays >= strikes && nimaCheck.Replays >= strikes) || Over() ||
                       ((Calling() || OnTurn()) && !TableOf(sara).Replaying() && !TableOf(nima).Replaying());
            },
            60s);
        ASSERT_TRUE(both) << "strike " << strikes << ": " << saraCheck.Replays << " " << nimaCheck.Replays;
    };
    Strike(sara, -1, 260);
    watch(1);

    // Shots are called and struck until the friend has seen a few; then both let their time run out.
    TestPlayer* mina = nullptr;
    int strikes = 1;
    for (int round = 0; round < 40 && strikes < 6 && !Over(); ++round) {
        app.HurryUntil([&] { return Over() || Calling() || OnTurn(); });
        if (TestPlayer* caller = Calling()) {
            Call(*caller);
            app.HurryUntil([&] { return !caller->IsShown("proPanel"); });
            continue;
        }
        if (TestPlayer* striker = OnTurn()) {
            if (strikes == 2 && !mina) {
                mina = &app.Join("مینا");
                // A running game is not in the list of rooms; she asks to see it, as a link to it does.
                mina->App.Lobby.Running.SendSeeGame(ToQt(std::string(sara.Client.MyRoom.room.Roomid)));
                app.HurryUntil([&] { return mina->IsShown("billiardTable") && mina->IsShown("ball:cue"); });
                // What she is shown is the table as it stands on the players' phones.
                EXPECT_EQ(billiard::ActionText(billiard::BallsOf(*TableOf(*mina).Table())),
                          billiard::ActionText(billiard::BallsOf(*TableOf(sara).Table())));
                mina->WaitFor("watching");
                mina->SavePicture("billiard-watching");
            }
            int target = 0;
            while (TableOf(*striker).Table()->ColoredBalls[target]->Pocketed) ++target;
            Strike(*striker, target, 120 + 25 * strikes);
            watch(++strikes);
        }
    }
    EXPECT_GE(strikes, 4);
    ASSERT_NE(mina, nullptr);
    app.HurryUntil([&] { return Over(); });
    if (sara.IsShown("endPanel")) sara.SavePicture("billiard-pool-end");

    // Every replay that came to rest ended where the server put the balls, on both phones.
    EXPECT_GE(saraCheck.Compared + nimaCheck.Compared, strikes) << saraCheck.Compared << " " << nimaCheck.Compared;
    EXPECT_EQ(saraCheck.Agreed, saraCheck.Compared);
    EXPECT_EQ(nimaCheck.Agreed, nimaCheck.Compared);
    // The friend who watched goes back to the room with them.
    app.HurryUntil([&] {
        return !sara.IsShown("billiardTable") && !nima.IsShown("billiardTable") && !mina->IsShown("billiardTable");
    });
}

}  // namespace
}  // namespace pelmix
