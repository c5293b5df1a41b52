#include "platform/async/thread_timers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/async/system_clock.h"

namespace pelmix {
namespace {

using namespace std::chrono_literals;

// Lets its callers run what falls due, and keeps what is posted to it instead.
class Claimable final : public Executor {
public:
    void Post(Action action) override {
        const std::lock_guard lock(_mutex);
        _posted.push_back(std::move(action));
    }
    bool LetsCallersRun() const override { return true; }
    Action PostOrClaim(Action action) override { return action; }

    // Runs what was posted, and says how much.
    std::size_t RunPosted() {
        std::vector<Action> posted;
        {
            const std::lock_guard lock(_mutex);
            posted.swap(_posted);
        }
        for (const Action& action : posted) action();
        return posted.size();
    }

private:
    std::mutex _mutex;
    std::vector<Action> _posted;
};

// Runs what is posted to the executor, a little at a time, until it has run as many, or for two seconds.
std::size_t AwaitPosted(Claimable& executor, std::size_t count = 1) {
    std::size_t ran = 0;
    for (int i = 0; i < 2000 && ran < count; ++i) {
        ran += executor.RunPosted();
        if (ran < count) std::this_thread::sleep_for(1ms);
    }
    return ran;
}

TEST(ThreadTimers, ATimerArmedOnTheThreadFallsDueThereAndIsRunByIt) {
    SystemClock clock;
    Claimable room;
    std::atomic<int> wakes = 0;
    ThreadTimers here([&] { ++wakes; });
    std::vector<std::string> ran;
    clock.PostAfter(1h, room, [&] { ran.push_back("later"); });
    clock.PostAfter(30min, room, [&] { ran.push_back("sooner"); });
    const TimerId cancelled = clock.PostAfter(40min, room, [&] { ran.push_back("cancelled"); });
    EXPECT_LT(here.NextDue() - std::chrono::steady_clock::now(), 31min);

    // Cancelled from another thread, as an owner may as the program ends.
    std::thread([&] { clock.Cancel(cancelled); }).join();
    here.ServeDue();
    EXPECT_TRUE(ran.empty());

    // The clock's jump wakes the thread, whose timers are now due.
    clock.Skip(2h);
    EXPECT_EQ(wakes, 1);
    EXPECT_LE(here.NextDue(), std::chrono::steady_clock::now());
    here.ServeDue();
    EXPECT_EQ(ran, (std::vector<std::string>{"sooner", "later"}));
    EXPECT_EQ(here.NextDue(), ThreadTimers::TimePoint::max());
    EXPECT_EQ(room.RunPosted(), 0u);
}

TEST(ThreadTimers, AnExecutorsTimersWaitInOnePlaceSoThatTheyFallDueInOrder) {
    SystemClock clock;
    Claimable room, other;
    ThreadTimers here([] {});
    std::vector<std::string> ran;  // Touched by one thread at a time.
    std::mutex mutex;
    auto note = [&](std::string what) {
        return [&, what] {
            const std::lock_guard lock(mutex);
            ran.push_back(what);
        };
    };
    // Armed by another thread, so it waits with the clock's thread; the next one for the same room joins it.
    std::thread([&] { clock.PostAfter(50ms, room, note("first")); }).join();
    clock.PostAfter(60ms, room, note("second"));
    clock.PostAfter(1h, other, note("other"));
    EXPECT_GT(here.NextDue(), std::chrono::steady_clock::now() + 59min);
    EXPECT_EQ(AwaitPosted(room, 2), 2u);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));

    // Once none waits for it, the room's next timer stays on the thread that arms it.
    clock.PostAfter(0s, room, note("here"));
    here.ServeDue();
    EXPECT_EQ(ran.back(), "here");
}

TEST(ThreadTimers, AThreadThatStopsServingHandsItsTimersBackWithTheirIds) {
    SystemClock clock;
    Claimable room;
    std::atomic<bool> ran = false;
    TimerId cancelled;
    {
        ThreadTimers here([] {});
        clock.PostAfter(10ms, room, [&] { ran = true; });
        cancelled = clock.PostAfter(20ms, room, [] { FAIL() << "cancelled"; });
    }
    clock.Cancel(cancelled);
    EXPECT_EQ(AwaitPosted(room), 1u);
    EXPECT_TRUE(ran);
    // The room no longer has timers anywhere: a new one waits with the clock's thread.
    clock.PostAfter(0s, room, [] {});
    EXPECT_EQ(AwaitPosted(room), 1u);
}

}  // namespace
}  // namespace pelmix
