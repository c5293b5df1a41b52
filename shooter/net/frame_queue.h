// The actions that other threads hand to a thread that runs frames: it runs them at its next frame.
#pragma once

#include <deque>
#include <mutex>

#include "platform/async/executor.h"

namespace pelmix::shooter {

class FrameQueue final : public Executor {
public:
    void Post(Action action) override {
        const std::lock_guard lock(_mutex);
        _waiting.push_back(std::move(action));
    }

    // Runs what waits now; what those actions post waits for the next call.
    void RunPending() {
        std::deque<Action> due;
        {
            const std::lock_guard lock(_mutex);
            due.swap(_waiting);
        }
        for (Action& action : due) action();
    }

private:
    std::mutex _mutex;
    std::deque<Action> _waiting;
};

}  // namespace pelmix::shooter
