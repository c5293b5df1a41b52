// Pasur as a newcomer meets it: a quick start against a robot on a real server, played by clicks to the score sheet.
#include <gmock/gmock.h>

#include "apps/testbed/test_app.h"
#include "client/core/game_hand_off.h"

namespace pelmix {
namespace {

struct PasurGame : testing::Test {
    PasurGame() {
        sara->Click("tile:pasur4barg");
        sara->Click("menu/=شروع بازی");
        app.HurryUntil([&] { return sara->IsShown("pasurTable") && Table("myTurn").toBool(); });
    }

    QVariant Table(const char* property) {
        return sara->Client.Games().TableOf("pasur4barg")->Panel().property(property);
    }
    QString FirstCard() {
        for (const QString& card : Table("hand").toStringList()) {
            if (!card.isEmpty()) return card;
        }
        return {};
    }

    // Plays Sara's first card, or lets the robot play, and waits until the table moves on.
    void Step() {
        const QVariant turn = Table("turn");
        if (Table("myTurn").toBool() && !FirstCard().isEmpty()) {
            sara->Click("hand/slot:" + FirstCard());
            ++cardsClicked;
        }
        app.HurryUntil([&] { return Table("turn") != turn || Table("sheetShown").toBool(); });
    }

    TestApp app;
    TestPlayer* sara = &app.Join("سارا");
    int cardsClicked = 0;
};

TEST_F(PasurGame, DealsFourAndFourAndIsPlayedToTheScoreSheet) {
    const QString robot = Table("opponentId").toString();
    EXPECT_TRUE(robot.startsWith("robot")) << ToStd(robot);
    EXPECT_FALSE(Table("hand").toStringList().contains(""));
    EXPECT_EQ(Table("opponentCards").toInt(), 4);
    const QStringList middle = Table("middle").toStringList();
    EXPECT_EQ(middle.size(), 4);
    for (const QString& card : middle) EXPECT_FALSE(card.endsWith("11")) << ToStd(card);  // No jack opens the table.
    sara->SavePicture("pasur-game");

    while (!Table("sheetShown").toBool()) Step();
    EXPECT_GE(cardsClicked, 12);  // Six deals of four, half of them Sara's.
    sara->SavePicture("pasur-sheet-real");
    app.HurryUntil([&] { return sara->IsShown("Room") && !sara->IsShown("pasurTable"); });
}

// A quick match that the server would never fill is not offered.
TEST(PasurQuickMatch, IsNotOfferedForTheServerKeepsOnlyHokmsQueue) {
    TestApp app;
    TestPlayer& sara = app.Join("سارا");
    sara.WaitFor("quickMatch:hokm/start");
    EXPECT_FALSE(sara.IsShown("quickMatch:pasur4barg"));
}

}  // namespace
}  // namespace pelmix
