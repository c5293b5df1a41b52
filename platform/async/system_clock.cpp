#include "platform/async/system_clock.h"

#include <atomic>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/async/thread_timers.h"
#include "platform/async/timer_table.h"

namespace pelmix {
namespace {

// A timer's serial carries the number of the thread's table that holds it, 0 for the clock's own.
constexpr int HomeShift = 48;
constexpr uint64_t NoDue = std::numeric_limits<int64_t>::max();

}  // namespace

struct SystemClock::Home final : ThreadTimers::Part {
    Home(std::shared_ptr<State> state, uint64_t number, ThreadTimers& thread)
        : Clock(std::move(state)), Number(number), Thread(&thread), Wake(thread.Waker()) {}

    ThreadTimers::TimePoint NextDue() const override {
        return ThreadTimers::TimePoint(ThreadTimers::TimePoint::duration(Due.load(std::memory_order_acquire)));
    }
    void ServeDue() override;
    void Close() override;
    // Under the clock's lock, after a change of the table or of the clock's time.
    void Publish();

    const std::shared_ptr<State> Clock;
    const uint64_t Number;
    const ThreadTimers* const Thread;
    const std::function<void()> Wake;
    // Under the clock's lock.
    TimerTable Timers;
    std::atomic<int64_t> Due{NoDue};
};

struct SystemClock::State {
    const std::chrono::steady_clock::time_point Start = std::chrono::steady_clock::now();
    std::atomic<Duration> Skipped{};
    // Recursive, since a closed executor drops a posted action, and what that owns may cancel a timer.
    std::recursive_mutex Mutex;
    std::condition_variable_any Changed;
    TimerTable Timers;
    bool Stopping = false;
    std::thread Thread;

    // Everything below is under the lock too.
    uint64_t LastSerial = 0;
    // The threads' tables by number less one; a closed one is null.
    std::vector<Home*> Homes;
    // Where the timers of each executor that lets its callers run wait, and how many they are.
    struct Placement {
        uint64_t Home = 0;
        std::size_t Count = 0;
    };
    std::unordered_map<const Executor*, Placement> Placed;

    Duration Now() const { return std::chrono::steady_clock::now() - Start + Skipped.load(); }
    Home* HomeNumbered(uint64_t number) const { return number == 0 ? nullptr : Homes[number - 1]; }
    // The calling thread's table, made at its first timer; 0 on a thread that serves none.
    uint64_t HereHome(const std::shared_ptr<State>& self) {
        ThreadTimers* here = ThreadTimers::Current();
        if (!here) return 0;
        auto& part = static_cast<Home&>(here->PartOf(this, [&] {
            auto home = std::make_shared<SystemClock::Home>(self, Homes.size() + 1, *here);
            Homes.push_back(home.get());
            return home;
        }));
        return part.Number;
    }
    void Unplace(const Executor* executor) {
        const auto placed = Placed.find(executor);
        if (placed != Placed.end() && --placed->second.Count == 0) Placed.erase(placed);
    }
};

void SystemClock::Home::Publish() {
    const auto due = Timers.NextDue();
    Due.store(due ? (Clock->Start + (*due - Clock->Skipped.load())).time_since_epoch().count() : NoDue,
              std::memory_order_release);
}

void SystemClock::Home::ServeDue() {
    if (NextDue() > std::chrono::steady_clock::now()) return;
    std::unique_lock lock(Clock->Mutex);
    while (Clock->HomeNumbered(Number) == this) {
        const auto due = Timers.NextDue();
        if (!due || *due > Clock->Now()) break;
        auto [target, work] = Timers.TakeNext();
        Clock->Unplace(target);
        // Claimed under the lock, as the clock's own thread posts, so that a timer cancelled meanwhile is not run.
        if (Action claimed = target->PostOrClaim(std::move(work))) {
            lock.unlock();
            claimed();
            claimed = nullptr;
            lock.lock();
        }
    }
    Publish();
}

void SystemClock::Home::Close() {
    const std::lock_guard lock(Clock->Mutex);
    if (Clock->HomeNumbered(Number) != this) return;
    Clock->Homes[Number - 1] = nullptr;
    // They keep their ids, which the clock's own table looks for when the thread's has gone.
    Timers.MoveAllTo(Clock->Timers, [&](const Executor& target) {
        if (const auto placed = Clock->Placed.find(&target); placed != Clock->Placed.end()) placed->second.Home = 0;
    });
    Due = NoDue;
    Clock->Changed.notify_one();
}

SystemClock::SystemClock() : _state(std::make_shared<State>()) {
    _state->Thread = std::thread([this] { ServeTimers(); });
}

SystemClock::~SystemClock() {
    std::vector<TimerTable> dropped;
    {
        const std::lock_guard lock(_state->Mutex);
        _state->Stopping = true;
    }
    _state->Changed.notify_one();
    _state->Thread.join();
    const std::lock_guard lock(_state->Mutex);
    dropped.push_back(std::exchange(_state->Timers, {}));
    for (Home*& home : _state->Homes) {
        if (home) dropped.push_back(std::exchange(home->Timers, {}));
        if (home) home->Due = NoDue;
        home = nullptr;
    }
    _state->Placed.clear();
}

Duration SystemClock::Now() const {
    return _state->Now();
}

DateTime SystemClock::UtcNow() const {
    return DateTime::FromUnixMilliseconds(0) + std::chrono::system_clock::now().time_since_epoch() +
           _state->Skipped.load();
}

TimerId SystemClock::PostAfter(Duration delay, Executor& executor, Action action) {
    constexpr Duration Longest = std::chrono::years(100);
    State& state = *_state;
    const std::lock_guard lock(state.Mutex);
    uint64_t number = 0;
    if (executor.LetsCallersRun() && !state.Stopping) {
        State::Placement& placed = state.Placed[&executor];
        if (placed.Count++ == 0) placed.Home = state.HereHome(_state);
        number = placed.Home;
    }
    const TimerId timer{state.Now() + std::clamp(delay, Duration::zero(), Longest),
                        (number << HomeShift) | ++state.LastSerial};
    if (Home* home = state.HomeNumbered(number)) {
        home->Timers.Add(timer, executor, std::move(action));
        if (home->Timers.NextDue() == timer.Due) {
            home->Publish();
            if (home->Thread != ThreadTimers::Current()) home->Wake();
        }
    } else {
        state.Timers.Add(timer, executor, std::move(action));
        if (state.Timers.NextDue() == timer.Due) state.Changed.notify_one();
    }
    return timer;
}

void SystemClock::Cancel(TimerId timer) {
    if (timer == TimerId()) return;
    Action dropped;
    State& state = *_state;
    const std::lock_guard lock(state.Mutex);
    Executor* target = nullptr;
    if (Home* home = state.HomeNumbered(timer.Serial >> HomeShift)) {
        dropped = home->Timers.Remove(timer, &target);
        if (dropped) home->Publish();
    }
    // A thread's table that has closed handed its timers to the clock's own.
    if (!dropped) dropped = state.Timers.Remove(timer, &target);
    if (dropped) state.Unplace(target);
}

void SystemClock::Skip(Duration duration) {
    const std::lock_guard lock(_state->Mutex);
    _state->Skipped = _state->Skipped.load() + duration;
    _state->Changed.notify_one();
    for (Home* home : _state->Homes) {
        if (!home) continue;
        home->Publish();
        home->Wake();
    }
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
            _state->Unplace(_state->Timers.PostNext());
        }
    }
}

}  // namespace pelmix
