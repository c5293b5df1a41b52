/*
 * Suspends a task's fiber and wakes it through a Waker that carries the number of the wait. A
 * Suspension hands that waker to its source; signals and completions keep it until something
 * happens, then call it.
 */
#include "platform/async/wait.h"

#include "platform/async/fiber.h"

namespace pelmix {

void Waker::operator()() const {
    if (const auto fiber = Sleeper.lock()) fiber->Wake(Wait);
}

void Suspension::Begin(Fiber& fiber, std::coroutine_handle<> frame) {
    _fiber = &fiber;
    // Suspending comes first: it gives the wait its number, and a waker called from within _arm,
    // as in Yield(), needs a fiber already suspended.
    const uint64_t wait = fiber.Suspend(frame, _timeout);
    if (_arm) _arm({fiber.weak_from_this(), wait});
}

bool Suspension::await_resume() const {
    _fiber->ThrowIfCancelled();
    return !_fiber->TimedOut();
}

Suspension Yield() {
    return Suspension(std::nullopt, [](Waker waker) { waker(); });
}

void CheckCancelled::Check(const Fiber& fiber) {
    fiber.ThrowIfCancelled();
}

Suspension Signal::Wait(std::optional<Duration> timeout) {
    // Runs only when the result is awaited, so the signal must live until then, and an earlier
    // Notify() is not remembered.
    return Suspension(timeout, [this](Waker waker) {
        // A task waits for one thing at a time, so its earlier wakers are spent.
        std::erase_if(_waiters, [sleeper = waker.Sleeper.lock()](const Waker& earlier) {
            const auto fiber = earlier.Sleeper.lock();
            return !fiber || fiber == sleeper;
        });
        _waiters.push_back(std::move(waker));
    });
}

void Signal::Notify() {
    // Taking the list first leaves a task that waits again for the next Notify().
    for (const Waker& waker : std::exchange(_waiters, {})) waker();
}

namespace detail {

struct CompletionState::Guarded {
    std::mutex Mutex;
    bool IsSet = false;
    Waker Waiter;
};

CompletionState::CompletionState() : _guarded(std::make_unique<Guarded>()) {}
CompletionState::~CompletionState() = default;

void CompletionState::Set(const std::function<void()>& store) {
    std::unique_lock lock(_guarded->Mutex);
    if (std::exchange(_guarded->IsSet, true)) return;
    store();
    // Set() and OnSet() meet under the lock, so whichever comes second wakes the task. Before
    // OnSet() this waker is empty and does nothing.
    const Waker waiter = _guarded->Waiter;
    lock.unlock();
    waiter();
}

void CompletionState::OnSet(Waker waker) {
    std::unique_lock lock(_guarded->Mutex);
    _guarded->Waiter = waker;
    if (!_guarded->IsSet) return;
    lock.unlock();
    waker();
}

}  // namespace detail
}  // namespace pelmix
