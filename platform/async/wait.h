// What a Task can wait for. Every wait resumes on the task's own executor and throws Cancelled once its scope is.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/async/clock.h"
#include "platform/async/task.h"

namespace pelmix {

// Ends one wait of one task; may be called from any thread, late, or more than once.
struct Waker {
    std::weak_ptr<Fiber> Sleeper;
    uint64_t Wait = 0;

    void operator()() const;
};

// The wait that all others are made of: hands a Waker to `arm`, and gives false if the timeout came first.
class [[nodiscard]] Suspension {
public:
    explicit Suspension(std::optional<Duration> timeout, std::function<void(Waker)> arm = {})
        : _timeout(timeout), _arm(std::move(arm)) {}

    bool await_ready() const { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> frame) {
        Begin(*frame.promise().Owner, frame);
    }
    bool await_resume() const;

private:
    void Begin(Fiber& fiber, std::coroutine_handle<> frame);

    std::optional<Duration> _timeout;
    std::function<void(Waker)> _arm;
    Fiber* _fiber = nullptr;
};

inline Suspension Delay(Duration duration) {
    return Suspension(duration);
}

// Lets the actions that already wait on the executor run first.
Suspension Yield();

// Throws Cancelled if the scope has been cancelled, without waiting: for use after a call that may have done that.
struct [[nodiscard]] CheckCancelled {
    bool await_ready() const { return false; }
    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> frame) const {
        Check(*frame.promise().Owner);
        return false;
    }
    void await_resume() const {}

private:
    static void Check(const Fiber& fiber);
};

// Wakes the tasks that wait on it at that moment. It belongs to one executor.
class Signal {
public:
    // True when notified, false at the timeout.
    Suspension Wait(std::optional<Duration> timeout = std::nullopt);
    void Notify();

private:
    std::vector<Waker> _waiters;
};

namespace detail {

class CompletionState {
public:
    // Runs `store` unless the completion is already set.
    void Set(const std::function<void()>& store);
    void OnSet(Waker waker);

    CompletionState();
    ~CompletionState();

private:
    struct Guarded;
    std::unique_ptr<Guarded> _guarded;
};

}  // namespace detail

// A value that arrives later, from any thread: turns a callback into a wait. Copies share the value; the first Set
// wins.
template <class T>
class Completion {
public:
    void Set(T value) const {
        _state->Set([&] { _state->Value.emplace(std::move(value)); });
    }

    // For one task; gives nothing at the timeout.
    Task<std::optional<T>> Wait(std::optional<Duration> timeout = std::nullopt) const {
        return WaitOn(_state, timeout);
    }

private:
    struct State : detail::CompletionState {
        std::optional<T> Value;
    };

    static Task<std::optional<T>> WaitOn(std::shared_ptr<State> state, std::optional<Duration> timeout) {
        if (!co_await Suspension(timeout, [&](Waker waker) { state->OnSet(waker); })) co_return std::nullopt;
        co_return std::move(state->Value);
    }

    std::shared_ptr<State> _state = std::make_shared<State>();
};

// Runs the work on another executor and gives its result or its failure. The work goes on if the task is cancelled, so
// it must own what it uses.
template <class Work, class Result = std::invoke_result_t<Work&>>
Task<Result> RunOn(Executor& executor, Work work) {
    struct Outcome {
        std::optional<std::conditional_t<std::is_void_v<Result>, bool, Result>> Value;
        std::exception_ptr Failure;
    };
    const Completion<Outcome> done;
    executor.Post([done, work = std::move(work)]() mutable {
        Outcome outcome;
        try {
            if constexpr (std::is_void_v<Result>) {
                work();
            } else {
                outcome.Value.emplace(work());
            }
        } catch (...) {
            outcome.Failure = std::current_exception();
        }
        done.Set(std::move(outcome));
    });
    auto outcome = co_await done.Wait();
    if (outcome->Failure) std::rethrow_exception(outcome->Failure);
    if constexpr (!std::is_void_v<Result>) co_return std::move(*outcome->Value);
}

}  // namespace pelmix
