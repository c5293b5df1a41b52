// A reusable throttle for login work: five requests at a time, in order, each holding its slot for at most 10 s.
#pragma once

#include <functional>
#include <memory>

#include "platform/async/clock.h"
#include "platform/net/peer.h"
#include "protocol/login_records.h"

namespace pelmix {

inline constexpr int MAX_CONCURRENT_TASKS = 5;
inline constexpr std::chrono::seconds CONNECTION_TIMEOUT_SECONDS{10};

struct ConnectionQueueStats {
    int QueueCount = 0;
    int ActiveTaskCount = 0;
    int AvailableSlots = MAX_CONCURRENT_TASKS;
    int64_t TotalProcessed = 0;
    int64_t TotalTimeout = 0;
    int64_t TotalErrors = 0;
    bool IsRunning = false;

    std::string ToString() const;
};

// Any thread may use it. A slot is given on the moment it is free; the clock and the pool must outlive the work.
class ConnectionQueueSystem {
public:
    using ProcessAction = std::function<void(const Net_userinformation&, const PeerPtr&)>;

    ConnectionQueueSystem(Clock& clock, Executor& pool);
    ~ConnectionQueueSystem() { Dispose(); }

    // Throws after Dispose().
    void Start();
    // Waiting requests stay for the next Start().
    void Stop();
    // Drops the waiting requests, for good.
    void Dispose();

    // Refuses a request while another of the same device or peer is waiting.
    void Enqueue(Net_userinformation userInfo, PeerPtr nc, ProcessAction processAction);
    ConnectionQueueStats GetStats() const;

private:
    struct State;  // Shared with the running work, which may outlast this object.
    std::shared_ptr<State> _state;
};

}  // namespace pelmix
