#include "platform/async/system_clock.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/async/timer_table.h"

namespace pelmix {

struct SystemClock::State {
    const std::chrono::steady_clock::time_point Start = std::chrono::steady_clock::now();
    std::atomic<Duration> Skipped{};
    // Recursive, since a closed executor drops a posted action, and what that owns may cancel a timer.
    std::recursive_mutex Mutex;
    std::condition_variable_any Changed;
    TimerTable Timers;
    bool Stopping = false;
    std::thread Thread;
};

SystemClock::SystemClock() : _state(std::make_unique<State>()) {
    _state->Thread = std::thread([this] { ServeTimers(); });
}

SystemClock::~SystemClock() {
    {
        const std::lock_guard lock(_state->Mutex);
        _state->Stopping = true;
    }
    _state->Changed.notify_one();
    _state->Thread.join();
    const TimerTable dropped = std::exchange(_state->Timers, {});
}

Duration SystemClock::Now() const {
    return std::chrono::steady_clock::now() - _state->Start + _state->Skipped.load();
}

DateTime SystemClock::UtcNow() const {
    return DateTime::FromUnixMilliseconds(0) + std::chrono::system_clock::now().time_since_epoch() +
           _state->Skipped.load();
}

TimerId SystemClock::PostAfter(Duration delay, Executor& executor, Action action) {
    const std::lock_guard lock(_state->Mutex);
    const TimerId timer = _state->Timers.Add(Now(), delay, executor, std::move(action));
    if (_state->Timers.NextDue() == timer.Due) _state->Changed.notify_one();
    return timer;
}

void SystemClock::Cancel(TimerId timer) {
    if (timer == TimerId()) return;
    Action dropped;
    const std::lock_guard lock(_state->Mutex);
    dropped = _state->Timers.Remove(timer);
}

void SystemClock::Skip(Duration duration) {
    const std::lock_guard lock(_state->Mutex);
    _state->Skipped = _state->Skipped.load() + duration;
    _state->Changed.notify_one();
}

void SystemClock::ServeTimers() {
    std::unique_lock lock(_state->Mutex);
    while (!_state->Stopping) {
        const auto due = _state->Timers.NextDue();
        if (!due) {
            _state->Changed.wait(lock);
        } else if (const Duration left = *due - Now(); left > 0s) {
            // In whole milliseconds, so that thousands of timers a second share their wake-ups.
            _state->Changed.wait_for(lock, std::chrono::ceil<std::chrono::milliseconds>(left));
        } else {
            _state->Timers.PostNext();
        }
    }
}

}  // namespace pelmix
