// An action that runs later, once or again and again, until the timer is stopped, started anew or destroyed.
#pragma once

#include <memory>

#include "platform/async/clock.h"

namespace pelmix {

// Use it from its executor, which must be serial. The action may stop, restart or destroy its own timer.
class Timer {
public:
    Timer(Clock& clock, Executor& executor) : _clock(clock), _executor(executor) {}
    ~Timer() { Stop(); }
    Timer(const Timer&) = delete;

    void Start(Duration delay, Action action);
    // Keeps the beat without drift; beats that were missed are left out.
    void Repeat(Duration firstDelay, Duration period, Action action);
    void Repeat(Duration period, Action action) { Repeat(period, period, std::move(action)); }
    void Stop();

    bool IsRunning() const;
    Duration Remaining() const;

private:
    struct Run;

    Clock& _clock;
    Executor& _executor;
    std::shared_ptr<Run> _run;
};

}  // namespace pelmix
