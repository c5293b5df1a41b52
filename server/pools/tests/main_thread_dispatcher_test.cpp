/*
 * Drives the dispatcher mostly from a single thread, which becomes the main one with its first
 * RunFrame(). Work queued before that frame waits for it, while later EnqueueAsync() work runs at
 * once, so the place of RunFrame() in a test matters.
 */
#include "server/pools/main_thread_dispatcher.h"

#include <gtest/gtest.h>

#include "platform/log/log_capture.h"

namespace pelmix {
namespace {

TEST(MainThreadDispatcher, RunsAHundredActionsAFrameInOrder) {
    KilnMainThreadDispatcher main;
    int ran = 0;
    for (int i = 0; i < 250; ++i) main.Enqueue([&ran, i] { EXPECT_EQ(ran++, i); });
    for (const int expected : {100, 200, 250}) {
        main.RunFrame();
        EXPECT_EQ(ran, expected);
    }
}

TEST(MainThreadDispatcher, AFailureReachesItsCallerAndStopsNothing) {
    const LogCapture log;
    KilnMainThreadDispatcher main;
    auto failing = main.EnqueueAsync([] { throw std::runtime_error("broken"); });
    auto answer = main.EnqueueAsync([] { return 42; });
    main.RunFrame();

    EXPECT_THROW(failing.get(), std::runtime_error);
    EXPECT_EQ(answer.get(), 42);
    // Once only: the future took the exception, so the frame finds nothing more to log.
    EXPECT_EQ(log.Count("broken"), 1);
    EXPECT_EQ(main.EnqueueAsync([] { return 7; }).get(), 7);  // This is the main thread now: no frame is needed.
}

TEST(MainThreadDispatcher, WorkThatIsCancelledDroppedOrGivenUpNeverRuns) {
    KilnMainThreadDispatcher main;
    auto dropped = main.EnqueueAsync([] { ADD_FAILURE(); });
    main.ClearQueue();
    std::stop_source source;
    auto cancelled = main.EnqueueWithCancellation([] { ADD_FAILURE(); }, source.get_token());
    source.request_stop();

    EXPECT_THROW(dropped.get(), std::future_error);
    EXPECT_THROW(cancelled.get(), std::future_error);
    // No frame has run, so this thread is not the main one yet. The zero limit ends the wait at
    // once, and the action is cancelled.
    EXPECT_THROW(main.Send([] { ADD_FAILURE(); }, std::chrono::seconds(0)), std::future_error);
    // The two cancelled actions still have entries in the queue; running them shows that they are
    // empty.
    main.RunFrame();
}

TEST(MainThreadDispatcher, WakesForWorkFromAnotherThread) {
    KilnMainThreadDispatcher main;
    // Declared after the dispatcher, so it is joined before the dispatcher is destroyed.
    const std::jthread worker([&] {
        main.Send([&] { EXPECT_TRUE(main.IsMainThread()); });
        EXPECT_FALSE(main.IsMainThread());
        main.Quit();
    });
    main.Run();
}

}  // namespace
}  // namespace pelmix
