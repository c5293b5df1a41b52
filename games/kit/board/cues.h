// A table's timeline: actions that run so long after they were asked for, on the injected clock, with one timer for
// all of them. A new record that makes the old plan pointless stops it whole.
#pragma once

#include <functional>
#include <map>

#include "platform/async/timer.h"

namespace pelmix::board {

class Cues {
public:
    Cues(Clock& clock, Executor& executor) : _clock(clock), _timer(clock, executor) {}

    // Actions due at the same moment run in the order in which they were asked for.
    void After(Duration delay, std::function<void()> action);
    void Stop();
    bool Pending() const { return !_due.empty(); }

private:
    void Arm();
    void RunDue();

    Clock& _clock;
    Timer _timer;
    std::multimap<Duration, std::function<void()>> _due;
};

}  // namespace pelmix::board
