/*
 * Runs one task on an executor from wait to wait. Suspend() notes the frame to go on with and
 * numbers the wait; Wake(), Cancel() and the timeout each lead to a Resume() with that number, and
 * the first to run wins. Run() then drives the frame until it waits again or the whole task is
 * done.
 */
#include "platform/async/fiber.h"

namespace pelmix {

Fiber::Fiber(Clock& clock, Executor& executor, Task<> task, EndHandler onEnd)
    : _clock(clock), _executor(executor), _task(std::move(task)), _onEnd(std::move(onEnd)) {}

Fiber::~Fiber() = default;

// The fiber must already be held by a shared_ptr, as the waits use weak_from_this() and
// shared_from_this().
void Fiber::Start() {
    _task._frame.promise().Owner = this;
    Run(_task._frame);
}

void Fiber::Cancel() {
    {
        const std::lock_guard lock(_cancelMutex);
        if (std::exchange(_cancelled, true) || !_waiting) return;
    }
    _clock.Cancel(std::exchange(_timeout, {}));
    // The action owns the fiber, so the frames are freed even if the executor drops it.
    _executor.Post([self = shared_from_this(), wait = _wait] { self->Resume(wait, false); });
}

void Fiber::ThrowIfCancelled() const {
    const std::lock_guard lock(_cancelMutex);
    if (_cancelled) throw Cancelled();
}

uint64_t Fiber::Suspend(std::coroutine_handle<> frame, std::optional<Duration> timeout) {
    ThrowIfCancelled();
    _waiting = frame;
    const uint64_t wait = ++_wait;
    if (timeout) {
        _timeout = _clock.PostAfter(*timeout, _executor, [weak = weak_from_this(), wait] {
            if (const auto self = weak.lock()) self->Resume(wait, true);
        });
    }
    return wait;
}

void Fiber::Wake(uint64_t wait) {
    const std::lock_guard lock(_cancelMutex);
    if (_cancelled) return;
    _executor.Post([self = shared_from_this(), wait] { self->Resume(wait, false); });
}

void Fiber::Resume(uint64_t wait, bool timedOut) {
    // A late call for wait 3 finds `_waiting` empty or `_wait` at 4, and does nothing.
    if (wait != _wait || !_waiting) return;
    if (const TimerId timeout = std::exchange(_timeout, {}); !timedOut && timeout != TimerId()) _clock.Cancel(timeout);
    _timedOut = timedOut;
    Run(std::exchange(_waiting, {}));
}

void Fiber::Run(std::coroutine_handle<> frame) {
    frame.resume();
    if (!_task._frame.done()) return;

    // Copied out before the next line drops the task and its promise.
    std::exception_ptr failure = _task._frame.promise().Failure;
    _task = Task<>({});
    try {
        if (failure) std::rethrow_exception(failure);
    } catch (const Cancelled&) {
        failure = nullptr;
    } catch (...) {
        // A real failure: the scope reports it.
    }
    _onEnd(*this, failure);
}

}  // namespace pelmix
