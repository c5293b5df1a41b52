// A robot that thinks long does so away from its room's queue, over a copy of the state, within a time budget.
#pragma once

#include <type_traits>
#include <utility>

#include "platform/async/task.h"
#include "platform/async/wait.h"
#include "server/rooms/game_host.h"

namespace pelmix {

// The time that a robot may think, on the room's own clock.
class ThinkingBudget {
public:
    ThinkingBudget(const Clock& clock, Duration budget) : _clock(&clock), _end(clock.Now() + budget) {}

    bool IsSpent() const { return _clock->Now() >= _end; }
    Duration Left() const { return std::max(Duration{}, _end - _clock->Now()); }

private:
    const Clock* _clock;
    Duration _end;
};

// Runs `think(state, budget)` on the host's thinking pool and resumes on the room with what it returns; its failure is
// thrown here. `state` is the robot's own copy, which nobody else touches. The room may have moved on meanwhile: the
// caller compares the turn that it noted before with the one now, and drops the result if they differ.
//
//     const int turn = _turnNumber;
//     const Move move = co_await ThinkOffQueue(Host(), RobotView(state), 2s, ChooseMove);
//     if (turn != _turnNumber) co_return;
template <class State, class Think>
auto ThinkOffQueue(GameHost& host, State state, Duration budget, Think think)
    -> Task<std::invoke_result_t<Think&, const State&, const ThinkingBudget&>> {
    const ThinkingBudget limit(host.GetClock(), budget);
    co_return co_await RunOn(host.ThinkingPool(),
                             [state = std::move(state), limit, think = std::move(think)]() mutable {
                                 return think(std::as_const(state), limit);
                             });
}

}  // namespace pelmix
