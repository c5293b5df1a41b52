// The owner of running tasks: cancelling or destroying it cancels them all.
#pragma once

#include <functional>
#include <memory>
#include <source_location>

#include "platform/async/clock.h"
#include "platform/async/task.h"
#include "platform/async/wait.h"

namespace pelmix {

// Use it from its executor, which must be serial and outlive it. A task may cancel or destroy its own scope: it runs on
// to its next wait, which throws Cancelled.
class Scope {
public:
    using FailureHandler = std::function<void(std::exception_ptr)>;
    using Place = std::source_location;

    // Without a handler, a task's failure is logged with the place that spawned it.
    Scope(Clock& clock, Executor& executor, FailureHandler onFailure = {});
    ~Scope();
    Scope(const Scope&) = delete;

    // Runs the task at once, up to its first wait.
    void Spawn(Task<> task, Place place = Place::current());
    // Runs the action later, unless the scope is cancelled first.
    void After(Duration delay, Action action, Place place = Place::current());

    // Cancels the tasks that exist now; the scope takes new ones afterwards.
    void Cancel();

    // No task is left, not even a cancelled one that has yet to unwind.
    bool IsIdle() const;
    // Runs the action as soon as that is so, which may be at once.
    void WhenIdle(Action action);

private:
    struct State;
    std::shared_ptr<State> _state;
};

}  // namespace pelmix
