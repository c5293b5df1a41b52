#include "platform/async/thread_pool.h"

#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace pelmix {

struct ThreadPool::State {
    std::string FailureContext;
    std::mutex Mutex;
    std::condition_variable Arrived, Idle;
    std::deque<Action> Waiting;
    int Running = 0;
    bool Stopped = false;
    std::vector<std::thread> Threads;

    bool IsIdle() const { return Waiting.empty() && Running == 0; }
};

ThreadPool::ThreadPool(int threads, std::string name) : _state(std::make_unique<State>()) {
    constexpr size_t LongestThreadName = 15;
    _state->FailureContext = "[" + name + "] Action failed";
    for (int i = 0; i < threads; ++i) {
        std::thread& thread = _state->Threads.emplace_back([this] { Work(); });
        pthread_setname_np(thread.native_handle(), name.substr(0, LongestThreadName).c_str());
    }
}

ThreadPool::~ThreadPool() {
    Stop();
}

void ThreadPool::Post(Action action) {
    const std::lock_guard lock(_state->Mutex);
    if (_state->Stopped) return;
    _state->Waiting.push_back(std::move(action));
    _state->Arrived.notify_one();
}

void ThreadPool::WaitUntilIdle() {
    std::unique_lock lock(_state->Mutex);
    _state->Idle.wait(lock, [this] { return _state->IsIdle(); });
}

void ThreadPool::Stop() {
    {
        std::unique_lock lock(_state->Mutex);
        _state->Idle.wait(lock, [this] { return _state->IsIdle(); });
        _state->Stopped = true;
    }
    _state->Arrived.notify_all();
    for (std::thread& thread : _state->Threads) thread.join();
    _state->Threads.clear();
}

size_t ThreadPool::Waiting() const {
    const std::lock_guard lock(_state->Mutex);
    return _state->Waiting.size();
}

void ThreadPool::Work() {
    State& state = *_state;
    std::unique_lock lock(state.Mutex);
    while (true) {
        state.Arrived.wait(lock, [&] { return state.Stopped || !state.Waiting.empty(); });
        if (state.Stopped) return;
        Action action = std::move(state.Waiting.front());
        state.Waiting.pop_front();
        ++state.Running;
        lock.unlock();
        RunLogged(action, state.FailureContext.c_str());
        action = nullptr;
        lock.lock();
        --state.Running;
        if (state.IsIdle()) state.Idle.notify_all();
    }
}

}  // namespace pelmix
