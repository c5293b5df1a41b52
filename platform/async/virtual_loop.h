// A clock that moves only when told to, and an executor that runs only then: hours of play take milliseconds.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/async/clock.h"

namespace pelmix {

// Any thread may post; one thread drives. The date starts at 2025-01-01T12:00:00Z.
class VirtualLoop final : public Clock, public Executor {
public:
    VirtualLoop();
    explicit VirtualLoop(DateTime start);
    ~VirtualLoop() override;

    Duration Now() const override;
    DateTime UtcNow() const override;
    TimerId PostAfter(Duration delay, Executor& executor, Action action) override;
    void Cancel(TimerId timer) override;
    void Post(Action action) override;

    // Runs what is posted or due now, and what that posts in turn.
    void RunUntilIdle();
    // Moves time on, stopping at each timer to run it.
    void Advance(Duration duration);
    // Moves time on until the condition holds; false when it did not within the limit.
    bool AdvanceUntil(const std::function<bool()>& condition, Duration limit);
    // Leaves time alone and runs what other threads post until the condition holds; the limit is real time.
    bool WaitUntil(const std::function<bool()>& condition, Duration limit = 30s);

    size_t WaitingTimers() const;
    // Of the waiting timers, soonest first.
    std::vector<TimerId> WaitingTimerIds() const;

private:
    struct State;
    bool RunOne();
    bool PostNextTimer(Duration until);

    std::unique_ptr<State> _state;
};

}  // namespace pelmix
