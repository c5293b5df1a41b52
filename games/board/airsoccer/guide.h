// The aiming guide: while a player pulls a disc back, a one-impact guess in floats of what the disc meets first (a
// disc, the ball or a wall), where its centre will be then, and which ways the disc and what it hits go on. It runs
// no decimal physics; both end lines count as walls across the whole width, goal mouths included.
#pragma once

#include <optional>
#include <vector>

namespace pelmix::airsoccer {

struct GuidePoint {
    float X = 0;
    float Y = 0;
};

struct GuideDot {
    GuidePoint At;
    float Size = 0;
    float Alpha = 0;
};

struct GuideSettings {
    float DotSpacing = 0.2f;
    float HitCircleSize = 0.32f;
    int StrikerAfterDots = 7;
    float StrikerAfterDotSize = 0.09f;
    float StrikerAfterAlpha = 0.95f;
    int TargetAfterDots = 7;
    float TargetAfterDotSize = 0.09f;
    float TargetAfterAlpha = 0.95f;
    float DefenderRadius = 0.3175f;
    float BallRadius = 0.175f;
    float DefenderBounciness = 0.6f;
    float BallBounciness = 1.1f;
    float DefenderMass = 4;
    float BallMass = 0.5f;
    float WallX = 2.55f;
    float WallY = 4.45f;
};

struct Guess {
    // Nothing is met: no marker and no paths.
    std::optional<GuidePoint> Hit;
    std::vector<GuideDot> StrikerAfter;
    std::vector<GuideDot> TargetAfter;
};

struct GuideInput {
    GuidePoint Striker;
    float WorldAngle = 0;  // Degrees; the disc goes along (-sin, cos).
    float PullDistance = 0;
    float PowerFactor = 0;
    float ViewRotation = 0;  // Degrees by which the aim is turned.
    // The other bodies and, for each, whether it is the ball; a position with no flag is a disc.
    const std::vector<GuidePoint>* Others = nullptr;
    const std::vector<bool>* IsBall = nullptr;
};

Guess PredictStrike(const GuideInput& input, const GuideSettings& settings = {});

}  // namespace pelmix::airsoccer
