#include "games/cards/shelem/table/board_layout.h"

#include <gmock/gmock.h>

#include <map>

namespace pelmix::shelem {
namespace {

// A phone's board, as the table first solves it.
ShelemBoardLayout Phone() {
    ShelemBoardLayout layout;
    layout.RefreshWith(3.06f, 4.996f);
    return layout;
}

// A thirteen-card hand lies in rows of 5, 5 and 3 from the top, each row centred, the last on the bottom margin.
TEST(ShelemBoardLayout, EachHandRowIsCentredAndTheLastSitsOnTheBottomMargin) {
    const ShelemBoardLayout layout = Phone();
    const HandLayout hand = layout.SolveHand(13);
    std::map<float, std::vector<float>, std::greater<>> rows;
    for (int i = 0; i < 13; ++i) rows[layout.HandSlot(hand, i, 13).Y].push_back(layout.HandSlot(hand, i, 13).X);
    std::vector<int> lengths;
    for (const auto& [y, xs] : rows) {
        lengths.push_back(static_cast<int>(xs.size()));
        EXPECT_NEAR(xs.front() + xs.back(), 0, 1e-4) << "row at " << y;
    }
    EXPECT_THAT(lengths, testing::ElementsAre(5, 5, 3));
    EXPECT_NEAR(rows.rbegin()->first, layout.HandBottom() + hand.H / 2, 1e-4);
    EXPECT_GE(hand.Pitch, 0.2f * hand.W);
    EXPECT_LE(hand.Pitch, 0.62f * hand.W);
}

// However narrow or tall the board, the hand's cards and the trick keep their least scales, and the screen's scale
// its bounds; nothing is solved again for the same sizes.
TEST(ShelemBoardLayout, ScalesKeepTheirBounds) {
    ShelemBoardLayout layout;
    EXPECT_TRUE(layout.RefreshWith(0.6f, 4.996f));
    EXPECT_FALSE(layout.RefreshWith(0.6002f, 4.9962f));
    EXPECT_FLOAT_EQ(layout.Es, 1);
    EXPECT_FLOAT_EQ(layout.HandScale, 0.22f);
    EXPECT_FLOAT_EQ(layout.TrickScale, 0.32f * 0.55f);
    EXPECT_FLOAT_EQ(layout.TrickSpread, 0.5f * 0.55f);
    layout.RefreshWith(2.81f, 9);
    EXPECT_FLOAT_EQ(layout.Es, 1.06f);
    EXPECT_FLOAT_EQ(layout.HandScale, 0.44f);
    layout.RefreshWith(2.81f, 2);
    EXPECT_FLOAT_EQ(layout.Es, 0.78f);
}

// A fan of one lies on its seat's angle, one of twelve spans 24 degrees either side, and every fan opens towards
// the trick.
TEST(ShelemBoardLayout, FansSpreadTwentyFourDegreesTowardsTheTrick) {
    const ShelemBoardLayout layout = Phone();
    struct Case {
        SeatSlot Slot;
        float Base;
        float TowardsX, TowardsY;
    };
    for (const Case& c :
         {Case{SeatSlot::Partner, 180, 0, -1}, Case{SeatSlot::Left, -90, 1, 0}, Case{SeatSlot::Right, 90, -1, 0}}) {
        BoardPoint at;
        float rot = 0;
        layout.FanSlot(c.Slot, 0, 1, at, rot);
        EXPECT_FLOAT_EQ(rot, c.Base);
        const BoardPoint anchor = layout.SeatAnchor(c.Slot);
        EXPECT_NEAR(at.X - anchor.X, c.TowardsX * 0.32f, 1e-4);
        EXPECT_NEAR(at.Y - anchor.Y, c.TowardsY * 0.32f, 1e-4);
        layout.FanSlot(c.Slot, 0, 12, at, rot);
        EXPECT_FLOAT_EQ(rot, c.Base - 24);
        layout.FanSlot(c.Slot, 11, 12, at, rot);
        EXPECT_FLOAT_EQ(rot, c.Base + 24);
    }
}

}  // namespace
}  // namespace pelmix::shelem
