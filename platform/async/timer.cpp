/*
 * Runs an action after a delay, or on a beat, by posting it through a clock to an executor. Each
 * start makes a new Run, which the clocked action holds only weakly, so a start that was stopped
 * or replaced does nothing when its action comes up.
 */
#include "platform/async/timer.h"

#include <algorithm>
#include <mutex>

namespace pelmix {

// One start of the timer. The lock lets an owner stop it from another thread as the program ends.
struct Timer::Run : std::enable_shared_from_this<Run> {
    Clock& Time;
    Executor& Queue;
    const Duration Period;
    const Action Work;
    std::mutex Mutex;
    TimerId Pending;
    bool Live = true;

    Run(Clock& clock, Executor& queue, Duration period, Action work)
        : Time(clock), Queue(queue), Period(period), Work(std::move(work)) {}

    void Arm(Duration delay) {
        Pending = Time.PostAfter(delay, Queue, [weak = weak_from_this()] {
            if (const auto run = weak.lock(); run && run->TakeBeat()) run->Work();
        });
    }

    // Arms the next beat before the action runs. With a period of 10 s, a beat due at 100 s but
    // served at 123 s arms 7 s ahead, for 130 s; a zero period ends the run.
    bool TakeBeat() {
        const std::lock_guard lock(Mutex);
        if (!Live) return false;
        Live = Period > 0s;
        if (Live) Arm(Period - (Time.Now() - Pending.Due) % Period);
        return true;
    }
};

void Timer::Start(Duration delay, Action action) {
    Repeat(delay, 0s, std::move(action));
}

void Timer::Repeat(Duration firstDelay, Duration period, Action action) {
    Stop();
    const auto run = _run = std::make_shared<Run>(_clock, _executor, period, std::move(action));
    // Held until Pending is set, as TakeBeat() may already be reading it on another thread.
    const std::lock_guard lock(run->Mutex);
    run->Arm(firstDelay);
}

void Timer::Stop() {
    const auto run = std::move(_run);
    if (!run) return;
    const std::lock_guard lock(run->Mutex);
    if (std::exchange(run->Live, false)) _clock.Cancel(run->Pending);
}

bool Timer::IsRunning() const {
    return _run && _run->Live;
}

Duration Timer::Remaining() const {
    return IsRunning() ? std::max(_run->Pending.Due - _clock.Now(), Duration::zero()) : 0s;
}

}  // namespace pelmix
