// A thinking pool that keeps what is posted until the test lets it run, to see what the room does meanwhile.
#pragma once

#include <deque>

#include "platform/async/executor.h"

namespace pelmix {

struct HeldPool final : Executor {
    void Post(Action action) override { Held.push_back(std::move(action)); }
    // The first of what waits.
    void RunFirst();
    // All of it in the order posted, and what that posts in turn, until nothing waits.
    void RunAll();

    std::deque<Action> Held;
};

}  // namespace pelmix
