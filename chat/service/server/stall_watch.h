// An executor that passes its actions on to another and reports each one that holds that executor up.
#pragma once

#include "platform/async/clock.h"
#include "platform/async/event.h"

namespace pelmix::chat {

class StallWatch final : public Executor {
public:
    static constexpr Duration StallWarnSeconds = 250ms;

    StallWatch(const Clock& clock, Executor& watched) : _clock(clock), _watched(watched) {}

    Event<Duration> Stalled;

    void Post(Action action) override {
        _watched.Post([this, action = std::move(action)] {
            const Duration start = _clock.Now();
            action();
            if (const Duration taken = _clock.Now() - start; taken > StallWarnSeconds) Stalled(taken);
        });
    }

private:
    const Clock& _clock;
    Executor& _watched;
};

}  // namespace pelmix::chat
