// Runs actions one at a time, in order, on the threads of another executor. An idle queue costs nothing.
#pragma once

#include <memory>

#include "platform/async/executor.h"

namespace pelmix {

class SerialQueue final : public Executor {
public:
    explicit SerialQueue(Executor& threads);
    ~SerialQueue() override;
    SerialQueue(const SerialQueue&) = delete;

    void Post(Action action) override;
    // Runs the action on the calling thread, and returns once it has run, when nothing of this queue waits or runs;
    // otherwise queues it. Handing an action to another thread costs more than most actions, so a caller that may
    // spend its own thread on it, and holds no lock that an action takes, saves that.
    void RunHereOrPost(Action action);
    // For an owner that lets its callers run its actions; the queue itself does not, since what it runs may be slow.
    Action PostOrClaim(Action action) override;

    // Drops the waiting actions and all later ones, and waits for a running one, unless called from inside it.
    void Close();

    // Whether the caller is inside one of this queue's actions.
    bool IsCurrent() const;
    size_t Waiting() const;

private:
    struct State;
    static void Drain(const std::shared_ptr<State>& state);

    std::shared_ptr<State> _state;
};

}  // namespace pelmix
