/*
 * Each accepted payload is decoded and handled either on the peer's worker (Process) or on the
 * calling thread (ProcessHere). The peer's id modulo the worker count picks the worker, so one
 * thread takes his posted work in order; with three workers, ids 4 and 7 share worker 1. _running
 * is tested on entry and again before a waiting payload is handled, and _handlingHere lets Stop()
 * wait for callers inside ProcessHere.
 */
#include "server/pools/sticky_receive_pool.h"

#include <numeric>

#include "platform/log/log_helper.h"
#include "server/pools/workers.h"

namespace pelmix {

// At least one worker is needed, because WorkerOf() divides by their number.
StickyReceivePool::StickyReceivePool(MessageHandler handler, const EnvelopeReader& reader, int workerCount,
                                     HereHandler here)
    : _handler(std::move(handler)), _here(std::move(here)), _reader(reader) {
    if (!_handler) throw std::invalid_argument("handler");
    for (int id = 0; id < workerCount; ++id) {
        _workers.push_back(std::make_unique<ThreadPool>(1, fmt::format("receive-{}", id)));
    }
}

void StickyReceivePool::Start() {
    if (_running.exchange(true)) return;
    Log::Info("[StickyReceivePool] ✅ Started with {} workers (lock-free)", _workers.size());
}

void StickyReceivePool::Stop() {
    if (!_running.exchange(false)) return;
    // The callers' threads come first, as ProcessHere() may still post to a worker. A `here`
    // handler that called Stop() would wait for itself.
    for (int handling = _handlingHere; handling != 0; handling = _handlingHere) _handlingHere.wait(handling);
    for (const auto& worker : _workers) worker->Stop();
    Log::Info("[StickyReceivePool] ⏹️ Stopped | Recv={} Decoded={} Errors={}", TotalReceived(), TotalDecoded(),
              TotalErrors());
}

void StickyReceivePool::Enqueue(PeerPtr peer, std::string data) {
    if (!_running || !peer) return;
    ++_totalReceived;
    ThreadPool& worker = *_workers[WorkerOf(*peer)];
    if (_here && data.size() <= LargestDecodedHere && worker.IsIdle()) {
        // Counted before _running is read again: either Stop() sees the count and waits, or this
        // thread sees the stop and skips the payload.
        ++_handlingHere;
        if (_running) ProcessHere(peer, data);
        if (--_handlingHere == 0) _handlingHere.notify_all();
        return;
    }
    worker.Post([this, peer = std::move(peer), data = std::move(data)] {
        if (_running) Process(peer, data);
    });
}

// The action runs outside Guarded(), so its failure is not counted in TotalErrors().
void StickyReceivePool::EnqueueAction(const Peer& peer, Action action) {
    if (_running) _workers[WorkerOf(peer)]->Post(std::move(action));
}

AnyRecord StickyReceivePool::Decode(std::string_view data) {
    AnyRecord record = _reader.Decode(data);
    // A payload that makes the reader throw does not get this far; Guarded() counts it instead, so
    // it is one error either way.
    ++(record ? _totalDecoded : _totalErrors);
    return record;
}

template <class Work>
void StickyReceivePool::Guarded(const Peer& peer, Work work) {
    try {
        work();
    } catch (...) {
        ++_totalErrors;
        LogHelper::LogException(fmt::format("[ReceiveWorker #{}] decode error", WorkerOf(peer)),
                                std::current_exception(), fmt::format("peer={}", peer.Id()));
    }
}

void StickyReceivePool::Process(const PeerPtr& peer, std::string_view data) {
    Guarded(*peer, [&] {
        if (const AnyRecord record = Decode(data)) _handler(record, peer);
    });
}

void StickyReceivePool::ProcessHere(const PeerPtr& peer, std::string_view data) {
    AnyRecord record;
    Guarded(*peer, [&] {
        AnyRecord decoded = Decode(data);
        // Kept only if `here` declines it. If `here` throws, the record stays null and the worker
        // does not handle it a second time.
        if (decoded && !_here(decoded, peer)) record = std::move(decoded);
    });
    if (!record) return;
    // The record is already decoded and counted, so the worker only has to handle it.
    _workers[WorkerOf(*peer)]->Post([this, peer, record = std::move(record)] {
        if (_running) Guarded(*peer, [&] { _handler(record, peer); });
    });
}

std::vector<size_t> StickyReceivePool::PendingCounts() const {
    std::vector<size_t> counts;
    for (const auto& worker : _workers) counts.push_back(worker->Waiting());
    return counts;
}

std::string StickyReceivePool::GetStats() const {
    const std::vector<size_t> pending = PendingCounts();
    return fmt::format("Workers:{} | Pending:{} | Recv:{} | Decoded:{} | Errors:{}", pending.size(),
                       std::reduce(pending.begin(), pending.end()), TotalReceived(), TotalDecoded(), TotalErrors());
}

std::string StickyReceivePool::GetDetailedStats() const {
    return DescribeWorkers("Recv", PendingCounts());
}

}  // namespace pelmix
