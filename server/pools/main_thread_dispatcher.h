// Hands work from any thread to the main thread, which runs a bounded amount of it each frame.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <stop_token>
#include <thread>

#include "platform/async/executor.h"

namespace pelmix {

// The main thread is the one that runs the frames. A failing action is logged, and fails its future if it has one.
// The future of an action that is dropped or cancelled fails with std::future_errc::broken_promise.
class KilnMainThreadDispatcher final : public Executor {
public:
    static constexpr size_t MaxPerFrame = 100;

    void Enqueue(Action action);
    void Post(Action action) override { Enqueue(std::move(action)); }

    // On the main thread the work runs at once.
    template <class Work>
    std::future<std::invoke_result_t<Work&>> EnqueueAsync(Work work) {
        const bool runsNow = IsMainThread();
        std::packaged_task<std::invoke_result_t<Work&>()> task([work = std::move(work), runsNow]() mutable {
            try {
                return work();
            } catch (...) {
                if (!runsNow) LogFailure();
                throw;
            }
        });
        auto result = task.get_future();
        runsNow ? task() : Add(_taskQueue, std::move(task));
        return result;
    }
    // The action does not run if a stop is requested before its turn.
    std::future<void> EnqueueWithCancellation(Action action, std::stop_token token);
    // Returns when the action has run, and passes its failure on. Throws when no frame has come after the limit.
    void Send(Action action, std::chrono::seconds limit = std::chrono::seconds(30));
    void ClearQueue();

    // Runs what waits now, up to MaxPerFrame actions and as many awaited ones.
    void RunFrame();
    // Runs frames, sleeping while there is no work, until Quit() is called.
    void Run();
    void Quit();

    bool IsMainThread() const { return std::this_thread::get_id() == _mainThreadId.load(); }
    size_t ExecutionQueueCount() const;
    // Actions queued so far; it starts again after 100,000.
    int NumberOfSend() const;
    // Frames run since the last call.
    int TakeFrameCount() { return _frameCount.exchange(0); }

private:
    static void LogFailure();
    void Add(std::deque<Action>& queue, Action action);
    void RunSome(std::deque<Action>& queue);

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Action> _executionQueue;
    std::deque<Action> _taskQueue;
    int _numberOfSend = 0;
    bool _quitting = false;
    std::atomic<int> _frameCount = 0;
    std::atomic<std::thread::id> _mainThreadId;
};

}  // namespace pelmix
