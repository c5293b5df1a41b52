// Somewhere to run actions: a thread pool, a serial queue, the client's main thread.
#pragma once

#include "platform/async/action.h"

namespace pelmix {

class Executor {
public:
    virtual ~Executor() = default;

    // May be called from any thread, and never runs the action before it returns.
    virtual void Post(Action action) = 0;
};

}  // namespace pelmix
