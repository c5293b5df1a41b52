#include "platform/ui/motion/extensions.h"

#include <QtMath>
#include <algorithm>

#include "platform/text/numbers.h"
#include "platform/ui/frame_ticker.h"
#include "platform/ui/screen.h"

namespace pelmix {
namespace {

Task<> RunWhen(std::function<bool()> condition, std::function<void()> action) {
    do {
        co_await Delay(FrameTicker::FrameTime);
    } while (!condition());
    action();
}

}  // namespace

void Extensions::After(Screen& screen, double seconds, std::function<void()> action) {
    screen.ShownScope().Spawn(Utils::After(seconds, std::move(action)));
}

void Extensions::When(Screen& screen, std::function<bool()> condition, std::function<void()> action) {
    screen.ShownScope().Spawn(RunWhen(std::move(condition), std::move(action)));
}

float Extensions::DampFactor(float smoothing, float frameSeconds) {
    return std::clamp(1 - std::pow(smoothing, frameSeconds), 0.0f, 1.0f);
}

float Extensions::CircleTowards(float current, float target, float amount) {
    constexpr float Turn = 360;
    current = std::fmod(current, Turn);
    float difference = std::fmod(target, Turn) - current;
    if (difference > Turn / 2) difference -= Turn;
    const float step = std::min(std::abs(difference), amount);
    return std::fmod(current + (difference < 0 ? -step : step), Turn);
}

void Extensions::RotateTowards(Transform& main, const Transform& target) {
    const QVector3D away = main.Position - target.Position;
    main.EulerAngles = {0, 0, qRadiansToDegrees(std::atan2(away.y(), away.x())) + 90};
}

QPoint Extensions::Round(QVector2D vector) {
    return {RoundToInt(vector.x()), RoundToInt(vector.y())};
}

std::array<int, 3> Extensions::Round(QVector3D vector) {
    return {RoundToInt(vector.x()), RoundToInt(vector.y()), RoundToInt(vector.z())};
}

Task<> Utils::DelayForSeconds(double seconds) {
    co_await Delay(FromSeconds(seconds));
}

Task<> Utils::After(double seconds, std::function<void()> action) {
    co_await DelayForSeconds(seconds);
    action();
}

float Utils::Random(pelmix::Random& random, float min, float max) {
    constexpr float StepsPerUnit = 10'000;
    if (min >= max) throw std::invalid_argument("min should be less than max.");
    const int steps = RoundToInt(std::trunc(max * StepsPerUnit) - std::trunc(min * StepsPerUnit));
    return min + static_cast<float>(random.Next(steps)) / StepsPerUnit;
}

}  // namespace pelmix
