/*
 * One flag, Scheduled, keeps two threads from running actions at once: it is set when a drain is
 * posted or an action claimed, and stays set until Release finds nothing waiting. Meanwhile other
 * callers only append. Drain and the claimed action both end in Release, and both hold the state
 * themselves, so it outlives a queue destroyed under them.
 */
#include "platform/async/serial_queue.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace pelmix {

struct SerialQueue::State {
    Executor& Threads;
    std::mutex Mutex;
    std::condition_variable Returned;
    std::deque<Action> Waiting;
    std::thread::id Runner;
    bool Scheduled = false;
    bool Closed = false;

    // Under the lock, once an action has run: lets the threads have what waits, or marks the queue idle.
    static void Release(const std::shared_ptr<State>& state, std::unique_lock<std::mutex>& lock);
};

SerialQueue::SerialQueue(Executor& threads) : _state(std::make_shared<State>(threads)) {}

SerialQueue::~SerialQueue() {
    Close();
}

void SerialQueue::Post(Action action) {
    std::unique_lock lock(_state->Mutex);
    if (_state->Closed) return;
    _state->Waiting.push_back(std::move(action));
    if (std::exchange(_state->Scheduled, true)) return;
    const auto state = _state;
    lock.unlock();
    state->Threads.Post([state] { Drain(state); });
}

void SerialQueue::RunHereOrPost(Action action) {
    if (const Action claimed = PostOrClaim(std::move(action))) claimed();
}

Action SerialQueue::PostOrClaim(Action action) {
    std::unique_lock lock(_state->Mutex);
    if (_state->Closed) return {};
    if (_state->Scheduled) {
        _state->Waiting.push_back(std::move(action));
        return {};
    }
    // Runner names the claiming thread, so the returned action has to be run there, and run it
    // must be: until then Scheduled stays set and later actions only pile up.
    _state->Scheduled = true;
    _state->Runner = std::this_thread::get_id();
    lock.unlock();
    // The action may close the queue and end its owner, so the state is held here.
    return [state = _state, action = std::move(action)]() mutable {
        RunLogged(action, "[SerialQueue] Action failed");
        // Frees the captures before the lock is taken, since their destructors may call the queue
        // and its mutex is not recursive.
        action = nullptr;
        std::unique_lock lock(state->Mutex);
        State::Release(state, lock);
    };
}

void SerialQueue::Drain(const std::shared_ptr<State>& state) {
    // After this many actions a busy queue lets the others have the thread.
    constexpr int Turn = 32;

    std::unique_lock lock(state->Mutex);
    state->Runner = std::this_thread::get_id();
    // With 40 waiting, this turn runs 32, and Release posts another drain for the other 8.
    for (int done = 0; done < Turn && !state->Waiting.empty(); ++done) {
        Action action = std::move(state->Waiting.front());
        state->Waiting.pop_front();
        lock.unlock();
        RunLogged(action, "[SerialQueue] Action failed");
        action = nullptr;
        lock.lock();
    }
    State::Release(state, lock);
}

void SerialQueue::State::Release(const std::shared_ptr<State>& state, std::unique_lock<std::mutex>& lock) {
    state->Runner = {};
    if (state->Closed) state->Returned.notify_all();
    state->Scheduled = !state->Waiting.empty();
    if (!state->Scheduled) return;
    lock.unlock();
    state->Threads.Post([state] { Drain(state); });
}

void SerialQueue::Close() {
    // Declared before the lock, so that the dropped actions are destroyed after it is released.
    std::deque<Action> dropped;
    std::unique_lock lock(_state->Mutex);
    _state->Closed = true;
    dropped.swap(_state->Waiting);
    // Inside an action the wait below would never end, as this very thread has yet to clear
    // Runner.
    if (_state->Runner == std::this_thread::get_id()) return;
    _state->Returned.wait(lock, [this] { return _state->Runner == std::thread::id(); });
}

bool SerialQueue::IsCurrent() const {
    const std::lock_guard lock(_state->Mutex);
    return _state->Runner == std::this_thread::get_id();
}

size_t SerialQueue::Waiting() const {
    const std::lock_guard lock(_state->Mutex);
    return _state->Waiting.size();
}

}  // namespace pelmix
