// Shelem as a newcomer meets it: a quick start against three robots on a real server, played by clicks to the end.
#include <gmock/gmock.h>

#include <set>

#include "apps/client/tests/quick_start_game.h"
#include "apps/testbed/table_views.h"

namespace pelmix {
namespace {

constexpr Duration RobotPause = 2s;

struct ShelemGame : QuickStartGame {
    ShelemGame() : QuickStartGame("shelem", "shelemTable") {}

    // Sara bids shelem whenever she may, so that she holds the widow and discards; otherwise she plays a legal card,
    // or the robots are given their pause.
    void Step() {
        const QVariant before = Table("turn");
        if (Table("bidding").toBool()) {
            biddingHands.push_back(static_cast<int>(HandCards(*sara).size()));
            if (Table("doubleOffer").toBool()) {
                sara->Click("bidSheet/pass");
            } else {
                pictures.Take("shelem-app-bid");
                sara->Click("bidSheet/shelem");
                sara->Click("bidSheet/submit");
            }
        } else if (Table("discarding").toBool()) {
            discardingHand = static_cast<int>(HandCards(*sara).size());
            const std::vector<QString> hand = HandCards(*sara);
            for (int i = 0; i < 4; ++i) {
                if (i == 2) pictures.Take("shelem-app-discard");
                sara->Click("hand/" + hand[i]);
            }
        } else if (Table("myTurn").toBool()) {
            if (ShownChildren(*sara, "flying", "flying:trick:").size() >= 2) pictures.Take("shelem-app-play");
            sara->Click("hand/" + PlayableCard(*sara));
            ++cardsClicked;
        } else {
            app.Skip(RobotPause);
        }
        app.HurryUntil([&] { return Table("turn") != before || Table("resultShown").toBool(); });
    }

    TablePictures pictures{*sara};
    std::vector<int> biddingHands;
    int discardingHand = 0;
    int cardsClicked = 0;
};

TEST_F(ShelemGame, IsBidPlayedAndScoredToItsEndAndReturnsToTheRoom) {
    // The hakem is told by the crown over his seat, or, when it is her own, on her score chip.
    std::set<QString> unseen{
        "seat1/pillText", "seat1/name", "hakem", "turnBar", "flying:trick:", "targetChip", "hokmChip/hokmSuitIcon"};
    while (!Table("resultShown").toBool()) {
        // Her own seat is her hand; the crown stands over the hakem's seat and over no other.
        ASSERT_FALSE(sara->IsShown("seat0"));
        for (const QString seat : {"seat1", "seat2", "seat3"}) {
            if (sara->IsShown(seat))
                ASSERT_EQ(sara->IsShown(seat + "/crown"), sara->Property(seat, "isHakem").toBool()) << ToStd(seat);
        }
        std::erase_if(unseen, [&](const QString& item) {
            if (item == "hakem") {
                return sara->IsShown("crown") || (sara->IsShown("scoreChip/scoreText") &&
                                                  sara->TextOf("scoreChip/scoreText").find("👑") != std::string::npos);
            }
            return item.startsWith("flying:") ? !ShownChildren(*sara, "flying", item).empty() : sara->IsShown(item);
        });
        if (Table("scoreboardOpen").toBool()) {
            pictures.Take("shelem-app-scoreboard");
            sara->Click("scoreboard/closeScoreboard");
        }
        Step();
    }
    sara->WaitFor("scoreboard/result");
    pictures.Take("shelem-app-result");

    EXPECT_THAT(unseen, testing::IsEmpty());
    ASSERT_FALSE(biddingHands.empty());
    EXPECT_EQ(biddingHands.front(), 12) << "twelve cards each";
    EXPECT_EQ(discardingHand, 16) << "the hakem holds the widow";
    EXPECT_GE(cardsClicked, 12);
    app.HurryUntil([&] { return sara->IsShown("Room") && !sara->IsShown("shelemTable"); });
}

// A quick finger: each card is tapped where it is drawn the moment her turn comes, while the last trick's cards may
// still fly and her hand closes up, and the tap plays the card under it and no other.
TEST_F(ShelemGame, PlaysEachTappedCardAsItShowsWhileOthersFly) {
    int taps = 0, tapsWhileFlying = 0;
    while (!Table("resultShown").toBool() && taps < 12) {
        if (Table("scoreboardOpen").toBool()) sara->Click("scoreboard/closeScoreboard");
        if (!Table("myTurn").toBool() || Table("bidding").toBool() || Table("discarding").toBool()) {
            Step();
            continue;
        }
        const std::vector<QString> before = HandCards(*sara);
        const QString card = PlayableCard(*sara);
        ASSERT_FALSE(card.isEmpty());
        const bool flying = !ShownChildren(*sara, "flying", "flying:").empty();
        const QVariant turn = Table("turn");
        // Within a few frames of her turn, as soon as the card shows where a finger can reach it.
        if (!WaitUntil([&] { return sara->ClickNow("hand/" + card); }, 400ms)) {
            sara->SavePicture("failed-shelem-quick-tap");
            FAIL() << ToStd(card) << " never showed where it could be tapped";
        }
        std::vector<QString> expected = before;
        std::erase(expected, card);
        EXPECT_EQ(HandCards(*sara), expected) << "the tapped card, and only it, leaves her hand at once";
        EXPECT_FALSE(ShownChildren(*sara, "flying", "flying:trick:" + card.mid(5)).empty())
            << "on its way to the trick";
        if (flying) {
            ++tapsWhileFlying;
            pictures.Take("shelem-app-quick-tap");
        }
        ++taps;
        app.HurryUntil([&] { return Table("turn") != turn || Table("resultShown").toBool(); });
    }
    EXPECT_EQ(taps, 12) << "a whole hand, twelve tricks";
    EXPECT_GE(tapsWhileFlying, 3);
}

}  // namespace
}  // namespace pelmix
