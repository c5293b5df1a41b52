/*
 * Owns running tasks, cancels them when it goes, and tells when none is left. Each task's end
 * handler holds the state only weakly, so a task may unwind after its scope is gone.
 */
#include "platform/async/scope.h"

#include "platform/async/fiber.h"
#include "platform/log/log_helper.h"

namespace pelmix {
namespace {

Task<> RunAfter(Duration delay, Action action) {
    co_await Delay(delay);
    action();
}

}  // namespace

struct Scope::State {
    Clock& Time;
    Executor& Queue;
    FailureHandler OnFailure;
    std::vector<std::shared_ptr<Fiber>> Fibers;
    std::vector<Action> IdleActions;

    void Forget(const Fiber& fiber) {
        std::erase_if(Fibers, [&](const auto& held) { return held.get() == &fiber; });
    }

    void RunIdleActions() {
        if (!Fibers.empty()) return;
        // The list is moved out first, because an action may add another or destroy the scope.
        for (const Action& action : std::exchange(IdleActions, {})) action();
    }
};

Scope::Scope(Clock& clock, Executor& executor, FailureHandler onFailure)
    : _state(std::make_shared<State>(clock, executor, std::move(onFailure))) {}

Scope::~Scope() {
    // From here on the tasks no longer find the scope, wherever they unwind.
    const auto fibers = std::exchange(_state->Fibers, {});
    // An end handler may be holding the state just now, and would run these after the scope's end.
    _state->IdleActions.clear();
    _state.reset();
    for (const auto& fiber : fibers) fiber->Cancel();
}

void Scope::Spawn(Task<> task, Place place) {
    auto onEnd = [weak = std::weak_ptr(_state), place](Fiber& fiber, std::exception_ptr failure) {
        const auto state = weak.lock();
        // Forgotten before the failure is reported, so the handler no longer counts this task as
        // running.
        if (state) state->Forget(fiber);
        if (failure && state && state->OnFailure) {
            state->OnFailure(failure);
        } else if (failure) {
            LogHelper::LogException("[Scope] Task failed", failure, {}, place);
        }
        if (state) state->RunIdleActions();
    };
    const auto fiber = std::make_shared<Fiber>(_state->Time, _state->Queue, std::move(task), std::move(onEnd));
    // Listed before it starts: a task may end inside Start(), and Forget() must find it.
    _state->Fibers.push_back(fiber);
    fiber->Start();
}

void Scope::After(Duration delay, Action action, Place place) {
    Spawn(RunAfter(delay, std::move(action)), place);
}

void Scope::Cancel() {
    for (const auto& fiber : std::vector(_state->Fibers)) fiber->Cancel();
}

bool Scope::IsIdle() const {
    return _state->Fibers.empty();
}

void Scope::WhenIdle(Action action) {
    _state->IdleActions.push_back(std::move(action));
    // Runs the action at once if nothing is left to wait for; the copy keeps the state alive
    // should it destroy the scope.
    std::shared_ptr(_state)->RunIdleActions();
}

}  // namespace pelmix
