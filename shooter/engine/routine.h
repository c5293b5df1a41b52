// Routines: work spread over frames, written as coroutines that wait on the world's clock.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace pelmix::shooter {

// What a routine waits for before it goes on.
struct Wait {
    enum class Kind { Frame, FixedStep, GameSeconds, RealSeconds, Condition };
    Kind What = Kind::Frame;
    double Seconds = 0;
    std::function<bool()> Until;
};

// co_await NextFrame() goes on after the next frame's updates.
inline Wait NextFrame() {
    return {};
}
// Goes on after the next physics step.
inline Wait NextFixedStep() {
    return {Wait::Kind::FixedStep};
}
// Game time, which the time scale stretches.
inline Wait WaitSeconds(double seconds) {
    return {Wait::Kind::GameSeconds, seconds};
}
inline Wait WaitRealSeconds(double seconds) {
    return {Wait::Kind::RealSeconds, seconds};
}
// Tried once a frame, after the updates.
inline Wait WaitUntil(std::function<bool()> condition) {
    return {Wait::Kind::Condition, 0, std::move(condition)};
}

// Returned by a coroutine and handed to Component::StartRoutine, which owns it from then on.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        Wait Waiting;
        bool Started = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(Wait wait) {
            Waiting = std::move(wait);
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

// Names a started routine, so that it can be stopped; the default names none.
struct RoutineId {
    uint64_t Serial = 0;
    explicit operator bool() const { return Serial != 0; }
    auto operator<=>(const RoutineId&) const = default;
};

}  // namespace pelmix::shooter
