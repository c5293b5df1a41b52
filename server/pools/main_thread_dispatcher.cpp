/*
 * Two queues under one mutex carry work to whichever thread calls RunFrame(): one for plain and
 * cancellable actions, one for EnqueueAsync() work. Add() fills them and wakes Run(), and
 * RunSome() empties them with the lock released around each action. Cancelling needs no search of
 * the queue: the stop callback takes the task out of its wrapper, and the empty wrapper does
 * nothing when its turn comes.
 */
#include "server/pools/main_thread_dispatcher.h"

#include <optional>

#include "platform/log/log_helper.h"

namespace pelmix {
namespace {

constexpr int CounterLimit = 100'000;
constexpr char FailureContext[] = "[MainThread] Action failed";

// Work that either its turn or its cancellation takes, whichever comes first.
class CancellableWork {
public:
    explicit CancellableWork(std::packaged_task<void()> task) : _task(std::move(task)) {}

    // Moving the task out leaves an invalid one behind, so the second caller gets nothing to run.
    std::packaged_task<void()> Take() {
        std::lock_guard lock(_mutex);
        return std::move(_task);
    }

    std::optional<std::stop_callback<std::function<void()>>> OnCancel;

    // Members die in reverse order, task and mutex first, so the callback must go before them. Its
    // destruction waits for a call in progress on another thread.
    ~CancellableWork() { OnCancel.reset(); }

private:
    std::mutex _mutex;
    std::packaged_task<void()> _task;
};

}  // namespace

void KilnMainThreadDispatcher::Enqueue(Action action) {
    if (action) Add(_executionQueue, std::move(action));
}

std::future<void> KilnMainThreadDispatcher::EnqueueWithCancellation(Action action, std::stop_token token) {
    std::packaged_task<void()> task([action = std::move(action)] {
        try {
            if (action) action();
        } catch (...) {
            // Logged here because the task stores the exception in the future, where RunSome()
            // does not see it.
            LogFailure();
            throw;
        }
    });
    std::future<void> result = task.get_future();
    auto work = std::make_unique<CancellableWork>(std::move(task));
    // If a stop was requested already, the callback runs inside emplace and an empty wrapper is
    // queued. Discarding the taken task breaks its promise.
    work->OnCancel.emplace(std::move(token), [&taken = *work] { taken.Take(); });
    Enqueue([work = std::move(work)] {
        if (auto due = work->Take(); due.valid()) due();
    });
    return result;
}

void KilnMainThreadDispatcher::Send(Action action, std::chrono::seconds limit) {
    if (!action) return;
    if (IsMainThread()) return action();
    std::stop_source giveUp;
    std::future<void> done = EnqueueWithCancellation(std::move(action), giveUp.get_token());
    // An action that has not started is cancelled and get() throws. One that is already running
    // cannot be taken back, so get() waits for its end, however far past the limit.
    if (done.wait_for(limit) == std::future_status::timeout) giveUp.request_stop();
    done.get();
}

void KilnMainThreadDispatcher::ClearQueue() {
    std::deque<Action> actions, tasks;  // Destroyed after the lock is let go: what they own may queue more.
    std::lock_guard lock(_mutex);
    actions.swap(_executionQueue);
    tasks.swap(_taskQueue);
    _numberOfSend = 0;
}

void KilnMainThreadDispatcher::Add(std::deque<Action>& queue, Action action) {
    std::lock_guard lock(_mutex);
    queue.push_back(std::move(action));
    if (++_numberOfSend > CounterLimit) _numberOfSend = 0;
    _changed.notify_one();
}

void KilnMainThreadDispatcher::RunFrame() {
    // Until the first frame no thread counts as the main one.
    _mainThreadId = std::this_thread::get_id();
    ++_frameCount;
    RunSome(_executionQueue);
    RunSome(_taskQueue);
}

void KilnMainThreadDispatcher::RunSome(std::deque<Action>& queue) {
    std::unique_lock lock(_mutex);
    // The count is fixed on entry, so actions queued meanwhile wait for the next frame. The empty
    // check is for a ClearQueue() during an action.
    for (size_t left = std::min(queue.size(), MaxPerFrame); left > 0 && !queue.empty(); --left) {
        Action action = std::move(queue.front());
        queue.pop_front();
        lock.unlock();
        // The action runs and is destroyed while unlocked: either may queue more work, and the
        // mutex is not recursive.
        RunLogged(std::exchange(action, nullptr), FailureContext);
        lock.lock();
    }
}

void KilnMainThreadDispatcher::Run() {
    while (true) {
        RunFrame();
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _quitting || !_executionQueue.empty() || !_taskQueue.empty(); });
        // Tested after a frame; what still waits then stays in the queues.
        if (_quitting) return;
    }
}

void KilnMainThreadDispatcher::Quit() {
    std::lock_guard lock(_mutex);
    _quitting = true;
    _changed.notify_one();
}

size_t KilnMainThreadDispatcher::ExecutionQueueCount() const {
    std::lock_guard lock(_mutex);
    return _executionQueue.size() + _taskQueue.size();
}

int KilnMainThreadDispatcher::NumberOfSend() const {
    std::lock_guard lock(_mutex);
    return _numberOfSend;
}

void KilnMainThreadDispatcher::LogFailure() {
    LogHelper::LogException(FailureContext, std::current_exception());
}

}  // namespace pelmix
