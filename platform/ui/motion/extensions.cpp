#include "platform/ui/motion/extensions.h"

#include <fmt/format.h>
#include <QtMath>
#include <algorithm>
#include <cstring>

#include "platform/crypto/crypto.h"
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

Task<> RunAfterFrames(int frames, std::function<void()> action) {
    for (int frame = 0; frame < frames; ++frame) co_await Delay(FrameTicker::FrameTime);
    action();
}

Task<> RunAfterEndOfFrame(std::function<void()> action) {
    co_await Yield();
    action();
}

// Marks the routine finished however its task ends: run through, failed or cancelled.
Task<> Tracked(Task<> body, std::shared_ptr<Routine> routine) {
    struct Mark {
        std::shared_ptr<Routine> Held;
        ~Mark() { Held->IsFinished = true; }
    } mark{std::move(routine)};
    co_await std::move(body);
}

RoutineHandle Start(Screen& screen, Task<> body) {
    auto routine = std::make_shared<Routine>();
    screen.ShownScope().Spawn(Tracked(std::move(body), routine));
    return routine;
}

RoutineHandle RunNow(const std::function<void()>& action) {
    action();
    return std::make_shared<const Routine>(Routine{.IsFinished = true});
}

}  // namespace

RoutineHandle Extensions::After(Screen& screen, double seconds, std::function<void()> action) {
    return Start(screen, Utils::After(seconds, std::move(action)));
}

RoutineHandle Extensions::AfterRealTime(Screen& screen, double seconds, std::function<void()> action) {
    return After(screen, seconds, std::move(action));
}

RoutineHandle Extensions::When(Screen& screen, std::function<bool()> condition, std::function<void()> action) {
    return Start(screen, RunWhen(std::move(condition), std::move(action)));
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

namespace Utilities {

int Utils::Random(int min, int max) {
    return min == max ? min : SecureRandomInt(min, max);
}

float Utils::Random(float min, float max) {
    if (min >= max) throw std::invalid_argument("min must be less than max.");
    const std::string bytes = SecureRandomBytes(sizeof(uint32_t));
    uint32_t draw = 0;
    for (size_t i = 0; i < bytes.size(); ++i) draw |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << (8 * i);
    // The top 24 bits, which a float holds exactly.
    return (max - min) * std::ldexp(static_cast<float>(draw >> 8), -24) + min;
}

RoutineHandle Extensions::After(Screen& screen, double time, std::function<void()> action) {
    if (time < 0) throw ArgumentOutOfRange("time", "Can not wait for less than 0 seconds.");
    return screen.IsActive() ? pelmix::Extensions::After(screen, time, std::move(action)) : nullptr;
}

RoutineHandle Extensions::When(Screen& screen, std::function<bool()> func, std::function<void()> action) {
    if (func()) return RunNow(action);
    return screen.IsActive() ? pelmix::Extensions::When(screen, std::move(func), std::move(action)) : nullptr;
}

RoutineHandle Extensions::Then(RoutineHandle routine, Screen& screen, std::function<void()> action) {
    if (!screen.IsActive()) return nullptr;
    return pelmix::Extensions::When(
        screen, [routine = std::move(routine)] { return !routine || routine->IsFinished; }, std::move(action));
}

RoutineHandle Extensions::AfterFrames(Screen& screen, int frames, std::function<void()> action) {
    if (frames < 0) throw ArgumentOutOfRange("frames", "Can not wait for less than 0 frames.");
    if (frames == 0) return RunNow(action);
    return screen.IsActive() ? Start(screen, RunAfterFrames(frames, std::move(action))) : nullptr;
}

RoutineHandle Extensions::AfterEndOfFrame(Screen& screen, std::function<void()> action) {
    return screen.IsActive() ? Start(screen, RunAfterEndOfFrame(std::move(action))) : nullptr;
}

QColor Extensions::Saturate(QColor color, float saturationMultiplier) {
    float hue = 0, saturation = 0, value = 0;
    color.getHsvF(&hue, &saturation, &value);
    // A grey has no hue of its own.
    const float saturated = std::clamp(saturation * saturationMultiplier, 0.0f, 1.0f);
    return QColor::fromHsvF(std::max(hue, 0.0f), saturated, value).toRgb();
}

void Extensions::SetLayer(SceneObject& object, std::span<const std::string> layers, std::string_view layerName,
                          bool effectChildren) {
    const auto found = std::ranges::find(layers, layerName);
    if (found == layers.end()) throw std::invalid_argument(fmt::format("Layer \"{}\" does not exist!", layerName));
    const int layer = static_cast<int>(found - layers.begin());
    object.Layer = layer;
    if (effectChildren)
        for (SceneObject* child : object.Children) child->Layer = layer;
}

int Extensions::ShuffleDraw(int count) {
    // One byte a draw while it can cover the count, redrawn above the last whole run of residues so that each is as
    // likely; a longer collection draws a wider number.
    constexpr int ByteDrawsUpTo = 255;
    if (count > ByteDrawsUpTo) return SecureRandomInt(0, count);
    const int accepted = count * (ByteDrawsUpTo / count);
    int draw = 0;
    do {
        draw = static_cast<uint8_t>(SecureRandomBytes(1)[0]);
    } while (draw >= accepted);
    return draw % count;
}

}  // namespace Utilities
}  // namespace pelmix
