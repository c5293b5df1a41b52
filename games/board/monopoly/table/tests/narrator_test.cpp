/*
 * Checks the narrator's colour and text helpers, then the slots of a trade offer, as plain values
 * without a window or a server. The last test drives one TradeSlots through taps, coin changes and
 * a fresh Show, and reads the result as the list of numbers that OfferInts gives.
 */
#include "games/board/monopoly/table/narrator.h"

#include <gmock/gmock.h>

#include "games/board/monopoly/table/trade_slots.h"

namespace pelmix::monopoly {
namespace {

TEST(MonopolyNarrator, WritesTheSeatColoursAndRoundsHalvesToEven) {
    const char* hex[] = {"#FF533DFF", "#00FF0FFF", "#0085FFFF", "#CA7B00FF"};
    for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(ColorToHex(NarratorColours[seat]).toStdString(), hex[seat]);
    // SeatColor puts the alpha first, ColorToHex puts it last, so the two strings for one seat are
    // not interchangeable.
    EXPECT_EQ(SeatColor(1).toStdString(), "#FF00FF0F");
    EXPECT_EQ(ColorToHex({2, -1, 0.5f, 1}).toStdString(), "#FF0080FF");  // 127.5 goes to 128
    struct Case {
        double Asked;
        int Got;
    };
    // Coins go in tens with halves to the even ten: 15 is 1.5 tens and becomes 20, 25 is 2.5 tens
    // and also becomes 20.
    for (const Case c : {Case{15, 20}, {25, 20}, {35, 40}, {44, 40}, {5, 0}, {0, 0}}) {
        EXPECT_EQ(SliderCoins(c.Asked), c.Got) << c.Asked;
    }
}

TEST(MonopolyNarrator, NamesEachSeatInItsColourAndEscapesEverything) {
    const QString text = ChangeNarratorMessage("<P1> پرداخت <P5> <b>", {"a", "<i>x</i>"});
    EXPECT_TRUE(text.startsWith("<color=#00FF0FFF><b>&lt;i&gt;x&lt;/i&gt;</b></color>")) << text.toStdString();
    EXPECT_TRUE(text.contains("&lt;P5&gt;")) << "a seat that is not in play stays as it is";
    EXPECT_TRUE(text.endsWith("&lt;b&gt;"));
}

TEST(MonopolyTradeSlots, HoldThreeSquaresASideAndFillTheFirstGap) {
    TradeSlots trade;
    trade.Show();
    for (int square : {1, 2, 3, 5}) trade.AddGiveTile(square, "", "", "");
    trade.AddGiveTile(2, "", "", "");  // a second tap takes it out
    trade.AddGiveTile(7, "", "", "");
    trade.AddReceivingTile(9, "", "", "");
    trade.SetThisClientBalance(1045);
    trade.SetOtherClientBalance(-20);
    trade.OnGiveAwayValueChange(1100);
    trade.OnReceiveValueChange(30);
    EXPECT_EQ(trade.GiveAwayMoney(), 1045) << "never beyond the balance";
    EXPECT_EQ(trade.ReceiveMoney(), 0) << "a negative balance allows nothing";
    // Both coin amounts, both tile counts, then the squares: 5 found no free slot, and 7 took the
    // gap that 2 left.
    EXPECT_THAT(trade.OfferInts(), testing::ElementsAre(1045, 0, 3, 1, 1, 7, 3, 9));
    trade.Show();
    EXPECT_THAT(trade.OfferInts(), testing::ElementsAre(0, 0, 0, 0));
}

}  // namespace
}  // namespace pelmix::monopoly
