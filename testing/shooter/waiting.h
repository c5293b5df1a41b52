// How the shooter's tests wait for something to happen: on a virtual loop's clock, which the test's steps move on
// (a frame of every world, or a rest while a request is out), or on the wall clock, beside a real server.
#pragma once

#include <chrono>
#include <functional>

#include "platform/async/thread_pool.h"
#include "platform/async/virtual_loop.h"

namespace pelmix {

// Runs `step` until the condition holds, asking it before each step; false once the loop's clock has moved `limit`
// on without it. A step that never moves the clock waits as long as it runs.
bool UntilOnLoop(VirtualLoop& loop, const std::function<bool()>& condition, Duration limit,
                 const std::function<void()>& step);
bool UntilOnLoop(VirtualLoop& loop, const std::function<bool()>& condition, double seconds,
                 const std::function<void()>& step);

// On a virtual loop beside threads that serve requests: what is due runs before each look at the condition, and the
// clock moves on 10 ms at a time while no request is out, or waits a real millisecond for the one that is.
bool UntilServed(VirtualLoop& loop, ThreadPool& requests, const std::function<bool()>& condition, Duration limit);

// Runs `step` and rests `rest` until the condition holds, asking it before each step; false once `limit` of real
// time has passed without it.
bool UntilInRealTime(const std::function<bool()>& condition, Duration limit, const std::function<void()>& step,
                     Duration rest = std::chrono::milliseconds(1));
bool UntilInRealTime(const std::function<bool()>& condition, double seconds, const std::function<void()>& step,
                     Duration rest = std::chrono::milliseconds(1));

}  // namespace pelmix
