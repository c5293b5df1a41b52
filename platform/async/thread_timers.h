// Timers that a thread with a wait loop of its own serves between its waits.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace pelmix {

// While one lives on a thread, a clock that supports it keeps there the timers that the thread arms for an executor
// that lets its callers run its actions (`Executor::LetsCallersRun`), and the thread runs them when they fall due,
// instead of the clock's own thread waking to hand each to a pool. An executor's timers all wait in one place, so they
// still fall due in order; cancelling one works from any thread. Make it on the thread that serves it, and serve it
// from there only.
class ThreadTimers {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // What one clock keeps on this thread. Its calls may come from any thread, under the clock's own lock.
    class Part {
    public:
        virtual ~Part() = default;
        // When the soonest of its timers falls due; `TimePoint::max()` while none waits.
        virtual TimePoint NextDue() const = 0;
        // Hands on what has fallen due, and runs here what its executor leaves to this thread.
        virtual void ServeDue() = 0;
        // The thread stops serving: the clock takes back what still waits.
        virtual void Close() = 0;
    };

    // `wake` cuts the thread's wait short, from any thread, once a clock has something sooner for it.
    explicit ThreadTimers(std::function<void()> wake);
    ~ThreadTimers();
    ThreadTimers(const ThreadTimers&) = delete;
    ThreadTimers& operator=(const ThreadTimers&) = delete;

    // The calling thread's, if it has one.
    static ThreadTimers* Current();

    // For a clock, on this thread: its part here, made by `make` the first time.
    template <class Make>
    Part& PartOf(const void* clock, Make&& make) {
        for (const auto& [owner, part] : _parts) {
            if (owner == clock) return *part;
        }
        return *_parts.emplace_back(clock, make()).second;
    }
    const std::function<void()>& Waker() const { return _wake; }

    TimePoint NextDue() const;
    void ServeDue();

private:
    const std::function<void()> _wake;
    std::vector<std::pair<const void*, std::shared_ptr<Part>>> _parts;
    ThreadTimers* _outer;
};

}  // namespace pelmix
