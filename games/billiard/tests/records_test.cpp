/*
 * Pins down the exact JSON text of the game's actions, the points each ball is worth and where
 * pocketed balls return to the table. The JSON is checked in both directions, written and read
 * back. The spotting cases build on one another: one list of occupied positions grows until no
 * spot with full clearance is left.
 */
#include <gtest/gtest.h>

#include "games/billiard/pool_points.h"
#include "games/billiard/records.h"

namespace pelmix::billiard {
namespace simphys {
// gtest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Vector2.
void PrintTo(const Vector2& v, std::ostream* out) {
    *out << v.ToString();
}
}  // namespace simphys
namespace {

using namespace decimal_literals;

TEST(RecordsTest, ActionDataCarriesDecimalsExactlyAndFloatsShortest) {
    server_action::Strike strike;
    strike.Balls = {{3, {123.4560_dec, -0.5_dec}, false}};
    strike.CueBallPosition = {0, -385};
    strike.StrikeAngle = 350;
    strike.StrikePower = 0.1f;
    strike.HitPointX = 0.25_dec;
    const std::string text = ActionText(strike);
    EXPECT_EQ(text, R"({"Balls":[{"Index":3,"Position":{"X":123.4560,"Y":-0.5},"IsPocketed":false}],)"
                    R"("CueBallPosition":{"X":0.0,"Y":-385.0},"StrikeAngle":350.0,"StrikePower":0.1,)"
                    R"("HitPointX":0.25,"HitPointY":0.0})");
    const auto back = ReadAction<server_action::Strike>(text);
    ASSERT_TRUE(back);
    // Comparing values would miss a dropped trailing zero, since 123.456 equals 123.4560; the
    // scale shows it.
    EXPECT_EQ(back->Balls[0].Position.X.Scale(), 4);
    EXPECT_EQ(back->Balls[0].Position.X.ToString(), "123.4560");
    EXPECT_EQ(back->StrikePower, 0.1f);
    EXPECT_EQ(ActionText(client_action::RequestInitializeData()), "{}");
    EXPECT_EQ(ActionText(server_action::UpdateAvailableBalls{{std::nullopt, 1}}), R"({"ClientsBallType":[null,1]})");
    EXPECT_FALSE(ReadAction<client_action::Strike>(R"({"HitPointX":1e30})"));
    EXPECT_FALSE(ReadAction<client_action::Strike>("not json"));
}

TEST(PoolPointsTest, BallValues) {
    // Index i scores i + 1, except that index 0 scores 11; outside 0 to 14 the score is 0. The sum
    // is 11 + (2 + ... + 15) = 130.
    const std::pair<int, int> cases[] = {{0, 11}, {1, 2}, {7, 8}, {14, 15}, {15, 0}, {-1, 0}};
    int total = 0;
    for (const auto& [index, value] : cases) EXPECT_EQ(PoolPointsScoring::GetScoreByIndex(index), value) << index;
    for (int i = 0; i < 15; ++i) total += PoolPointsScoring::GetScoreByIndex(i);
    EXPECT_EQ(total, 130);
    const BilliardPhysics table;
    EXPECT_EQ(PoolPointsScoring::GetScore(&table, table.ColoredBalls[0].get()), 11);
    EXPECT_EQ(PoolPointsScoring::GetScore(&table, table.CueBall.get()), 0);
    EXPECT_EQ(PoolPointsScoring::GetScore(nullptr, table.CueBall.get()), 0);
}

TEST(PoolPointsTest, SpotsOnTheFootSpotThenAlongTheLongString) {
    using namespace PoolPointsSpotting;
    // The repeated 9 counts once, 15 and -1 are dropped, and the lower index is placed first.
    const std::vector<int> two = {9, 3, 9, 15, -1};
    const auto spots = ComputeSpotPositionsForMany(&two, nullptr);
    // The clearance of 48.2 keeps a ball's width free between spotted balls.
    EXPECT_EQ(spots, (std::map<int, Vector2>{{3, {0, 386}}, {9, {0, 476.4_dec}}}));
    EXPECT_TRUE(ComputeSpotPositionsForMany(nullptr, nullptr).empty());

    EXPECT_EQ(ComputeSpotPosition({{0, 386 + 48.2_dec}}), Vector2(0, 386));
    // The search steps by 45.2: with a ball at 434.19, both 431.2 and 476.4 are too close, and
    // 521.6 is free.
    EXPECT_EQ(ComputeSpotPosition({{0, 386 + 48.19_dec}}), Vector2(0, 521.6_dec));
    // The head side once the foot side is full.
    std::vector<Vector2> occupied;
    for (int i = 0; i <= 7; ++i) occupied.push_back(Vector2(0, 386 + 45.2_dec * i));
    // 340.8 lies only 45.2 from the ball at 386, so the second step down is taken.
    EXPECT_EQ(ComputeSpotPosition(occupied), Vector2(0, 295.6_dec));
    // Everything from 24.4 to 702.4 blocked: the point of the string farthest from its nearest ball.
    for (int i = 1; i <= 8; ++i) occupied.push_back(Vector2(0, 386 - 45.2_dec * i));
    // 745 is just 42.6 from 702.4, so here the clearance gives way; midway between neighbours
    // would leave 22.6.
    EXPECT_EQ(ComputeSpotPosition(occupied), Vector2(0, 745));
}

}  // namespace
}  // namespace pelmix::billiard
