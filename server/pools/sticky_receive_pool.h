// Decodes incoming payloads: each peer's in order, different peers at once.
//
// A peer's payloads go to his own worker. But waking a worker costs more than decoding a move, so while that worker
// is idle a payload is decoded on the thread that brought it, which also handles what the `here` handler takes; the
// rest goes to the worker all the same. Nothing of the peer can be ahead of it then, since his payloads and his
// disconnect come one at a time, each after the last has been handled or posted, even when his socket has passed to
// another transport thread in between.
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
    // Handles the record at once and says so, or leaves it to the peer's worker.
    using HereHandler = std::function<bool(const AnyRecord&, const PeerPtr&)>;

    // Payloads larger than this always go to the worker.
    static constexpr size_t LargestDecodedHere = 4096;

    // The reader must outlive the pool. Without `here`, every payload goes to a worker.
    StickyReceivePool(MessageHandler handler, const EnvelopeReader& reader, int workerCount, HereHandler here = {});
    ~StickyReceivePool() { Stop(); }

    void Start();
    // For good; what still waits is dropped. Waits for what is being handled where it arrived.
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
    void ProcessHere(const PeerPtr& peer, std::string_view data);
    // Null, and counted as an error, for a payload that holds no record.
    AnyRecord Decode(std::string_view data);
    // Counts and logs a failure of the work.
    template <class Work>
    void Guarded(const Peer& peer, Work work);
    std::vector<size_t> PendingCounts() const;

    const MessageHandler _handler;
    const HereHandler _here;
    const EnvelopeReader& _reader;
    std::atomic<bool> _running = false;
    std::atomic<int> _handlingHere = 0;
    std::atomic<int64_t> _totalReceived = 0;
    std::atomic<int64_t> _totalDecoded = 0;
    std::atomic<int64_t> _totalErrors = 0;
    std::vector<std::unique_ptr<ThreadPool>> _workers;  // Of one thread each.
};

}  // namespace pelmix
