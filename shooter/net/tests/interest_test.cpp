// The forwarding's rules by themselves: the rate of each distance, sight and fight, the newest snapshot taken when
// due, the sight asked once a pair of cells; and a copy that walks between snapshots far apart without a jump.
#include "shooter/net/interest.h"

#include <gtest/gtest.h>

#include <cmath>

#include "shooter/net/copy_motion.h"

namespace pelmix::shooter {
namespace {

constexpr int32_t Receiver = 2, Subject = 3;

// A wall stands at x = 100 from z = -10 to z = 10; the receiver stands at x = 96.
struct Level {
    int Asked = 0;
    bool Clear(const Vector3& from, const Vector3& to) {
        ++Asked;
        if ((from.x - 100) * (to.x - 100) >= 0) return true;
        const float t = (100 - from.x) / (to.x - from.x);
        const float z = from.z + t * (to.z - from.z);
        return z < -10 || z > 10;
    }
};

class InterestRules : public ::testing::Test {
protected:
    InterestRules() {
        interest.Configure(settings, [this](const Vector3& a, const Vector3& b) { return level.Clear(a, b); });
        interest.NotePosition(Receiver, {96, 0, 0}, 0);
    }
    InterestSettings settings;
    Level level;
    SnapshotInterest interest;
};

TEST_F(InterestRules, DistanceSightAndFightsChooseTheRate) {
    struct Case {
        Vector3 At;
        InterestRate Rate;
    } cases[] = {
        {{99, 0, 0}, InterestRate::Full},     // Near.
        {{102, 0, 0}, InterestRate::Full},    // Near, behind the wall.
        {{96, 0, 20}, InterestRate::Middle},  // In the open, within the middle distance.
        {{66, 0, 0}, InterestRate::Far},      // In the open, farther.
        {{120, 0, 0}, InterestRate::Hidden},  // Behind the wall, beyond the near distance.
        {{170, 0, 0}, InterestRate::Hidden},  // Far behind it.
    };
    for (const Case& c : cases) {
        interest.NotePosition(Subject, c.At, 0);
        EXPECT_EQ(interest.RateFor(Receiver, Subject, 0), c.Rate) << c.At.x << ", " << c.At.z;
    }
    // A hit brings a hidden one to his shooter at the full rate for the combat's seconds; the one hit sees his
    // shooter at the rate of his place until he answers.
    interest.NoteCombat(Receiver, Subject, 1);
    EXPECT_EQ(interest.RateFor(Receiver, Subject, 1 + settings.CombatSeconds), InterestRate::Full);
    EXPECT_EQ(interest.RateFor(Subject, Receiver, 1.2), InterestRate::Hidden);
    interest.NoteCombat(Subject, Receiver, 1);
    interest.NotePosition(Subject, {90, 0, 0}, 0);
    interest.NotePosition(Receiver, {170, 0, 0}, 0);
    EXPECT_EQ(interest.RateFor(Subject, Receiver, 1.2), InterestRate::Full);
    EXPECT_EQ(interest.RateFor(Subject, Receiver, 1.1 + settings.CombatSeconds), InterestRate::Hidden);
    // Whoever's place is not known yet is sent everything.
    EXPECT_EQ(interest.RateFor(Receiver, 99, 0), InterestRate::Full);
    EXPECT_EQ(interest.RateFor(98, Subject, 0), InterestRate::Full);
}

TEST_F(InterestRules, SnapshotsThatAreNotDueAreHeldAndTheSightIsAskedOnce) {
    interest.NotePosition(Subject, {40, 0, 0}, 0);
    int taken = 0;
    // Two seconds of snapshots 20 a second, each the newest when it comes.
    for (int i = 0; i < 40; ++i) taken += interest.Take(Receiver, Subject, i * 0.05);
    EXPECT_NEAR(taken, 2 * settings.FarRate, 1);
    EXPECT_EQ(interest.PlayersForwarded()[static_cast<size_t>(InterestRate::Far)], static_cast<uint64_t>(taken));
    EXPECT_EQ(interest.Held(), static_cast<uint64_t>(40 - taken));
    EXPECT_EQ(level.Asked, 1);
    // A new body goes at once, however lately the last one went.
    interest.NoteSpawn(Subject);
    EXPECT_TRUE(interest.Take(Receiver, Subject, 2.0));
    // Near: every one.
    // Near: every other one, at the near rate; in a fight every one, at the full rate.
    interest.NotePosition(Subject, {92, 0, 0}, 2);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(interest.Take(Receiver, Subject, 2 + i * 0.05), i % 2 == 0) << i;
    interest.NoteCombat(Receiver, Subject, 2.5);
    for (int i = 1; i <= 10; ++i) EXPECT_TRUE(interest.Take(Receiver, Subject, 2.5 + i * 0.05)) << i;
    EXPECT_EQ(interest.PlayersForwarded()[static_cast<size_t>(InterestRate::Full)], 15u);
    // A bot's poses are counted apart.
    interest.NotePosition(100005, {92, 0, 0}, 2);
    EXPECT_TRUE(interest.Take(Receiver, 100005, 2.6));
    EXPECT_EQ(interest.BotsForwarded()[0], 1u);
    // What nobody has heard of for a while is forgotten: the receiver's place goes, and with it the rates.
    interest.Prune(100);
    EXPECT_EQ(interest.RateFor(Receiver, Subject, 100), InterestRate::Full);
    EXPECT_EQ(SnapshotInterest::KeyOfView(300001), 3);
    EXPECT_EQ(SnapshotInterest::KeyOfView(100004), 100004);
}

TEST(CopyMotionTest, AFarRunnerWalksBetweenSnapshotsWithoutAJump) {
    // A runner at 8 m/s round a circle of 20 m, sent 4 times a second, and a copy drawn 60 times a second.
    constexpr float Speed = 8, Radius = 20;
    const auto at = [&](double t) {
        const float angle = static_cast<float>(t) * Speed / Radius;
        return Vector3{Radius * std::cos(angle), 0, Radius * std::sin(angle)};
    };
    const auto velocity = [&](double t) {
        const float angle = static_cast<float>(t) * Speed / Radius;
        return Vector3{-Speed * std::sin(angle), 0, Speed * std::cos(angle)};
    };
    CopyMotion copy;
    copy.Place(at(0), 0);
    copy.Receive(at(0), velocity(0), 0);
    Vector3 shown = copy.Shown();
    float largestStep = 0;
    for (int frame = 1; frame <= 600; ++frame) {
        const double now = frame / 60.0;
        if (frame % 15 == 0) copy.Receive(at(now), velocity(now), now);
        const Vector3 next = copy.Advance(now, 1 / 60.f, 8);
        largestStep = std::max(largestStep, std::hypot(next.x - shown.x, next.z - shown.z));
        shown = next;
    }
    EXPECT_LT(copy.LargestCorrection(), 0.5f);
    // No frame moves it much more than a runner's frame.
    EXPECT_LT(largestStep, 1.5f * Speed / 60);
    // One who turns up 5 m from where he was shown is placed there at once.
    const Vector3 before = copy.Shown();
    EXPECT_GT(copy.Receive({before.x + 5, 0, before.z}, {}, 10.05), CopyMotion::LargeCorrection);
    EXPECT_FLOAT_EQ(copy.Advance(10.06, 0.01f, 8).x, before.x + 5);
}

}  // namespace
}  // namespace pelmix::shooter
