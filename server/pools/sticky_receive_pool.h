// Decodes incoming payloads off the transport's threads: each peer's in order on one worker, different peers at once.
#pragma once

#include <atomic>
#include <functional>
#include <vector>

#include "platform/async/thread_pool.h"
#include "platform/net/peer.h"
#include "protocol/envelope.h"

namespace pelmix {

class StickyReceivePool {
public:
    using MessageHandler = std::function<void(const AnyRecord&, const PeerPtr&)>;

    // The reader must outlive the pool.
    StickyReceivePool(MessageHandler handler, const EnvelopeReader& reader, int workerCount);
    ~StickyReceivePool() { Stop(); }

    void Start();
    // For good; what still waits is dropped.
    void Stop();

    // From any thread; ignored unless the pool runs.
    void Enqueue(PeerPtr peer, std::string data);
    // Runs the action on the peer's worker, after the payloads that the peer has sent so far.
    void EnqueueAction(const Peer& peer, Action action);

    bool IsRunning() const { return _running; }
    int64_t TotalReceived() const { return _totalReceived; }
    int64_t TotalDecoded() const { return _totalDecoded; }
    int64_t TotalErrors() const { return _totalErrors; }
    std::string GetStats() const;
    std::string GetDetailedStats() const;

private:
    size_t WorkerOf(const Peer& peer) const { return peer.Id() % _workers.size(); }
    void Process(const PeerPtr& peer, std::string_view data);
    std::vector<size_t> PendingCounts() const;

    const MessageHandler _handler;
    const EnvelopeReader& _reader;
    std::atomic<bool> _running = false;
    std::atomic<int64_t> _totalReceived = 0;
    std::atomic<int64_t> _totalDecoded = 0;
    std::atomic<int64_t> _totalErrors = 0;
    std::vector<std::unique_ptr<ThreadPool>> _workers;  // Of one thread each.
};

}  // namespace pelmix
