/*
 * Keeps a time that is moved by hand, a table of timers and a queue of posted actions. Driving it
 * drains the queue first, then posts the soonest due timer to its executor, which may be this
 * loop. Time jumps from one timer to the next. The timers and the queue have a lock each.
 */
#include "platform/async/virtual_loop.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/async/timer_table.h"

namespace pelmix {

struct VirtualLoop::State {
    DateTime Start;
    std::atomic<Duration> Now{};
    // Recursive, since PostNextTimer() holds it while it calls an executor, whose Post() may come
    // back to this clock.
    std::recursive_mutex TimerMutex;
    TimerTable Timers;
    std::mutex PostedMutex;
    std::condition_variable Arrived;
    std::deque<Action> Posted;
};

VirtualLoop::VirtualLoop() : VirtualLoop(DateTime::FromUtc({.Year = 2025, .Hour = 12})) {}

VirtualLoop::VirtualLoop(DateTime start) : _state(std::make_unique<State>()) {
    _state->Start = start;
}

VirtualLoop::~VirtualLoop() {
    // What a dropped action owns may still post or cancel as it ends.
    while (!_state->Posted.empty() || _state->Timers.Size() > 0) {
        // Moved out first, so that a destructor which posts or cancels finds whole, empty
        // containers; the next pass drops what it added.
        const auto posted = std::exchange(_state->Posted, {});
        const auto timers = std::exchange(_state->Timers, {});
    }
}

Duration VirtualLoop::Now() const {
    return _state->Now;
}

DateTime VirtualLoop::UtcNow() const {
    return _state->Start + Now();
}

TimerId VirtualLoop::PostAfter(Duration delay, Executor& executor, Action action) {
    const std::lock_guard lock(_state->TimerMutex);
    return _state->Timers.Add(Now(), delay, executor, std::move(action));
}

void VirtualLoop::Cancel(TimerId timer) {
    // Declared before the lock, so that what the action owns is destroyed after the unlock.
    Action dropped;
    const std::lock_guard lock(_state->TimerMutex);
    dropped = _state->Timers.Remove(timer);
}

void VirtualLoop::Post(Action action) {
    const std::lock_guard lock(_state->PostedMutex);
    _state->Posted.push_back(std::move(action));
    _state->Arrived.notify_one();
}

bool VirtualLoop::RunOne() {
    std::unique_lock lock(_state->PostedMutex);
    if (_state->Posted.empty()) return false;
    const Action action = std::move(_state->Posted.front());
    _state->Posted.pop_front();
    // The action may call Post(), which takes this same lock.
    lock.unlock();
    RunLogged(action, "[VirtualLoop] Action failed");
    return true;
}

bool VirtualLoop::PostNextTimer(Duration until) {
    const std::lock_guard lock(_state->TimerMutex);
    const auto due = _state->Timers.NextDue();
    if (!due || *due > until) return false;
    _state->Now = std::max(Now(), *due);
    _state->Timers.PostNext();
    return true;
}

void VirtualLoop::RunUntilIdle() {
    while (RunOne() || PostNextTimer(Now())) continue;
}

void VirtualLoop::Advance(Duration duration) {
    AdvanceUntil([] { return false; }, duration);
}

bool VirtualLoop::AdvanceUntil(const std::function<bool()>& condition, Duration limit) {
    const Duration until = Now() + limit;
    // From 5 s, with a limit of 10 s and timers due at 8 s and 20 s, time jumps to 8 s, that timer
    // runs and the condition is tested; if it fails, time ends at 15 s. Once the condition holds,
    // time goes no further.
    do {
        RunUntilIdle();
        if (condition()) return true;
    } while (PostNextTimer(until));
    _state->Now = until;
    return condition();
}

bool VirtualLoop::WaitUntil(const std::function<bool()>& condition, Duration limit) {
    // The condition may also turn true without anything being posted.
    constexpr Duration LookAgain = 2ms;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (RunUntilIdle(); !condition(); RunUntilIdle()) {
        // Tested after the condition, so even a zero limit runs what is already posted.
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::unique_lock lock(_state->PostedMutex);
        _state->Arrived.wait_for(lock, LookAgain, [this] { return !_state->Posted.empty(); });
    }
    return true;
}

size_t VirtualLoop::WaitingTimers() const {
    const std::lock_guard lock(_state->TimerMutex);
    return _state->Timers.Size();
}

std::vector<TimerId> VirtualLoop::WaitingTimerIds() const {
    const std::lock_guard lock(_state->TimerMutex);
    return _state->Timers.Ids();
}

}  // namespace pelmix
