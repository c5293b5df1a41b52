#include "platform/async/thread_pool.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/async/thread_cache.h"

namespace pelmix {
namespace {

// A thread that has had nothing to do for this long gives back what its allocator keeps for it alone.
constexpr auto IdleBeforeRelease = std::chrono::seconds(1);

}  // namespace

struct ThreadPool::State {
    std::string FailureContext;
    std::mutex Mutex;
    std::condition_variable Idle;
    // One for each thread. The last to fall asleep is the first to be woken: his caches are still warm.
    std::deque<std::condition_variable> Alarms;
    std::vector<std::condition_variable*> Asleep;
    std::deque<Action> Waiting;
    int Running = 0;
    bool Stopped = false;
    std::vector<std::thread> Threads;

    bool IsIdle() const { return Waiting.empty() && Running == 0; }
    void Work(std::condition_variable& alarm);
};

ThreadPool::ThreadPool(int threads, std::string name) : _state(std::make_shared<State>()) {
    constexpr size_t LongestThreadName = 15;
    _state->FailureContext = "[" + name + "] Action failed";
    for (int i = 0; i < threads; ++i) {
        std::thread& thread =
            _state->Threads.emplace_back([this, &alarm = _state->Alarms.emplace_back()] { _state->Work(alarm); });
        pthread_setname_np(thread.native_handle(), name.substr(0, LongestThreadName).c_str());
    }
}

ThreadPool::~ThreadPool() {
    Stop();
}

void ThreadPool::Post(Action action) {
    std::unique_lock lock(_state->Mutex);
    if (_state->Stopped) return;
    _state->Waiting.push_back(std::move(action));
    if (_state->Asleep.empty()) return;
    std::condition_variable* alarm = _state->Asleep.back();
    _state->Asleep.pop_back();
    // Woken under the lock, he would fall asleep again on it. Without it, the action may already have ended the pool.
    const std::shared_ptr<State> kept = _state;
    lock.unlock();
    alarm->notify_one();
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
    for (std::condition_variable& alarm : _state->Alarms) alarm.notify_one();
    for (std::thread& thread : _state->Threads) thread.join();
    _state->Threads.clear();
}

size_t ThreadPool::Waiting() const {
    const std::lock_guard lock(_state->Mutex);
    return _state->Waiting.size();
}

bool ThreadPool::IsIdle() const {
    const std::lock_guard lock(_state->Mutex);
    return _state->IsIdle();
}

void ThreadPool::State::Work(std::condition_variable& alarm) {
    std::unique_lock lock(Mutex);
    bool hasWorked = false;  // Since the thread last gave its cache back.
    while (!Stopped) {
        if (Waiting.empty()) {
            Asleep.push_back(&alarm);
            const bool idle = hasWorked ? alarm.wait_for(lock, IdleBeforeRelease) == std::cv_status::timeout
                                        : (alarm.wait(lock), false);
            std::erase(Asleep, &alarm);  // After a spurious wake-up he is still listed.
            if (idle && Waiting.empty()) {
                // Unlisted meanwhile, he is woken by no one; he looks at the queue again before he sleeps.
                lock.unlock();
                ReleaseThreadCache();
                lock.lock();
                hasWorked = false;
            }
            continue;
        }
        Action action = std::move(Waiting.front());
        Waiting.pop_front();
        ++Running;
        lock.unlock();
        RunLogged(action, FailureContext.c_str());
        action = nullptr;
        hasWorked = true;
        lock.lock();
        --Running;
        if (IsIdle()) Idle.notify_all();
    }
}

}  // namespace pelmix
