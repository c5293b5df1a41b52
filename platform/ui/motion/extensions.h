// Small helpers for game screens: follow-up actions, smoothing, angles, vectors, colours and random picks. A second
// pair of the same shape, in `Utilities`, adds frame waits, shuffling, saturation and layers, and draws its chance
// from the system's secure source.
#pragma once

#include <QColor>
#include <QPoint>
#include <QVector2D>
#include <QVector3D>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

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

// A follow-up started on a screen. It has finished once its action has run, failed, or been dropped with the screen.
struct Routine {
    bool IsFinished = false;
};
using RoutineHandle = std::shared_ptr<const Routine>;

namespace Extensions {

// All are dropped when the screen is hidden first. The condition is tested once a frame. The app's clock runs at one
// pace, so a wait in game time and one in real time are the same wait.
RoutineHandle After(Screen& screen, double seconds, std::function<void()> action);
RoutineHandle AfterRealTime(Screen& screen, double seconds, std::function<void()> action);
RoutineHandle When(Screen& screen, std::function<bool()> condition, std::function<void()> action);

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

// One of the list's elements, at an index that the function draws from [0, count); throws for an empty list.
template <class List, class Draw>
const auto& PickWith(const List& list, Draw&& draw) {
    if (std::empty(list)) throw std::out_of_range("There is nothing to pick from.");
    return list[draw(static_cast<int>(std::size(list)))];
}

template <class List>
const auto& Random(pelmix::Random& random, const List& list) {
    return PickWith(list, [&](int count) { return random.Next(count); });
}

}  // namespace Extensions

namespace Utils {

Task<> DelayForSeconds(double seconds);
Task<> After(double seconds, std::function<void()> action);
// From `min` up to, not including, `max`; `min` when that leaves nothing.
inline int Random(pelmix::Random& random, int min, int max) {
    return random.Next(min, max);
}
// From `min` up to, not including, `max`, in steps of 0.0001.
float Random(pelmix::Random& random, float min, float max);

}  // namespace Utils

namespace Extensions {

template <class List>
const auto& CryptoRandom(pelmix::Random& random, const List& list) {
    return PickWith(list, [&](int count) { return Utils::Random(random, 0, count); });
}

}  // namespace Extensions

namespace Utilities {

// An argument outside what the operation takes, with the parameter's name.
class ArgumentOutOfRange : public std::out_of_range {
public:
    ArgumentOutOfRange(std::string parameter, const std::string& message)
        : std::out_of_range(message), Parameter(std::move(parameter)) {}
    std::string Parameter;
};

// What a layer is set on: an object of a scene, with its layer and its own children.
struct SceneObject {
    int Layer = 0;
    std::vector<SceneObject*> Children;
};

namespace Utils {

using pelmix::Utils::After;
using pelmix::Utils::DelayForSeconds;
// From `min` up to, not including, `max`, from the secure source; `min` when the two are equal.
int Random(int min, int max);
// Throws when `min` is not below `max`.
float Random(float min, float max);

}  // namespace Utils

namespace Extensions {

using pelmix::Extensions::AddX;
using pelmix::Extensions::AddY;
using pelmix::Extensions::AddZ;
using pelmix::Extensions::CircleTowards;
using pelmix::Extensions::Damp;
using pelmix::Extensions::DampFactor;
using pelmix::Extensions::FlipX;
using pelmix::Extensions::FlipY;
using pelmix::Extensions::FlipZ;
using pelmix::Extensions::RotateTowards;
using pelmix::Extensions::Round;
using pelmix::Extensions::SwapXAndY;
using pelmix::Extensions::SwapYAndZ;
using pelmix::Extensions::SwapZAndX;
using pelmix::Extensions::ToKilnColor;
using pelmix::Extensions::WithA;
using pelmix::Extensions::WithB;
using pelmix::Extensions::WithG;
using pelmix::Extensions::WithR;
using pelmix::Extensions::WithX;
using pelmix::Extensions::WithY;
using pelmix::Extensions::WithZ;

// These start nothing on a hidden screen, and give no handle then. A negative wait throws ArgumentOutOfRange.
RoutineHandle After(Screen& screen, double time, std::function<void()> action);
// A condition that already holds runs the action within the call.
RoutineHandle When(Screen& screen, std::function<bool()> func, std::function<void()> action);
// Once the routine has finished; no routine counts as finished.
RoutineHandle Then(RoutineHandle routine, Screen& screen, std::function<void()> action);
// Zero frames run the action within the call.
RoutineHandle AfterFrames(Screen& screen, int frames, std::function<void()> action);
// Once the work of the frame that is running now is done.
RoutineHandle AfterEndOfFrame(Screen& screen, std::function<void()> action);

// Opaque, with its saturation multiplied and kept within 0 to 1.
QColor Saturate(QColor color, float saturationMultiplier);
// `layers` names each layer at its number; a name that none has throws. Only the direct children follow.
void SetLayer(SceneObject& object, std::span<const std::string> layers, std::string_view layerName,
              bool effectChildren);

template <class List>
const auto& KilnRandom(pelmix::Random& random, const List& list) {
    return pelmix::Extensions::Random(random, list);
}

// From a generator of the call's own.
template <class List>
const auto& Random(const List& list) {
    pelmix::Random random = pelmix::Random::FromEntropy();
    return pelmix::Extensions::Random(random, list);
}

template <class List>
const auto& CryptoRandom(const List& list) {
    return pelmix::Extensions::PickWith(list, [](int count) { return Utils::Random(0, count); });
}

// The index to exchange with the last of the first `count` elements, drawn evenly from the secure source.
int ShuffleDraw(int count);

template <class T>
void ShuffleElements(std::span<T> elements) {
    using std::swap;
    for (int n = static_cast<int>(elements.size()); n > 1; --n) swap(elements[ShuffleDraw(n)], elements[n - 1]);
}

// In place; returns the same list.
template <class T>
std::vector<T>& Shuffle(std::vector<T>& list) {
    ShuffleElements(std::span<T>(list));
    return list;
}

// A shuffled copy; the caller's array keeps its order.
template <class T, size_t Size>
std::array<T, Size> Shuffle(const std::array<T, Size>& array) {
    std::array<T, Size> copy = array;
    ShuffleElements(std::span<T>(copy));
    return copy;
}

}  // namespace Extensions
}  // namespace Utilities
}  // namespace pelmix
