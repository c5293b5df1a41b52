/*
 * Tests scopes, signals and timers in virtual time, then SerialQueue on real threads. The
 * fixture's coroutines add a word to Trace at each step, so that one comparison checks both what
 * ran and in what order.
 */
#include "platform/async/scope.h"

#include <gtest/gtest.h>

#include <latch>

#include "platform/async/serial_queue.h"
#include "platform/async/system_clock.h"
#include "platform/async/thread_pool.h"
#include "platform/async/timer.h"
#include "platform/async/virtual_loop.h"
#include "platform/log/log_capture.h"

namespace pelmix {
namespace {

struct ScopeTest : testing::Test {
    // Lives in a coroutine's frame, so its word shows that the frame's locals were destroyed,
    // whether the task ended, failed or was cancelled.
    struct Mark {
        ~Mark() { Trace += "unwound "; }
        std::string& Trace;
    };

    Task<int> Twice(int number) {
        co_await Delay(1s);
        co_return number * 2;
    }

    Task<> Phase(Action midway) {
        const Mark mark{Trace};
        Trace += std::to_string(co_await Twice(1)) + ' ';
        midway();
        Trace += "on ";
        co_await Delay(1s);
        Trace += "end ";
    }

    Task<> Listen(Signal* signal) { Trace += co_await signal->Wait(5s) ? "notified " : "timeout "; }

    VirtualLoop Loop;
    std::string Trace;
    // Declared last, so destroyed first, while the loop and the trace that its tasks use still
    // exist.
    std::optional<Scope> Tasks{std::in_place, Loop, Loop};
};

TEST_F(ScopeTest, CancellingUnwindsLaterAndLeavesTheScopeUsable) {
    Tasks->Spawn(Phase([] {}));
    Tasks->Cancel();
    Tasks->WhenIdle([&] { Trace += "idle "; });
    EXPECT_EQ(Trace, "");
    Loop.RunUntilIdle();
    EXPECT_EQ(Loop.WaitingTimers(), 0u);
    Tasks->Spawn(Phase([] {}));
    Loop.Advance(2s);
    EXPECT_EQ(Trace, "unwound idle 2 on end unwound ");
}

TEST_F(ScopeTest, ATaskThatDestroysItsOwnScopeRunsToItsNextWait) {
    // The reset comes at 1s, from inside the task: "on" still follows, but the next Delay throws,
    // so "end" does not.
    Tasks->Spawn(Phase([&] { Tasks.reset(); }));
    Loop.Advance(5s);
    EXPECT_EQ(Trace, "2 on unwound ");
}

TEST_F(ScopeTest, FramesAreFreedEvenWhenTheExecutorHasClosed) {
    SerialQueue queue(Loop);
    Tasks.emplace(Loop, queue);
    Tasks->Spawn(Phase([] {}));
    queue.Close();
    // The closed queue drops whatever is posted to it, so the frame has to be freed without an
    // action of the queue, and before the queue itself goes.
    Tasks.reset();
    EXPECT_EQ(Trace, "unwound ");
}

TEST_F(ScopeTest, AFailureIsLoggedWithThePlaceThatSpawnedIt) {
    const LogCapture log;
    Tasks->Spawn(Phase([] { throw std::runtime_error("broken phase"); }));
    Loop.Advance(5s);
    EXPECT_TRUE(log.Contains("broken phase") && log.Contains("scope_test.cpp")) << log.All();
    EXPECT_TRUE(Tasks->IsIdle());
}

TEST_F(ScopeTest, ASignalOrItsTimeoutEndsAWaitOnce) {
    Signal signal;
    Tasks->Spawn(Listen(&signal));
    signal.Notify();
    Tasks->Spawn(Listen(&signal));
    Loop.Advance(5s);
    // Nobody waits any more, so this must add nothing.
    signal.Notify();
    Loop.RunUntilIdle();
    EXPECT_EQ(Trace, "notified timeout ");
}

TEST_F(ScopeTest, ATimerKeepsItsBeatAndCanEndItself) {
    std::optional<Timer> timer(std::in_place, Loop, Loop);
    timer->Repeat(1s, 3s, [&] {
        Trace += std::to_string(Loop.Now() / 1s) + ' ';
        // Beats fall at 1s, then 3s apart; without this reset, made from within the timer's own
        // action, 10 would follow.
        if (Loop.Now() == 7s) timer.reset();
    });
    Loop.Advance(20s);
    EXPECT_EQ(Trace, "1 4 7 ");
}

// The references stay valid because the test waits for the latch before its locals go. The counter
// is a plain int, so the sum of 40 times 50 relies on the queue keeping the additions apart.
Task<> Count(Executor& pool, int& counter, std::latch& done) {
    for (int i = 0; i < 50; ++i) {
        counter += co_await RunOn(pool, [] { return 1; });
        co_await Delay(10us);
    }
    done.count_down();
}

TEST(SerialQueue, KeepsTasksOnRealThreadsApart) {
    constexpr int TaskCount = 40;
    SystemClock clock;
    ThreadPool pool(4);
    SerialQueue queue(pool);
    Scope scope(clock, queue);
    int counter = 0;
    std::latch done(TaskCount);
    for (int i = 0; i < TaskCount; ++i) queue.Post([&] { scope.Spawn(Count(pool, counter, done)); });
    done.wait();
    // The latch opens while the last task is still running; Stop waits for the pool to finish, so
    // the scope is not destroyed under it.
    pool.Stop();
    EXPECT_EQ(counter, TaskCount * 50);
}

TEST(SerialQueue, RunsAnActionHereWhenIdleAndOtherwiseInItsTurn) {
    ThreadPool pool(2);
    SerialQueue queue(pool);
    std::string trace;  // Touched only by the queue's actions.
    std::thread::id ranOn;
    queue.RunHereOrPost([&] {
        ranOn = std::this_thread::get_id();
        trace += queue.IsCurrent() ? "here " : "elsewhere ";
        queue.Post([&] { trace += "posted "; });
    });
    EXPECT_TRUE(ranOn == std::this_thread::get_id());

    std::latch running(1), release(1);
    // Holds the queue busy until the next action has been handed over, which must then be queued
    // and run on a pool thread.
    queue.Post([&] {
        running.count_down();
        release.wait();
        trace += "busy ";
    });
    running.wait();
    queue.RunHereOrPost([&] {
        ranOn = std::this_thread::get_id();
        trace += "queued ";
    });
    release.count_down();
    // A drain posts its successor before it returns, so the pool does not look idle between two
    // turns, and the trace can be read here afterwards.
    pool.WaitUntilIdle();
    EXPECT_EQ(trace, "here posted busy queued ");
    EXPECT_TRUE(ranOn != std::this_thread::get_id());

    queue.RunHereOrPost([&] {
        // Called from the running action, Close returns at once and the action goes on to its end.
        queue.Close();
        trace += "closed ";
    });
    queue.RunHereOrPost([&] { trace += "too late "; });
    EXPECT_EQ(trace, "here posted busy queued closed ");
}

}  // namespace
}  // namespace pelmix
