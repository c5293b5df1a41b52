/*
 * Pins down the conventions of the maths that the rest of the engine builds on: the axes and order
 * of Euler angles, look rotations, curves and noise. Rotations are mostly checked by what they do
 * to a vector, since different quaternions can stand for the same turn.
 */
#include "shooter/engine/maths.h"

#include <gtest/gtest.h>

namespace pelmix::shooter {
namespace {

// Compares axis by axis; angles in degrees are given a wider tolerance than unit vectors.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Maths, EulerAnglesFollowTheGamesConvention) {
    // A positive x angle lowers the nose, a positive y angle turns right, z rolls.
    ExpectNear(Quat::Euler(30, 0, 0) * Vec3::Forward(), {0, -0.5f, 0.8660254f});
    ExpectNear(Quat::Euler(0, 90, 0) * Vec3::Forward(), {1, 0, 0});
    ExpectNear(Quat::Euler(0, 0, 90) * Vec3::Right(), {0, 1, 0});
    // Applied z, then x, then y.
    Quat combined = Quat::Euler(20, 40, 60);
    // The rightmost factor acts on the vector first, so this product spells out z, x, y.
    Quat composed = Quat::Euler(0, 40, 0) * Quat::Euler(20, 0, 0) * Quat::Euler(0, 0, 60);
    ExpectNear(combined * Vec3{1, 2, 3}, composed * Vec3{1, 2, 3});
    // And back, each from 0 to 360.
    ExpectNear(Quat::Euler(20, 40, 60).EulerAngles(), {20, 40, 60}, 1e-3f);
    // Negative angles come back a full turn up: -10 as 350 and -90 as 270.
    ExpectNear(Quat::Euler(-10, -90, 0).EulerAngles(), {350, 270, 0}, 1e-3f);
}

TEST(Maths, LookRotationAndSlerp) {
    ExpectNear(Quat::LookRotation({1, 0, 0}) * Vec3::Forward(), {1, 0, 0});
    // Looking forward and down equally is 45 degrees of nose down, so x is positive.
    ExpectNear(Quat::LookRotation({0, -1, 1}).EulerAngles(), {45, 0, 0}, 1e-3f);
    // Straight up still gives a rotation.
    ExpectNear(Quat::LookRotation({0, 1, 0}) * Vec3::Forward(), {0, 1, 0});
    Quat half = Slerp(Quat::Identity(), Quat::Euler(0, 90, 0), 0.5f);
    EXPECT_NEAR(Angle(half, Quat::Euler(0, 45, 0)), 0, 1e-2);
    EXPECT_NEAR(Angle(Quat::Identity(), Quat::Euler(0, 90, 0)), 90, 1e-3);
}

TEST(Maths, CurvesHoldTheirEndsAndPassTheirKeys) {
    Curve dip = Curve::Smooth({{0, 1}, {0.5f, 0}, {1, 1}});
    // Times before the first key and after the last take the end values, with no extrapolation.
    EXPECT_FLOAT_EQ(dip.Evaluate(-1), 1);
    EXPECT_FLOAT_EQ(dip.Evaluate(0.5f), 0);
    EXPECT_FLOAT_EQ(dip.Evaluate(2), 1);
    EXPECT_GT(dip.Evaluate(0.25f), 0);
    EXPECT_LT(dip.Evaluate(0.25f), 1);
    EXPECT_NEAR(Curve::Linear(0, 0, 2, 4).Evaluate(0.5f), 1, 1e-5);
    EXPECT_NEAR(Curve::EaseInOut(0, 0, 1, 1).Evaluate(0.5f), 0.5f, 1e-5);
    // Below the straight line near the start, which tells an ease from a linear curve; at the
    // middle both give 0.5.
    EXPECT_LT(Curve::EaseInOut(0, 0, 1, 1).Evaluate(0.1f), 0.1f);
}

TEST(Maths, PerlinNoiseStaysWithinZeroAndOneAndIsSmooth) {
    float lowest = 1, highest = 0;
    for (int i = 0; i < 2000; ++i) {
        float x = i * 0.137f, y = i * 0.071f;
        float value = PerlinNoise(x, y);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        // A change under 0.01 over 0.001 bounds the slope at 10 and would show a jump between
        // cells.
        EXPECT_LT(std::abs(PerlinNoise(x + 0.001f, y) - value), 0.01f);
    }
    EXPECT_GE(lowest, 0);
    EXPECT_LE(highest, 1);
    // Without this a constant would pass the range and smoothness checks.
    EXPECT_GT(highest - lowest, 0.5f);
    EXPECT_EQ(PerlinNoise(3.3f, 1.7f), PerlinNoise(3.3f, 1.7f));
}

}  // namespace
}  // namespace pelmix::shooter
