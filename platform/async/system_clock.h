// The real clock, with one thread that sleeps until the next timer is due; a thread with `ThreadTimers` serves the
// timers that it arms for an executor that lets it run them.
#pragma once

#include <memory>

#include "platform/async/clock.h"

namespace pelmix {

class SystemClock final : public Clock {
public:
    SystemClock();
    ~SystemClock() override;

    Duration Now() const override;
    DateTime UtcNow() const override;
    TimerId PostAfter(Duration delay, Executor& executor, Action action) override;
    void Cancel(TimerId timer) override;

    // Jumps ahead: lets a test with real threads and sockets hurry past a wait.
    void Skip(Duration duration);

private:
    struct State;
    struct Home;
    void ServeTimers();

    // Shared with the threads' tables, which may outlive the clock.
    std::shared_ptr<State> _state;
};

}  // namespace pelmix
