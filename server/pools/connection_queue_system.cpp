#include "server/pools/connection_queue_system.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>

#include "platform/log/log_helper.h"

namespace pelmix {

struct ConnectionQueueSystem::State : std::enable_shared_from_this<State> {
    struct ConnectionRequest {
        Net_userinformation UserInfo;
        PeerPtr NetworkConnection;
        ProcessAction Process;
    };
    struct ActiveTask {
        std::string DeviceId;
        Duration StartTime;
        TimerId Limit;
    };

    State(Clock& clock, Executor& pool) : Time(clock), Pool(pool) {}

    // Under the lock.
    void FillSlots();
    void Run(uint64_t serial, const ConnectionRequest& request);
    void Finish(uint64_t serial, const std::exception_ptr& failure);
    void RetireOverdue(uint64_t serial);

    Clock& Time;
    Executor& Pool;
    std::mutex Mutex;
    std::deque<ConnectionRequest> Queue;
    std::map<uint64_t, ActiveTask> Active;
    uint64_t LastSerial = 0;
    ConnectionQueueStats Totals;
    bool Disposed = false;
};

void ConnectionQueueSystem::State::FillSlots() {
    while (Totals.IsRunning && !Queue.empty() && std::ssize(Active) < MAX_CONCURRENT_TASKS) {
        ConnectionRequest request = std::move(Queue.front());
        Queue.pop_front();
        const uint64_t serial = ++LastSerial;
        const auto self = shared_from_this();
        Active[serial] = {
            .DeviceId = request.UserInfo.deviceid.IsNull() ? "unknown" : request.UserInfo.deviceid.Str(),
            .StartTime = Time.Now(),
            .Limit = Time.PostAfter(CONNECTION_TIMEOUT_SECONDS, Pool, [self, serial] { self->RetireOverdue(serial); }),
        };
        Pool.Post([self, serial, request = std::move(request)] { self->Run(serial, request); });
    }
}

void ConnectionQueueSystem::State::Run(uint64_t serial, const ConnectionRequest& request) {
    if (std::lock_guard lock(Mutex); !Active.contains(serial)) return;
    std::exception_ptr failure;
    try {
        if (request.Process) request.Process(request.UserInfo, request.NetworkConnection);
    } catch (...) {
        failure = std::current_exception();
        LogHelper::LogException("[ConnectionQueue] ProcessAction threw", failure,
                                "device=" + request.UserInfo.deviceid);
    }
    Finish(serial, failure);
}

void ConnectionQueueSystem::State::Finish(uint64_t serial, const std::exception_ptr& failure) {
    std::lock_guard lock(Mutex);
    const auto task = Active.extract(serial);
    if (!task) return;
    Time.Cancel(task.mapped().Limit);
    ++(failure ? Totals.TotalErrors : Totals.TotalProcessed);
    if (failure) LogHelper::LogException("[ConnectionQueue] Task faulted", failure, "device=" + task.mapped().DeviceId);
    FillSlots();
}

// The work goes on; it only loses its slot.
void ConnectionQueueSystem::State::RetireOverdue(uint64_t serial) {
    std::lock_guard lock(Mutex);
    const auto task = Active.extract(serial);
    if (!task) return;
    ++Totals.TotalTimeout;
    Log::Warning("[ConnectionQueue] ⏰ Timeout: {} ({:.1f}s)", task.mapped().DeviceId,
                 ToSeconds(Time.Now() - task.mapped().StartTime));
    FillSlots();
}

ConnectionQueueSystem::ConnectionQueueSystem(Clock& clock, Executor& pool)
    : _state(std::make_shared<State>(clock, pool)) {}

void ConnectionQueueSystem::Start() {
    std::lock_guard lock(_state->Mutex);
    if (_state->Disposed) throw Error("ConnectionQueueSystem is disposed");
    if (std::exchange(_state->Totals.IsRunning, true)) return;
    Log::Info("[ConnectionQueue] ✅ سیستم صف اتصال شروع شد");
    _state->FillSlots();
}

void ConnectionQueueSystem::Stop() {
    std::lock_guard lock(_state->Mutex);
    if (std::exchange(_state->Totals.IsRunning, false)) Log::Info("[ConnectionQueue] ⏹️ سیستم صف اتصال متوقف شد");
}

void ConnectionQueueSystem::Dispose() {
    Stop();
    std::lock_guard lock(_state->Mutex);
    if (std::exchange(_state->Disposed, true)) return;
    for (const auto& [serial, task] : _state->Active) _state->Time.Cancel(task.Limit);
    _state->Active.clear();
    _state->Queue.clear();
    Log::Info("[ConnectionQueue] 🗑️ سیستم dispose شد");
}

void ConnectionQueueSystem::Enqueue(Net_userinformation userInfo, PeerPtr nc, ProcessAction processAction) {
    std::lock_guard lock(_state->Mutex);
    if (!_state->Totals.IsRunning) return Log::Warning("[ConnectionQueue] سیستم غیرفعال است");
    const auto isDuplicate = [&](const State::ConnectionRequest& waiting) {
        return waiting.UserInfo.deviceid == userInfo.deviceid || waiting.NetworkConnection == nc;
    };
    if (std::ranges::any_of(_state->Queue, isDuplicate)) {
        return Log::Write(LogLevel::Warning, "[ConnectionQueue] درخواست تکراری: " + userInfo.deviceid);
    }
    _state->Queue.push_back({std::move(userInfo), std::move(nc), std::move(processAction)});
    _state->FillSlots();
}

ConnectionQueueStats ConnectionQueueSystem::GetStats() const {
    std::lock_guard lock(_state->Mutex);
    ConnectionQueueStats stats = _state->Totals;
    stats.QueueCount = static_cast<int>(_state->Queue.size());
    stats.ActiveTaskCount = static_cast<int>(_state->Active.size());
    stats.AvailableSlots = MAX_CONCURRENT_TASKS - stats.ActiveTaskCount;
    return stats;
}

std::string ConnectionQueueStats::ToString() const {
    return fmt::format("Queue:{} | Active:{}/{} | Processed:{} | Timeout:{} | Errors:{}", QueueCount, ActiveTaskCount,
                       MAX_CONCURRENT_TASKS, TotalProcessed, TotalTimeout, TotalErrors);
}

}  // namespace pelmix
