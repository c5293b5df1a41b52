// Small helpers for game screens: follow-up actions, smoothing, angles, vectors, colours and random picks.
#pragma once

#include <QColor>
#include <QPoint>
#include <QVector2D>
#include <QVector3D>
#include <array>
#include <functional>
#include <stdexcept>

#include "platform/async/random.h"
#include "platform/async/task.h"

namespace pelmix {

class Screen;

// A piece's place in a game's scene, with y pointing up.
struct Transform {
    QVector3D Position;
    QVector3D LocalScale{1, 1, 1};
    QVector3D EulerAngles;
};

namespace Extensions {

// Both are dropped when the screen is hidden first. The condition is tested once a frame.
void After(Screen& screen, double seconds, std::function<void()> action);
void When(Screen& screen, std::function<bool()> condition, std::function<void()> action);

// The share of the way that one frame covers; `smoothing` is the share left after a second, whatever the frame rate.
float DampFactor(float smoothing, float frameSeconds);

template <class Value>
Value Damp(Value main, Value target, float smoothing, float frameSeconds) {
    return main + (target - main) * DampFactor(smoothing, frameSeconds);
}

// Steps an angle by at most `amount` degrees. Only a difference above +180 is taken the short way round.
float CircleTowards(float current, float target, float amount);
// Turns `main` so that its up axis points at `target`.
void RotateTowards(Transform& main, const Transform& target);

template <class Vector>
Vector WithComponent(Vector vector, int axis, float value) {
    vector[axis] = value;
    return vector;
}

// clang-format off
template <class Vector> Vector WithX(Vector vector, float value) { return WithComponent(vector, 0, value); }
template <class Vector> Vector WithY(Vector vector, float value) { return WithComponent(vector, 1, value); }
template <class Vector> Vector AddX(Vector vector, float value) { return WithX(vector, vector.x() + value); }
template <class Vector> Vector AddY(Vector vector, float value) { return WithY(vector, vector.y() + value); }
inline QVector3D WithZ(QVector3D vector, float value) { return WithComponent(vector, 2, value); }
inline QVector3D AddZ(QVector3D vector, float value) { return WithZ(vector, vector.z() + value); }

inline QVector3D SwapXAndY(QVector3D vector) { return {vector.y(), vector.x(), vector.z()}; }
inline QVector3D SwapYAndZ(QVector3D vector) { return {vector.x(), vector.z(), vector.y()}; }
inline QVector3D SwapZAndX(QVector3D vector) { return {vector.z(), vector.y(), vector.x()}; }

inline void FlipX(Transform& transform) { transform.LocalScale[0] *= -1; }
inline void FlipY(Transform& transform) { transform.LocalScale[1] *= -1; }
inline void FlipZ(Transform& transform) { transform.LocalScale[2] *= -1; }

inline QColor WithR(QColor color, float value) { color.setRedF(value); return color; }
inline QColor WithG(QColor color, float value) { color.setGreenF(value); return color; }
inline QColor WithB(QColor color, float value) { color.setBlueF(value); return color; }
inline QColor WithA(QColor color, float value) { color.setAlphaF(value); return color; }
// An 8-bit colour as an opaque one, whatever its alpha.
inline QColor ToKilnColor(QRgb color) { return QColor::fromRgb(color); }
// clang-format on

// Halves go to the even neighbour.
QPoint Round(QVector2D vector);
std::array<int, 3> Round(QVector3D vector);

// One of the list's elements; throws for an empty list.
template <class List>
const auto& Random(pelmix::Random& random, const List& list) {
    if (std::empty(list)) throw std::out_of_range("There is nothing to pick from.");
    return random.Pick(list);
}

}  // namespace Extensions

namespace Utils {

Task<> DelayForSeconds(double seconds);
Task<> After(double seconds, std::function<void()> action);
// From `min` up to, not including, `max`, in steps of 0.0001.
float Random(pelmix::Random& random, float min, float max);

}  // namespace Utils
}  // namespace pelmix
