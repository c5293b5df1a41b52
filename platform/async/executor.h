// Somewhere to run actions: a thread pool, a serial queue, the client's main thread.
#pragma once

#include "platform/async/action.h"

namespace pelmix {

class Executor {
public:
    virtual ~Executor() = default;

    // May be called from any thread, and never runs the action before it returns.
    virtual void Post(Action action) = 0;

    // Whether `PostOrClaim` may hand an action back, so that a clock may keep the executor's timers on a thread that
    // serves timers itself (`ThreadTimers`).
    virtual bool LetsCallersRun() const { return false; }
    // Takes the action as `Post` does, or, when nothing of the executor waits or runs and it lets the calling thread
    // have the action, hands it back, wrapped: from then on the executor counts as busy, and the caller runs what it
    // got at once, outside any lock, on the same thread. May be called under a clock's lock, as `Post` is.
    virtual Action PostOrClaim(Action action) {
        Post(std::move(action));
        return {};
    }
};

}  // namespace pelmix
