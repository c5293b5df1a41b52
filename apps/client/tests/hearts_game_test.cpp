// Hearts as a newcomer meets it: the last seat of a room that the server keeps with three robots, then a whole round
// played by clicks on a real server.
#include <gmock/gmock.h>

#include <QQuickItem>

#include "apps/testbed/test_app.h"
#include "client/core/game_hand_off.h"

namespace pelmix {
namespace {

// Plays Hearts from Sara's seat against three robots, once through a full round and once across a
// restart of her client. The constructor returns only when the table shows all 13 cards, so tests
// start from a complete deal. What she holds is read from the card items on screen, while turn,
// passing and leaderboard come from the panel's properties. Tests let the server's time run until
// such a property changes, and click only in her turn.
struct HeartsGame : testing::Test {
    HeartsGame() {
        app.SitWithRobots(*sara, "hearts", 3);
        app.HurryUntil([&] { return sara->IsShown("heartsTable") && Hand().size() == 13; });
    }

    QVariant Table(const char* property) { return sara->Client.Games().TableOf("hearts")->Panel().property(property); }
    // Returns object names with their "card:" prefix, such as "card:geshniz2", ready to be
    // appended to "hand/" as a path. Without a hand on screen the list is empty.
    QStringList Hand() {
        QStringList cards;
        if (QQuickItem* hand = sara->Find("hand")) {
            for (const QQuickItem* card : hand->childItems()) {
                if (card->objectName().startsWith("card:")) cards.append(card->objectName());
            }
        }
        return cards;
    }
    // Gives the first playable card in the hand's item order, or an empty string when none can be
    // played.
    QString Playable() {
        for (const QString& card : Hand()) {
            if (sara->Property("hand/" + card, "playable").toBool()) return card;
        }
        return {};
    }

    TestApp app{TestApp::WithRobotRooms()};
    // A pointer, because a test that reopens the client has to aim it at the new one.
    TestPlayer* sara = &app.Join("سارا");
};

TEST_F(HeartsGame, PassesForAnIdlePlayerLeadsTheTwoOfClubsAndPlaysARoundByClicks) {
    // Round 0 passes to the next seat; Sara lets the time run out, and three random cards go for her.
    app.HurryUntil([&] { return Table("passing").toBool(); });
    EXPECT_THAT(ToStd(Table("passTarget").toString()), testing::HasSubstr("بعدی"));
    sara->SavePicture("hearts-passing");
    const QStringList dealt = Hand();
    app.HurryUntil([&] { return !Table("passing").toBool(); });
    const QStringList passed = Hand();
    int received = 0;
    // Counts cards that weren't dealt to her. Three new ones in a hand still 13 strong mean that
    // 10 stayed and three others left.
    for (const QString& card : passed) received += !dealt.contains(card);
    EXPECT_EQ(received, 3);
    EXPECT_EQ(passed.size(), 13);

    // Whoever holds the two of clubs leads it.
    app.HurryUntil([&] { return Table("turnPlace").toInt() >= 0; });
    // If the lead is hers, the first playable card must be the two of clubs; otherwise it has to
    // turn up in the trick.
    if (Table("myTurn").toBool()) {
        EXPECT_EQ(Playable(), "card:geshniz2");
    } else {
        app.HurryUntil([&] { return FirstShownNamed(sara->Find("trick"), "card:geshniz2") != nullptr; });
    }

    int played = 0;
    bool pictured = false;
    while (!Table("leaderboardShown").toBool()) {
        // Remembered before the click, so that the wait below ends when the turn moves on and one
        // turn gets one click. The last trick may end in the leaderboard instead.
        const QVariant turn = Table("turn");
        if (Table("myTurn").toBool() && !Playable().isEmpty()) {
            if (!pictured && played >= 2) {
                sara->SavePicture("hearts-game");
                pictured = true;
            }
            sara->Click("hand/" + Playable());
            ++played;
        }
        app.HurryUntil([&] { return Table("turn") != turn || Table("leaderboardShown").toBool(); });
    }
    // One click for each card of the hand: the server played none for her.
    EXPECT_EQ(played, 13);
    sara->SavePicture("hearts-round");
    sara->Click("leaderboard/close");
    EXPECT_FALSE(Table("leaderboardShown").toBool());
}

TEST_F(HeartsGame, AClientClosedInItsTurnComesBackToItsHandAndTrickAndPlays) {
    // Waits for her turn after a trick has been won, so there is play to restore and not just a
    // fresh deal.
    app.HurryUntil([&] { return Table("myTurn").toBool() && Table("trickWinner").toInt() >= 0; });
    const QStringList hand = Hand();
    QStringList trick;
    // Places 1 to 3 are remembered as they stand, a place without a card as empty text, and must
    // read the same after the return.
    for (int place = 1; place < 4; ++place)
        trick.append(sara->Property("trick/place" + QString::number(place), "card").toString());

    app.Close(*sara);
    sara = &app.Open("سارا");
    // The comparison includes the order of the cards, not just which ones she holds.
    app.Await([&] { return sara->IsShown("heartsTable") && Hand() == hand; }, "the hand back");
    for (int place = 1; place < 4; ++place)
        EXPECT_EQ(sara->Property("trick/place" + QString::number(place), "card").toString(), trick[place - 1]) << place;
    // Her turn must have outlasted the reopening, or there would be nothing to click.
    ASSERT_TRUE(Table("myTurn").toBool());
    const QString card = Playable();
    ASSERT_FALSE(card.isEmpty());
    sara->Click("hand/" + card);
    app.HurryUntil([&] { return !Hand().contains(card); });
}

}  // namespace
}  // namespace pelmix
