// One spawned task with the tasks that it awaits. Only Scope and the waits of wait.h deal with it.
#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "platform/async/clock.h"
#include "platform/async/task.h"

namespace pelmix {

class Fiber : public std::enable_shared_from_this<Fiber> {
public:
    using EndHandler = std::function<void(Fiber&, std::exception_ptr failure)>;

    Fiber(Clock& clock, Executor& executor, Task<> task, EndHandler onEnd);
    ~Fiber();

    void Start();
    // Posts a wake-up if the fiber waits; a running one learns of it at its next wait.
    void Cancel();
    void ThrowIfCancelled() const;

    // Notes where to go on, and returns the number of this wait.
    uint64_t Suspend(std::coroutine_handle<> frame, std::optional<Duration> timeout);
    // From any thread: ends that wait, unless something else has.
    void Wake(uint64_t wait);
    bool TimedOut() const { return _timedOut; }

private:
    void Resume(uint64_t wait, bool timedOut);
    void Run(std::coroutine_handle<> frame);

    Clock& _clock;
    Executor& _executor;
    Task<> _task;
    EndHandler _onEnd;
    std::coroutine_handle<> _waiting;
    uint64_t _wait = 0;
    TimerId _timeout;
    bool _timedOut = false;
    // After cancelling, the executor may be gone: the lock keeps a late Wake() from reaching it.
    mutable std::recursive_mutex _cancelMutex;
    bool _cancelled = false;
};

}  // namespace pelmix
