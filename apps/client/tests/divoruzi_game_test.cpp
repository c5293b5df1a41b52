// DivOruzi as two new players meet it: a room made and started by clicks on a real server, the cards chosen, and the
// battle played by taps on the lanes until a castle falls and both are back in the room.
#include <gmock/gmock.h>

#include <QQuickItem>

#include "apps/testbed/test_app.h"
#include "client/core/game_hand_off.h"
#include "games/action/divoruzi/table/divoruzi_table.h"

namespace pelmix {
namespace {

using divoruzi::BoardCamera;
using divoruzi::DivOruziTable;

struct DivOruziGame : testing::Test {
    void StartRoom() {
        for (TestPlayer* player : {&sara, &nima}) player->Click("tile:vurovur/rooms");
        sara.Click("createRoom");
        sara.Click("confirm");
        sara.WaitFor("user:" + ToQt(sara.Id()));
        sara.Click("seat0");
        nima.Click("room:" + ToQt(sara.App.Lobby.Room.RoomId()));
        nima.Click("seat1");
        sara.WaitFor("seat1/name");
        for (TestPlayer* player : {&sara, &nima}) player->Click("setReady");
        sara.Click("start");
        for (TestPlayer* player : {&sara, &nima}) {
            app.Await([&] { return player->IsShown("divoruziTable"); }, "the table");
        }
    }
    static DivOruziTable& Table(const TestPlayer& player) {
        return static_cast<DivOruziTable&>(player.Client.Games().TableOf("vurovur")->Panel());
    }
    void Choose(TestPlayer& player) {
        for (int card : {13, 11, 14, 1, 6}) player.Click(QString("selection/card:%1").arg(card));
        player.Click("selection/ready");
    }
    // Plays a card of the hand on a lane, when the player has its gold and it has rebuilt.
    bool Play(TestPlayer& player, int card, int band, double fraction) {
        const QString path = QString("hand:%1").arg(card);
        if (!player.Property(path, "affordable").toBool() || player.Property(path, "rebuilt").toDouble() < 1) {
            return false;
        }
        player.Click(path);
        const QPointF at = Table(player).BoardPointOf(band, fraction);
        player.ClickAt("board", {at.x() / BoardCamera::Width, at.y() / BoardCamera::Height});
        return true;
    }

    TestApp app;
    TestPlayer& sara = app.Join("سارا");
    TestPlayer& nima = app.Join("نیما");
};

TEST_F(DivOruziGame, TwoPlayersChooseTheirCardsAndPlayUntilACastleFalls) {
    StartRoom();
    sara.WaitFor("selection/card:13");
    Choose(sara);
    // The battle waits for both.
    app.Skip(3s);
    EXPECT_FALSE(Table(sara).property("started").toBool());
    Choose(nima);
    for (TestPlayer* player : {&sara, &nima}) {
        app.Await([&] { return Table(*player).property("started").toBool(); }, "the battle");
    }
    EXPECT_TRUE(Table(nima).Red());

    int played = 0;
    bool pictured = false;
    const auto ended = [&] { return Table(sara).property("ended").toBool(); };
    const auto ready = [&](TestPlayer& player, int card) {
        const QString path = QString("hand:%1").arg(card);
        return player.Property(path, "affordable").toBool() && player.Property(path, "rebuilt").toDouble() >= 1;
    };
    for (int step = 0; step < 200 && !ended(); ++step) {
        app.HurryUntil([&] { return ended() || ready(sara, 13) || ready(sara, 11); });
        played += Play(sara, 13, 0, 0.1);
        played += Play(sara, 11, 0, 0.1);
        // Nima defends another lane now and then, so that the two sides meet there.
        if (step % 3 == 0) Play(nima, 14, 1, 0.8);
        if (step % 4 == 0) Play(sara, 11, 1, 0.2);
        if (!pictured && Table(sara).Mirror().Units().size() >= 6) {
            sara.SavePicture("divoruzi-app-battle");
            nima.SavePicture("divoruzi-app-battle-other-side");
            pictured = true;
        }
    }
    ASSERT_TRUE(Table(sara).property("ended").toBool());
    EXPECT_GE(played, 5);
    EXPECT_TRUE(pictured);
    EXPECT_EQ(Table(sara).property("fallen").toString(), "enemy");
    // The end reaches his phone in a message of its own, which may come a moment after hers.
    app.Await([&] { return Table(nima).property("ended").toBool(); }, "the end on his table");
    EXPECT_EQ(Table(nima).property("fallen").toString(), "own");
    app.Skip(1500ms);
    sara.SavePicture("divoruzi-app-end");
    for (TestPlayer* player : {&sara, &nima}) {
        app.HurryUntil([&] { return player->IsShown("Room") && !player->IsShown("divoruziTable"); });
    }
    sara.SavePicture("divoruzi-app-room");
}

}  // namespace
}  // namespace pelmix
