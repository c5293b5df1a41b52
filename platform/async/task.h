// Waiting code as a coroutine. A Task does nothing until it is awaited by another or spawned in a Scope.
//
// Take arguments by value, and never write a capturing lambda as a coroutine: both would end before the task does.
#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

namespace pelmix {

class Fiber;
template <class T = void>
class Task;

// Thrown at a wait once the task's scope has been cancelled. It is no std::exception, so that ordinary handlers let it
// pass; a catch (...) must throw it on. The task's owner may be gone by then: only let the locals unwind.
struct Cancelled {};

namespace detail {

struct PromiseBase {
    Fiber* Owner = nullptr;
    std::coroutine_handle<> Caller = std::noop_coroutine();
    std::exception_ptr Failure;

    struct ReturnToCaller : std::suspend_always {
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> task) const noexcept {
            return task.promise().Caller;
        }
    };

    std::suspend_always initial_suspend() const noexcept { return {}; }
    ReturnToCaller final_suspend() const noexcept { return {}; }
    void unhandled_exception() { Failure = std::current_exception(); }
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> Result;

    Task<T> get_return_object() { return Task<T>(std::coroutine_handle<Promise>::from_promise(*this)); }
    void return_value(T result) { Result.emplace(std::move(result)); }
    T Take() { return std::move(*Result); }
};

template <>
struct Promise<void> : PromiseBase {
    Task<> get_return_object();
    void return_void() const {}
    void Take() const {}
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;

    explicit Task(std::coroutine_handle<promise_type> frame) : _frame(frame) {}
    Task(Task&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
    Task& operator=(Task other) noexcept {
        std::swap(_frame, other._frame);
        return *this;
    }
    ~Task() {
        if (_frame) _frame.destroy();
    }

    bool await_ready() const { return false; }

    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> caller) {
        _frame.promise().Owner = caller.promise().Owner;
        _frame.promise().Caller = caller;
        return _frame;
    }

    T await_resume() {
        if (_frame.promise().Failure) std::rethrow_exception(_frame.promise().Failure);
        return _frame.promise().Take();
    }

private:
    friend class Fiber;
    std::coroutine_handle<promise_type> _frame;
};

inline Task<> detail::Promise<void>::get_return_object() {
    return Task<>(std::coroutine_handle<Promise>::from_promise(*this));
}

}  // namespace pelmix
