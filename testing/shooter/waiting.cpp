/*
 * Polls a condition between steps; one loop measures its limit on the virtual clock, another on
 * the steady clock, and the other functions adapt their arguments to these two.
 */
#include "testing/shooter/waiting.h"

#include <thread>

namespace pelmix {
namespace {

Duration SecondsOf(double seconds) {
    return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

bool UntilOnLoop(VirtualLoop& loop, const std::function<bool()>& condition, Duration limit,
                 const std::function<void()>& step) {
    // With a limit of 25 ms and steps of 10 ms, the condition is asked at 0, 10 and 20 ms, then
    // once more below at 30.
    for (const Duration end = loop.Now() + limit; loop.Now() < end; step()) {
        if (condition()) return true;
    }
    // The last step may have fulfilled it; with a zero limit this is the only look.
    return condition();
}

bool UntilOnLoop(VirtualLoop& loop, const std::function<bool()>& condition, double seconds,
                 const std::function<void()>& step) {
    return UntilOnLoop(loop, condition, SecondsOf(seconds), step);
}

bool UntilServed(VirtualLoop& loop, ThreadPool& requests, const std::function<bool()>& condition, Duration limit) {
    const auto served = [&] {
        loop.RunUntilIdle();
        return condition();
    };
    return UntilOnLoop(loop, served, limit, [&] {
        if (requests.IsIdle()) {
            loop.Advance(std::chrono::milliseconds(10));
        } else {
            // The virtual clock stands still here, so a slow request uses up none of the limit.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
}

bool UntilInRealTime(const std::function<bool()>& condition, Duration limit, const std::function<void()>& step,
                     Duration rest) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        // Checked only after the condition failed, so one that came true during the last rest
        // still counts.
        if (std::chrono::steady_clock::now() > end) return false;
        step();
        std::this_thread::sleep_for(rest);
    }
    return true;
}

bool UntilInRealTime(const std::function<bool()>& condition, double seconds, const std::function<void()>& step,
                     Duration rest) {
    return UntilInRealTime(condition, SecondsOf(seconds), step, rest);
}

}  // namespace pelmix
