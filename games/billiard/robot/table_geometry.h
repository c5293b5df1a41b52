// The robot's view of the pool table: float vectors in table units (a hundredth of the physics units), the cushion
// and ball-centre lines, the rails and the jaws of the pockets. Pure functions and fixed values only.
#pragma once

#include <cmath>
#include <vector>

namespace pelmix::billiard::robot {

struct Vec2 {
    float X = 0, Y = 0;

    float LengthSquared() const { return X * X + Y * Y; }
    float Length() const { return std::sqrt(LengthSquared()); }
};

inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.X + b.X, a.Y + b.Y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.X - b.X, a.Y - b.Y};
}
inline Vec2 operator-(Vec2 a) {
    return {-a.X, -a.Y};
}
inline Vec2 operator*(Vec2 a, float s) {
    return {a.X * s, a.Y * s};
}
inline float Dot(Vec2 a, Vec2 b) {
    return a.X * b.X + a.Y * b.Y;
}
inline float Distance(Vec2 a, Vec2 b) {
    return (a - b).Length();
}

inline constexpr float DegreesPerRadian = 57.29578f;

// The vector divided by its length; the zero vector for a length of 0.00001 or less.
Vec2 Unit(Vec2 v);
// In degrees, 0 to 180; 0 when either vector is (nearly) zero.
float AngleBetween(Vec2 a, Vec2 b);
// The stroke direction of a travel direction: atan2 in degrees, counter-clockwise from +x.
float StrokeAngle(Vec2 direction);
// Distance from the point to the segment; a segment shorter than 0.001 counts as its start.
float PointToLineDistance(Vec2 point, Vec2 lineStart, Vec2 lineEnd);

// ---- Table lines

inline constexpr float BallRadius = 0.226f;
inline constexpr float BallDiameter = 0.452f;
inline constexpr float TableLeft = -3.84f, TableRight = 3.84f;
inline constexpr float TableTop = 7.698f, TableBottom = -7.698f;
// Where a ball's centre lies when it touches a cushion.
inline constexpr float CentreLineX = 3.614f, CentreLineY = 7.472f;
// A point this close to a ball-centre line lies on it.
inline constexpr float OnLineTolerance = 0.0001f;

enum class RailSide { None = 0, Top = 1, Bottom = 2, Left = 3, Right = 4 };

bool IsOnBallCentreLine(Vec2 point);

// How far, in multiples of `dir`, a ball centre at `from` may travel before it reaches a ball-centre line; 0 when
// `dir` points nowhere or the start lies beyond the line ahead.
float DistanceToRailInDirection(Vec2 from, Vec2 dir);
// The rail whose ball-centre line is nearest, or None when even that one is farther than `threshold`.
RailSide GetNearestRailSide(Vec2 position, float threshold);
// To the rail's ball-centre line, and to its cushion line; the largest float for None.
float GetDistanceToRail(Vec2 position, RailSide railSide);
float GetDistanceToRailEdge(Vec2 position, RailSide railSide);
// The unit vector along the rail that points from `startPos` towards `targetPos`.
Vec2 GetRailDirection(RailSide railSide, Vec2 startPos, Vec2 targetPos);
// The straight path keeps at least `safetyMargin` from the rail's cushion line at every sample.
bool WillPathStayAlongRail(Vec2 from, Vec2 to, RailSide railSide, float safetyMargin);

// ---- The jaws of the pockets

// A square at a pocket's mouth; the face nearest the pocket is what the robot aims an object ball at.
class PocketFunnelEdge {
public:
    PocketFunnelEdge(Vec2 center, float rotation, float size, int pocketIndex);

    Vec2 Center() const { return _center; }
    float Rotation() const { return _rotation; }
    float Size() const { return _size; }
    int PocketIndex() const { return _pocketIndex; }
    Vec2 FaceCenter() const { return _faceCenter; }
    // From the face back towards the centre.
    Vec2 FaceNormal() const { return _faceNormal; }
    Vec2 GetNormal() const { return _faceNormal; }

    // `samples` points over the middle 40 % of the face; one sample is the face's centre.
    std::vector<Vec2> GetSamplePoints(int samples) const;
    // The pockets as the jaws were laid out for, apart from the table's own bodies; (0, 0) for another index.
    static Vec2 GetPocketPosition(int pocketIndex);

private:
    void ComputeContactFace(Vec2& faceCenter, Vec2& faceNormal) const;

    Vec2 _center;
    float _rotation, _size;
    int _pocketIndex;
    Vec2 _faceCenter, _faceNormal;
};

// The twelve jaws, two a pocket; built once and never changed, so every robot reads them at once.
const std::vector<PocketFunnelEdge>& PocketFunnelEdges();
// The jaws whose centre lies within 3 units of that rail's cushion line, in list order.
std::vector<const PocketFunnelEdge*> GetFunnelEdgesAlongRail(RailSide railSide);

// ---- Bank points

// The direction after a mirror rebound off the cushion on whose ball-centre line the bank point lies.
Vec2 CalculateReflectionDirection(Vec2 incomingDir, Vec2 bankPoint);
// The bank point lies in the mouth of that pocket.
bool IsBankPointInPocketFunnel(Vec2 bankPoint, Vec2 pocketPos);
// Up to two bank points midway between ball and pocket: one on a long, one on a short cushion.
std::vector<Vec2> CalculateBankShotOptions(Vec2 ballPos, Vec2 pocketPos);
std::vector<Vec2> CalculateImprovedBankShotOptions(Vec2 ballPos, Vec2 pocketPos);
std::vector<Vec2> CalculateDetailedTargetBallBankPoints(Vec2 targetPos, Vec2 pocketPos);
std::vector<Vec2> CalculateDetailedCueBallBankPoints(Vec2 cueBallPos, Vec2 targetPos);
std::vector<Vec2> CalculateDetailedKickBankPoints(Vec2 cueBallPos, Vec2 targetPos);
// Twelve points on the one cushion, from 1.5 behind the ball to at least 6 ahead; none for None.
std::vector<Vec2> GenerateRailBankPointsAlongRail(Vec2 ballPos, RailSide railSide, Vec2 pocketPos);
// The 372 ordered pairs of the twenty fixed rail points that lie more than three diameters apart.
const std::vector<std::pair<Vec2, Vec2>>& CalculateTwoRailBankPaths();
// The feet of the cue ball on the four ball-centre lines that lie on the table.
std::vector<Vec2> CalculateRailKissPoints(Vec2 cueBallPos);

}  // namespace pelmix::billiard::robot
