// The server's outgoing side: encodes a record once, queues it for each receiver, and drops a peer that stops reading.
//
// Its workers are the transport's own threads. Each of them alone may touch its peers, so every connection is served
// by one worker, in order, and a frame makes no further hop between threads on its way out.
#pragma once

#include <functional>
#include <vector>

#include "platform/json/record.h"
#include "server/connections/connection.h"
#include "server/pools/throughput_monitor.h"

namespace pelmix {

struct RoomRecord;
class RoomStateCache;

// Any thread may send.
class StickySendPool {
public:
    // A backlog is everything that the peer has not acknowledged, wherever it waits.
    static constexpr size_t WarnBacklogThreshold = 1000;
    static constexpr size_t SecondWarnBacklogThreshold = 3000;
    static constexpr size_t DisconnectBacklogThreshold = 5000;

    // Gives, for each worker, the sends that it has not taken up yet.
    using WorkerLoads = std::function<std::vector<size_t>()>;

    StickySendPool(ServerThroughputMonitor& monitor, WorkerLoads workerLoads);

    void Start(int workerCount);
    void Stop();

    // The record as a frame that any number of receivers can share; null, after a log entry, when it cannot be written.
    SharedBytes SerializeAndCompress(const AnyRecord& msg);
    // The same for a room's state (`EncodeRoomState`).
    SharedBytes SerializeRoomState(int type, const RoomRecord& room, const AnyRecord& gameData,
                                   RoomStateCache* cache = nullptr);
    void SendBytes(conection& conn, const SharedBytes& frame);
    // For a peer that has not logged in; the same backlog limit holds.
    void SendDirect(Peer& peer, const SharedBytes& frame);

    // Called once for a connection whose backlog overflows. Set it before Start().
    std::function<void(const conection&)> OnPeerOverflow;

    bool IsRunning() const { return _running; }
    int64_t TotalSent() const { return _totalSent; }
    int64_t TotalErrors() const { return _totalErrors; }
    int64_t TotalOverflowed() const { return _totalOverflowed; }
    int64_t TotalSerializeErrors() const { return _totalSerializeErrors; }
    std::string GetStats() const;
    std::string GetDetailedStats() const;

private:
    // `encode` writes the JSON into the buffer that it is given and returns the payload.
    template <class Encode>
    SharedBytes Frame(std::string_view typeName, Encode encode);
    // Gives the peer's backlog with this frame in it; 0 when nothing was sent.
    size_t ExecuteSend(Peer& peer, const SharedBytes& frame);
    void DropForOverflow(Peer& peer, std::string_view name);

    ServerThroughputMonitor& _monitor;
    const WorkerLoads _workerLoads;
    std::atomic<bool> _running = false;
    std::atomic<int64_t> _totalEnqueued = 0;
    std::atomic<int64_t> _totalSent = 0;
    std::atomic<int64_t> _totalErrors = 0;
    std::atomic<int64_t> _totalOverflowed = 0;
    std::atomic<int64_t> _totalSerializeErrors = 0;
};

}  // namespace pelmix
