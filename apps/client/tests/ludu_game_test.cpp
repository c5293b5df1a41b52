// Ludu as a newcomer meets it: a quick start against three robots on a real server, played by clicks.
#include <gmock/gmock.h>

#include <QCoreApplication>

#include "apps/client/tests/quick_start_game.h"

namespace pelmix {
namespace {

struct LuduGame : QuickStartGame {
    LuduGame() : QuickStartGame("ludu", "luduTable") {}

    QString Marker() const {
        for (const char* kind : {"Indicator ", "TeammateIndicator "})
            for (int pawn = 0; pawn < 4; ++pawn) {
                const QString name = QString("marker:") + kind + QString::number(pawn);
                if (sara->IsShown(name)) return name;
            }
        return {};
    }

    // Sara rolls or chooses when she may; otherwise the robots' pauses go by.
    void Step() {
        if (Table("myTurn").toBool()) {
            sara->Click("roll");
            ++rolls;
        } else if (Table("choosing").toBool() && !Marker().isEmpty()) {
            sara->Click(Marker());
            ++choices;
        } else {
            AwaitHerTurn([&] {
                return !sara->IsShown("luduTable") || Table("myTurn").toBool() ||
                       (Table("choosing").toBool() && !Marker().isEmpty());
            });
        }
        QCoreApplication::processEvents();
    }

    int rolls = 0;
    int choices = 0;
};

TEST_F(LuduGame, SheRollsAndChoosesAgainstThreeRobotsAndLeaves) {
    EXPECT_EQ(Table("backdrop").toInt(), 0) << "the first player is Blue";
    for (int corner = 0; corner < 4; ++corner) sara->WaitFor("seat:" + QString::number(corner));
    EXPECT_EQ(sara->Property("seat:0", "userId").toString(), ToQt(sara->Id())) << "her base at the lower left";

    bool pictured = false;
    for (int step = 0; step < 400 && sara->IsShown("luduTable") && (rolls < 12 || choices < 1); ++step) {
        Step();
        if (!pictured && choices >= 1 && Table("myTurn").toBool()) {
            sara->SavePicture("ludu-game");
            pictured = true;
        }
    }
    EXPECT_GE(rolls, 12);
    EXPECT_GE(choices, 1);
    EXPECT_THAT(heard, testing::IsSupersetOf({"dice", "tick"}));

    // With no other person left at the table, her leaving ends it without a result.
    sara->Click("gameMenu");
    sara->Click("leave");
    if (WaitUntil([&] { return sara->IsShown("question/yes"); }, 10s)) sara->Click("question/yes");
    app.HurryUntil([&] { return !sara->IsShown("luduTable"); });
}

// Two people at one table: Blue and Yellow, each with his own base at the lower left; the second seat starts.
TEST(LuduTwoPlayers, PlayInARoomOfTheirOwnUntilOneLeaves) {
    TestApp app;
    TestPlayer& sara = app.Join("سارا");
    TestPlayer& nima = app.Join("نیما");
    for (TestPlayer* player : {&sara, &nima}) player->Click("tile:ludu/rooms");
    sara.Click("createRoom");
    sara.Click("confirm");
    sara.WaitFor("user:" + ToQt(sara.Id()));
    sara.Click("seat0");
    nima.Click("room:" + ToQt(sara.App.Lobby.Room.RoomId()));
    nima.Click("seat1");
    sara.Click("setReady");
    nima.Click("setReady");
    sara.Click("start");
    app.HurryUntil([&] { return sara.IsShown("luduTable") && nima.IsShown("luduTable"); });

    for (TestPlayer* player : {&sara, &nima})
        EXPECT_EQ(player->Property("seat:0", "userId").toString(), ToQt(player->Id())) << "each at the lower left";
    const auto table = [](TestPlayer& player, const char* property) {
        return player.Client.Games().TableOf("ludu")->Panel().property(property);
    };
    EXPECT_EQ(table(sara, "backdrop").toInt(), 0) << "Blue";
    EXPECT_EQ(table(nima, "backdrop").toInt(), 1) << "Yellow";
    app.HurryUntil([&] { return table(nima, "myTurn").toBool(); });
    EXPECT_FALSE(table(sara, "myTurn").toBool()) << "the second seat starts";
    nima.Click("roll");
    EXPECT_FALSE(nima.IsShown("diceArea")) << "one roll a turn";
    app.Skip(1500ms);
    nima.SavePicture("ludu-two-players");

    // With one person left, the game ends without a result and both are back in the room.
    nima.Click("gameMenu");
    nima.Click("leave");
    if (WaitUntil([&] { return nima.IsShown("question/yes"); }, 10s)) nima.Click("question/yes");
    app.HurryUntil([&] { return !sara.IsShown("luduTable"); });
}

}  // namespace
}  // namespace pelmix
