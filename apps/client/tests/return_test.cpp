/*
 * Starts a quick Hokm game by clicks, then compares what was noted before the client closes or the
 * player leaves with what is there afterwards.
 */
#include <gtest/gtest.h>

#include <QQuickItem>

#include "apps/testbed/test_app.h"

namespace pelmix {
namespace {

// Gathers the object names of the hand's direct children that start with "card:"; with no hand on
// screen the set is empty, so callers can poll it.
QSet<QString> HandOf(TestPlayer& player) {
    QSet<QString> cards;
    if (QQuickItem* hand = player.Find("hand")) {
        for (const QQuickItem* card : hand->childItems()) {
            if (card->objectName().startsWith("card:")) cards.insert(card->objectName());
        }
    }
    return cards;
}

void StartQuickMatch(TestApp& app, TestPlayer& player) {
    player.Click("quickMatch:hokm/start");
    player.Click("quickMatch/start");
    app.HurryUntil([&] { return HandOf(player).size() == 13; });
}

TEST(Returning, AClientClosedMidGameComesBackToItsHand) {
    TestApp app;
    TestPlayer& sara = app.Join("سارا احمدی");
    sara.SavePicture("home");
    StartQuickMatch(app, sara);
    const QSet<QString> before = HandOf(sara);
    app.Close(sara);

    TestPlayer& again = app.Open("سارا احمدی");
    // Waits for a card first, since an empty hand would pass the subset check below without
    // proving anything.
    ASSERT_TRUE(WaitUntil([&] { return !HandOf(again).isEmpty(); }));
    // The server plays a card for a player who is away.
    EXPECT_TRUE(before.contains(HandOf(again)));
    EXPECT_FALSE(again.IsShown("home"));
}

TEST(Returning, APlayerWhoLeftAGameStaysHomeAndCanStartAnother) {
    TestApp app;
    TestPlayer& sara = app.Join("سارا");
    StartQuickMatch(app, sara);
    // Copied before she leaves, because the second game puts its own room id in the same field.
    const std::string firstRoom = sara.Client.MyRoom.room.Roomid;
    sara.Back();
    sara.Click("question/yes");
    sara.WaitFor("home");
    StartQuickMatch(app, sara);
    EXPECT_NE(sara.Client.MyRoom.room.Roomid, firstRoom);
}

}  // namespace
}  // namespace pelmix
