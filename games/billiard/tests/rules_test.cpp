/*
 * Feeds hand-built shots to the billiard rules and checks the rulings, without running any
 * physics. A test arranges a Fixture, passes the StrikeRecord made by Shot to JudgeEightBall or
 * JudgePoolPoints, then reads the returned Verdict as well as the Game and Table, which the judge
 * changes in place. Calls on the same fixture therefore build on each other. Balls go by index: 0
 * to 6 are group 0, 7 is the eight ball, 8 to 14 are group 1 and -1 is the cue ball. The last
 * tests cover turn openings and the checks on strikes, aims, calls, reports and settings.
 */
#include "games/billiard/rules.h"

#include "games/billiard/descriptor.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/async/random.h"

namespace pelmix::billiard {
namespace simphys {
void PrintTo(const Vector2& v, std::ostream* out);
}  // namespace simphys
namespace {

using namespace decimal_literals;
using Notices = std::vector<BilliardNotification>;

// A table after the break: every ball where the test puts it, the rest far down the table in a row.
struct Fixture {
    BilliardPhysics Table;
    Match Game;

    Fixture() {
        // The row runs from x -300 to 260 at y -600, well away from the cue ball's start at (0,
        // -385) and from the spots at the other end where potted balls return. Strikes is left as
        // it is, so the first shot judged on an untouched fixture is a break.
        for (int i = 0; i < 15; ++i) Table.ColoredBalls[i]->Entity.Position = {-300 + 40 * i, -600};
        Game.Clients[0].Id = "first";
        Game.Clients[1].Id = "second";
        Game.Clients[1].Index = 1;
    }
    // Marks balls as gone before the shot. Unlike Shot it leaves no entry in a record, so the
    // judge sees these balls as potted in an earlier turn.
    void Pocket(std::initializer_list<int> balls) {
        for (int i : balls) BilliardPhysics::SetPocketed(*Table.ColoredBalls[i], true);
    }
    // A shot that pocketed these (ball, pocket) pairs and touched `first` first.
    StrikeRecord Shot(std::optional<int> first, std::vector<PocketedBall> pocketed, std::set<int> rails = {},
                      bool railAfter = false) {
        // The flags are set here because the judge expects a table on which the shot has already
        // happened. Index -1 has no place in ColoredBalls, hence the separate branch for the cue
        // ball. Calling Shot changes the table even if the record it returns is not used.
        for (const PocketedBall& entry : pocketed)
            if (entry.BallIndex >= 0)
                BilliardPhysics::SetPocketed(*Table.ColoredBalls[entry.BallIndex], true);
            else
                BilliardPhysics::SetPocketed(*Table.CueBall, true);
        return {pocketed, first, rails, railAfter};
    }
};

TEST(EightBallTest, TheBreak) {
    {
        // Nothing potted and three balls to a cushion: a break foul.
        Fixture f;
        // A cushion after contact is reported here, so the foul can come only from the count of
        // cushions: three are too few on a break with nothing potted.
        const Verdict verdict = JudgeEightBall(f.Game, f.Table, f.Shot(12, {}, {1, 2, 3}, true));
        EXPECT_TRUE(verdict.Foul);
        EXPECT_FALSE(verdict.ContinueTurn);
        EXPECT_TRUE(f.Game.IsBreakFoul);
        EXPECT_EQ(f.Game.Strikes, 1);
    }
    {
        // Four to a cushion is a clean break that passes the turn.
        Fixture f;
        // railAfter stays false and the shot is still legal, which shows that a break is judged by
        // its cushion count and not by the cushion-after-contact rule of later shots.
        const Verdict verdict = JudgeEightBall(f.Game, f.Table, f.Shot(12, {}, {1, 2, 3, 4}));
        EXPECT_FALSE(verdict.Foul);
        EXPECT_FALSE(verdict.ContinueTurn);
        EXPECT_FALSE(f.Game.IsBreakFoul);
    }
    {
        // The eight ball alone comes back to the spot, a foul with its notice.
        Fixture f;
        // The eight ball does not count as a potted ball that would save the break. With one
        // cushion reached the break is a foul, but it does not decide the game, so Winner stays
        // empty.
        const Verdict verdict = JudgeEightBall(f.Game, f.Table, f.Shot(12, {{7, 2}}, {1}, true));
        EXPECT_EQ(f.Table.ColoredBalls[7]->Position(), Vector2(0, 465.4_dec));
        EXPECT_FALSE(f.Table.ColoredBalls[7]->Pocketed);
        EXPECT_FALSE(f.Table.ColoredBalls[7]->Entity.IsTrigger);
        EXPECT_EQ(verdict.Notices, Notices{BilliardNotification::EightBallPocket});
        EXPECT_TRUE(verdict.Foul);
        EXPECT_TRUE(f.Game.IsBreakFoul);
        EXPECT_FALSE(verdict.Winner);
    }
    {
        // With another ball it comes back, 15 further for a covered spot, and the breaker goes on.
        Fixture f;
        // Ball 3 lies 10 to the side of the spot at (0, 465.4) and blocks it, so the eight ball
        // ends at y 525.4, which is 60 beyond the spot. Ball 1 makes the break legal without any
        // cushion. The groups stay open, since a pot on the break does not hand them out.
        f.Table.ColoredBalls[3]->Entity.Position = {10, 465.4_dec};
        const Verdict verdict = JudgeEightBall(f.Game, f.Table, f.Shot(12, {{7, 2}, {1, 0}}));
        EXPECT_EQ(f.Table.ColoredBalls[7]->Position(), Vector2(0, 525.4_dec));
        EXPECT_FALSE(verdict.Foul);
        EXPECT_TRUE(verdict.ContinueTurn);
        EXPECT_FALSE(f.Game.Clients[0].BallsType);
    }
    {
        // A scratch on the break: the cue ball on its spot and the next player in the kitchen.
        Fixture f;
        // Ball 1 drops too, but a legal pot does not make up for the lost cue ball.
        const Verdict verdict = JudgeEightBall(f.Game, f.Table, f.Shot(12, {{1, 0}, {-1, 3}}));
        EXPECT_EQ(f.Table.CueBall->Position(), Vector2(0, -385));
        EXPECT_FALSE(f.Table.CueBall->Pocketed);
        EXPECT_EQ(verdict.Notices, Notices{BilliardNotification::CueBallPocket});
        EXPECT_TRUE(f.Game.IsBreakFoul);
    }
    {
        // With its spot covered it goes round the start to the first spot that is free and wholly on the cloth.
        Fixture f;
        // Ball 4 is about 36.4 from the start: the square root of 10² + 35². Cue ball centres must
        // be at least 45.2 from another ball, so (0, -385) is covered.
        f.Table.ColoredBalls[4]->Entity.Position = {10, -420};
        JudgeEightBall(f.Game, f.Table, f.Shot(12, {{1, 0}, {-1, 3}}));
        EXPECT_TRUE(PlacementAllowed(f.Game, f.Table, f.Table.CueBall->Position()))
            << f.Table.CueBall->Position().ToString();
        EXPECT_GT(f.Table.CueBall->Position().Y, 0);
    }
}

TEST(EightBallTest, GroupsFoulsAndTheEnd) {
    {
        // The first clean pot after the break gives the groups, whatever else drops.
        Fixture f;
        // One strike already counted puts the match past the break with the groups still open.
        f.Game.Strikes = 1;
        // Ball 9 is touched first and listed first, so the shooter gets group 1 and the opponent
        // group 0, although ball 2 of the other group drops as well.
        const Verdict verdict = JudgeEightBall(f.Game, f.Table, f.Shot(9, {{9, 0}, {2, 1}}));
        EXPECT_TRUE(verdict.ContinueTurn);
        EXPECT_EQ(f.Game.Clients[0].BallsType, 1);
        EXPECT_EQ(f.Game.Clients[1].BallsType, 0);
    }
    {
        // Touching the opponent's ball first, no cushion after contact, touching nothing.
        struct Case {
            std::optional<int> First;
            bool RailAfter;
            Notices Expected;
        };
        // The shooter holds group 0. Ball 2 is his own, so that case fails only for want of a
        // cushion, a foul that carries no notice. The eight ball counts as an opponent's ball here
        // because the shooter still has balls of his group on the table.
        for (const Case& c : {Case{9, true, {BilliardNotification::CueBallHitOpponent}}, Case{2, false, {}},
                              Case{std::nullopt, false, {BilliardNotification::CueBallNoHit}},
                              Case{7, true, {BilliardNotification::CueBallHitOpponent}}}) {
            Fixture f;
            f.Game.Strikes = 3;
            f.Game.Clients[0].BallsType = 0;
            const Verdict verdict = JudgeEightBall(f.Game, f.Table, f.Shot(c.First, {}, {}, c.RailAfter));
            EXPECT_TRUE(verdict.Foul);
            EXPECT_TRUE(f.Game.Foul);
            EXPECT_EQ(verdict.Notices, c.Expected);
        }
    }
    struct End {
        std::vector<PocketedBall> Pocketed;
        int Winner;
        GameEndReason Reason;
    };
    // Pocket 4 is called and player 0 shoots. The eight ball wins in pocket 4 and loses in pocket
    // 1. It also loses in the called pocket if the cue ball follows it, or if the last group ball
    // drops in the same shot; both count as potted too early.
    for (const End& e : {End{{{7, 4}}, 0, GameEndReason::EightBallCorrectPocket},
                         End{{{7, 1}}, 1, GameEndReason::EightBallWrongPocket},
                         End{{{7, 4}, {-1, 2}}, 1, GameEndReason::EightBallPocketedTooEarly},
                         End{{{6, 0}, {7, 4}}, 1, GameEndReason::EightBallPocketedTooEarly}}) {
        Fixture f;
        f.Game.Strikes = 9;
        f.Game.Clients[0].BallsType = 0;
        f.Game.SelectedPocketIndex = 4;
        f.Pocket({0, 1, 2, 3, 4, 5});
        // Ball 6 must be gone beforehand except in the case where the shot itself pots it. When
        // the judge runs, balls 0 to 7 are flagged as pocketed in both situations, so the flags
        // cannot tell them apart; the record of the shot has to.
        if (e.Pocketed.front().BallIndex != 6) f.Pocket({6});
        const Verdict verdict =
            JudgeEightBall(f.Game, f.Table, f.Shot(e.Pocketed.front().BallIndex == 6 ? 6 : 7, e.Pocketed, {}, true));
        ASSERT_TRUE(verdict.Winner);
        EXPECT_EQ(verdict.Winner->first, e.Winner);
        EXPECT_EQ(verdict.Winner->second, e.Reason);
    }
}

TEST(EightBallTest, ProModeNeedsTheCalledShot) {
    Fixture f;
    f.Game.ProMode = true;
    f.Game.Strikes = 2;
    f.Game.Clients[0].BallsType = 0;
    f.Game.SelectedBallIndexProMode = 3;
    f.Game.SelectedPocketIndexProMode = 5;
    // The called ball drops, but in pocket 1 instead of 5. That is a legal shot which merely ends
    // the turn.
    Verdict verdict = JudgeEightBall(f.Game, f.Table, f.Shot(3, {{3, 1}}));
    EXPECT_FALSE(verdict.Foul);
    EXPECT_FALSE(verdict.ContinueTurn);
    // Ball 2 belongs to the shooter's group and drops in pocket 5, yet the shot is a foul: in pro
    // mode the right group is not enough.
    verdict = JudgeEightBall(f.Game, f.Table, f.Shot(2, {{2, 5}}));
    EXPECT_TRUE(verdict.Foul);
}

TEST(PoolPointsTest, SuspendedPointsGoToTheNextCalledShot) {
    Fixture f;
    f.Game.PoolPoints = true;
    // Nothing is called on the break, so the points of balls 1 and 2, 2 + 3 = 5, are held back
    // instead of scored. The balls stay down and the breaker plays on.
    Verdict verdict = JudgePoolPoints(f.Game, f.Table, f.Shot(12, {{1, 0}, {2, 3}}), {});
    EXPECT_EQ(f.Game.SuspendedPoints, 5);
    EXPECT_TRUE(verdict.ContinueTurn);
    EXPECT_EQ(verdict.Delta, 0);
    EXPECT_TRUE(f.Table.ColoredBalls[1]->Pocketed);

    // Ball 1 into the called pocket: 11 and the five held back.
    f.Game.SelectedBallIndexProMode = 0;
    f.Game.SelectedPocketIndexProMode = 4;
    verdict = JudgePoolPoints(f.Game, f.Table, f.Shot(0, {{0, 4}}), {});
    EXPECT_EQ(verdict.Delta, 16);
    EXPECT_EQ(verdict.Scorer, 0);
    EXPECT_EQ(f.Game.Scores[0], 16);
    EXPECT_EQ(f.Game.SuspendedPoints, 0);
    EXPECT_TRUE(verdict.ContinueTurn);
    EXPECT_FALSE(verdict.EndByScore);

    // The called ball into another pocket: spotted again, no foul, no points.
    f.Game.SelectedBallIndexProMode = 14;
    f.Game.SelectedPocketIndexProMode = 0;
    verdict = JudgePoolPoints(f.Game, f.Table, f.Shot(14, {{14, 1}}), {});
    EXPECT_FALSE(verdict.Foul);
    EXPECT_FALSE(verdict.ContinueTurn);
    EXPECT_EQ(verdict.Spotted, std::vector<int>{14});
    EXPECT_FALSE(f.Table.ColoredBalls[14]->Pocketed);
    EXPECT_EQ(f.Table.ColoredBalls[14]->Position(), Vector2(0, 386));
    EXPECT_FALSE(f.Game.IsKitchenRestricted);

    // A scratch: nothing scores, the ball comes back, the next player is held to the kitchen.
    verdict = JudgePoolPoints(f.Game, f.Table, f.Shot(14, {{14, 0}, {-1, 2}}), {});
    EXPECT_TRUE(verdict.Foul);
    EXPECT_TRUE(f.Game.IsKitchenRestricted);
    EXPECT_FALSE(f.Table.ColoredBalls[14]->Pocketed);
    EXPECT_EQ(f.Table.CueBall->Position(), Vector2(0, -385));
}

TEST(PoolPointsTest, TheGameEndsWhenTheTrailerCannotCatchUpOrTheTableIsEmpty) {
    Fixture f;
    f.Game.PoolPoints = true;
    f.Game.Strikes = 5;
    f.Pocket({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    f.Game.Scores = {40, 10};
    f.Game.SelectedBallIndexProMode = 13;
    f.Game.SelectedPocketIndexProMode = 2;
    // 15 left on the table cannot close 30 points.
    Verdict verdict = JudgePoolPoints(f.Game, f.Table, f.Shot(13, {{13, 2}}), {});
    EXPECT_TRUE(verdict.EndByScore);
    EXPECT_EQ(f.Game.Scores[0], 54);

    Fixture tie;
    tie.Game.PoolPoints = true;
    tie.Game.Strikes = 5;
    tie.Pocket({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    tie.Game.Scores = {50, 65};
    tie.Game.SelectedBallIndexProMode = 14;
    tie.Game.SelectedPocketIndexProMode = 0;
    // 50 + 15 = 65 levels the scores. An empty table ends the game even without a leader.
    verdict = JudgePoolPoints(tie.Game, tie.Table, tie.Shot(14, {{14, 0}}), {});
    EXPECT_TRUE(verdict.EndByScore);
    EXPECT_EQ(tie.Game.Scores[0], tie.Game.Scores[1]);
}

TEST(PoolPointsTest, FromTheKitchenTheFirstBallMustLieOutside) {
    Fixture f;
    f.Game.PoolPoints = true;
    f.Game.Strikes = 3;
    f.Game.ShotStartedInKitchen = true;
    f.Table.ColoredBalls[4]->Entity.Position = {0, 200};
    // The snapshot must come after ball 4 is moved and before the shot, because the rule asks
    // where the first ball lay when the strike began. Both shots report a cushion, which leaves
    // the position of the touched ball as the only difference between them.
    const std::vector<BallData> before = BallsOf(f.Table);
    // Ball 3 lies in the kitchen at y -600, ball 4 outside it.
    Verdict verdict = JudgePoolPoints(f.Game, f.Table, f.Shot(3, {}, {}, true), before);
    EXPECT_EQ(verdict.Notices, Notices{BilliardNotification::CueBallHitOpponent});
    verdict = JudgePoolPoints(f.Game, f.Table, f.Shot(4, {}, {}, true), before);
    EXPECT_FALSE(verdict.Foul);
}

TEST(RulesTest, TurnsOpenWithTheirCalls) {
    Fixture f;
    EXPECT_EQ(OpeningOf(f.Game, f.Table), TurnOpening::Shot);
    f.Game.Strikes = 4;
    f.Game.Clients[0].BallsType = 1;
    // Group 1 is now cleared, so player 0 is on the eight ball and has to name a pocket before he
    // strikes.
    f.Pocket({8, 9, 10, 11, 12, 13, 14});
    EXPECT_EQ(OpeningOf(f.Game, f.Table), TurnOpening::PocketSelection);
    f.Game.SelectedPocketIndex = 2;
    EXPECT_EQ(OpeningOf(f.Game, f.Table), TurnOpening::Shot);
    // Pro mode asks for a call even though a pocket is already selected for the eight ball.
    f.Game.ProMode = true;
    EXPECT_EQ(OpeningOf(f.Game, f.Table), TurnOpening::ProModeSelection);
    f.Game.ProMode = false;
    f.Game.PoolPoints = true;
    EXPECT_EQ(OpeningOf(f.Game, f.Table), TurnOpening::ProModeSelection);
    f.Pocket({0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(OpeningOf(f.Game, f.Table), TurnOpening::EndByScore);
}

TEST(RulesTest, StrikesAreCheckedAgainstTheTurn) {
    Fixture f;
    f.Table.ColoredBalls[0]->Entity.Position = {0, -450};
    client_action::Strike strike;
    // Angles wrap into one turn, so -10 becomes 350 and 725 becomes 725 - 720 = 5. A negative
    // power is raised to zero rather than refused.
    strike.StrikeAngle = -10;
    strike.StrikePower = -0.06f;
    strike.CueBallPosition = {100, 100};
    // Without the cue ball in hand the server's own cue ball is struck.
    auto setup = SetupOf(f.Game, f.Table, strike);
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->CueBallPosition, Vector2(0, -385));
    EXPECT_EQ(setup->Angle, Decimal(350));
    EXPECT_EQ(setup->Power, Decimal());
    strike.StrikeAngle = 725;
    EXPECT_EQ(SetupOf(f.Game, f.Table, strike)->Angle, Decimal(5));

    struct Case {
        Vector2 At;
        bool KitchenOnly;
        bool Allowed;
    };
    f.Game.TurnBallInHand = true;
    // Ball 0 lies at (0, -450). A centre 45.19 away overlaps it and one 45.2 away does not;
    // decimals keep that limit exact. The places at x 361.5 and y -747.3 are far from any ball and
    // fail because they are too close to the cushions.
    for (const Case& c :
         {Case{{100, 100}, false, true}, Case{{100, 100}, true, false}, Case{{100, -384.5_dec}, true, true},
          Case{{361.5_dec, -500}, false, false}, Case{{0, -747.3_dec}, false, false},
          Case{{0, -450 + 45.19_dec}, false, false}, Case{{0, -450 + 45.2_dec}, true, true}}) {
        f.Game.TurnKitchenOnly = c.KitchenOnly;
        strike.CueBallPosition = c.At;
        EXPECT_EQ(SetupOf(f.Game, f.Table, strike).has_value(), c.Allowed) << c.At.ToString();
    }
    // This place is legal, 100 from ball 10 and about 112 from ball 0, so each refusal below must
    // come from the angle, the power or the hit point.
    strike.CueBallPosition = {100, -500};
    for (const auto& [angle, power, hitX] : {std::tuple{NAN, 0.5f, 0_dec}, std::tuple{10.0f, NAN, 0_dec},
                                             std::tuple{INFINITY, 0.5f, 0_dec}, std::tuple{10.0f, 0.5f, 1.01_dec}}) {
        strike.StrikeAngle = angle;
        strike.StrikePower = power;
        strike.HitPointX = hitX;
        EXPECT_FALSE(SetupOf(f.Game, f.Table, strike));
    }
    // A robot with the cue ball in hand behind the line finds a free place there.
    f.Game.TurnKitchenOnly = true;
    f.Table.CueBall->Entity.Position = {0, 100};
    const Vector2 spot = LegalCueSpot(f.Game, f.Table);
    // Dereferencing the temporary pointer gives an lvalue generator that lives until the end of
    // the statement. The fixed seed makes the strike repeatable.
    strike = RandomStrike(*std::make_unique<Random>(5), spot);
    EXPECT_TRUE(SetupOf(f.Game, f.Table, strike));
    EXPECT_LE(spot.Y, KitchenLineY);
}

TEST(RulesTest, AimsSelectionsReportsAndTurnTimes) {
    // The last two numbers are limited together: 0.6² + 0.8² = 1 is accepted, while 0.8 and 0.8
    // give 1.28 and are refused although neither exceeds 1 by itself.
    const client_action::StrikeUpdate sound{45, 1.5f, -3.85f, 0.6f, 0.8f};
    EXPECT_TRUE(AimIsSound(sound));
    for (auto broken :
         {client_action::StrikeUpdate{45, 1e30f, 0, 0, 0}, client_action::StrikeUpdate{NAN, 0, 0, 0, 0},
          client_action::StrikeUpdate{45, 0, 7.8f, 0, 0}, client_action::StrikeUpdate{45, 0, 0, 0.8f, 0.8f}})
        EXPECT_FALSE(AimIsSound(broken));

    Fixture f;
    f.Game.PocketSelectionActive = true;
    EXPECT_TRUE(PocketSelectionValid(f.Game, 0, {5}));
    EXPECT_FALSE(PocketSelectionValid(f.Game, 1, {5}));
    EXPECT_FALSE(PocketSelectionValid(f.Game, 0, {6}));
    f.Game.ProModeSelectionActive = true;
    f.Game.Clients[0].BallsType = 0;
    f.Pocket({2});
    // Player 0 may call a ball of his own group that is still up, and also the eight ball. Ball 9
    // is the opponent's, ball 2 is down, 15 is past the last index, and player 1 is not on turn.
    EXPECT_TRUE(ProModeSelectionValid(f.Game, f.Table, 0, {3, 1}));
    EXPECT_TRUE(ProModeSelectionValid(f.Game, f.Table, 0, {7, 1}));
    EXPECT_FALSE(ProModeSelectionValid(f.Game, f.Table, 0, {9, 1}));
    EXPECT_FALSE(ProModeSelectionValid(f.Game, f.Table, 0, {2, 1}));
    EXPECT_FALSE(ProModeSelectionValid(f.Game, f.Table, 0, {15, 1}));
    EXPECT_FALSE(ProModeSelectionValid(f.Game, f.Table, 1, {3, 1}));
    EXPECT_EQ(FallbackProModeSelection(f.Game, f.Table)->BallIndex, 0);

    client_action::StrikeResult report;
    EXPECT_FALSE(ReportIsWellFormed(report));
    // A report needs all fifteen balls, with entry i describing ball i.
    for (int i = 0; i < 15; ++i) report.ColoredBalls.push_back({i, {}, false});
    EXPECT_TRUE(ReportIsWellFormed(report));
    report.PocketedBalls.push_back({3, 6});
    EXPECT_FALSE(ReportIsWellFormed(report));
    // Emptied so that the swapped order alone can fail the next check.
    report.PocketedBalls = {};
    std::swap(report.ColoredBalls[0], report.ColoredBalls[1]);
    EXPECT_FALSE(ReportIsWellFormed(report));

    struct Case {
        std::vector<int> IntList;
        std::vector<bool> Flags;
        Settings Expected;
    };
    // The first number is the turn time, 30 when absent and held between 10 and 120. The flags are
    // pro mode and pool points in that order, and pool points switches pro mode off when both are
    // set.
    for (const Case& c :
         {Case{{}, {}, {30, false, false}}, Case{{-5}, {true}, {10, true, false}},
          Case{{45}, {true, true}, {45, false, true}}, Case{{100000}, {false, true}, {120, false, true}}}) {
        const Settings settings = Settings::Of({.IntList = c.IntList, .BoolianList = c.Flags});
        EXPECT_EQ(settings.TurnTime, c.Expected.TurnTime);
        EXPECT_EQ(settings.ProMode, c.Expected.ProMode);
        EXPECT_EQ(settings.PoolPoints, c.Expected.PoolPoints);
    }
}

}  // namespace
}  // namespace pelmix::billiard
