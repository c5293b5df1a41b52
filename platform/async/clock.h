// The source of time. Everything that waits or stamps a date is handed one, so tests can hand it a virtual one.
#pragma once

#include "platform/async/date_time.h"
#include "platform/async/executor.h"

namespace pelmix {

// Names one waiting action; the default value names none.
struct TimerId {
    Duration Due{};
    uint64_t Serial = 0;

    auto operator<=>(const TimerId&) const = default;
};

// Every operation may be called from any thread.
class Clock {
public:
    virtual ~Clock() = default;

    // Monotonic time since the clock was made.
    virtual Duration Now() const = 0;
    virtual DateTime UtcNow() const = 0;

    // Posts the action to the executor after the delay. Timer and Scope do this with less care needed.
    virtual TimerId PostAfter(Duration delay, Executor& executor, Action action) = 0;
    // Once this returns, the clock leaves that executor alone. An action already posted still runs.
    virtual void Cancel(TimerId timer) = 0;
};

}  // namespace pelmix
