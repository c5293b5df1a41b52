/*
 * Writes go from the main executor to the writer, and their results come back to the main one,
 * where the counter, the failed writes and both timers are handled without a lock. Failures are
 * collected until nothing is in flight, then handed over together to the retry handler, which
 * queues again what is still owed. A drain runs the same loop with a shorter delay, and ends when
 * nothing is left or patience runs out.
 */
#include "chat/service/server/write_queue.h"

#include "platform/log/log.h"

namespace pelmix::chat {
namespace {

constexpr Duration RetryDelay = 30s;
constexpr Duration RetryDelayWhileDraining = 500ms;
constexpr Duration DrainPatience = 5000ms;

}  // namespace

WriteQueue::WriteQueue(ChatTables& tables, Clock& clock, Executor& main, Executor& writer, RetryHandler retry)
    : _tables(tables),
      _main(main),
      _writer(writer),
      _retry(std::move(retry)),
      _retryTimer(clock, main),
      _patience(clock, main) {}

void WriteQueue::Enqueue(TableWrite write) {
    ++_inFlight;
    _writer.Post([this, write = std::move(write)]() mutable {
        // Read on the writer, hence the atomic. Writes skipped here post nothing back and stay
        // counted in _inFlight.
        if (_abandoned) return;
        if (_tables.Write(write))
            _main.Post([this] { OnSucceeded(); });
        else
            _main.Post([this, write = std::move(write)]() mutable { OnFailed(std::move(write)); });
    });
}

void WriteQueue::Drain(std::function<void(bool)> done) {
    _onDrained = std::move(done);
    RestartPatience();
    Retry();
}

void WriteQueue::OnSucceeded() {
    --_inFlight;
    // Patience runs from the last success, so a long backlog that still moves is not cut off.
    if (_onDrained) RestartPatience();
    Continue();
}

void WriteQueue::OnFailed(TableWrite write) {
    --_inFlight;
    _failed.push_back(std::move(write));
    Continue();
}

// Retrying waits for an empty queue, so that an outage cannot pile up copies of the same records.
void WriteQueue::Continue() {
    if (_inFlight > 0 || _abandoned) return;
    if (_failed.empty())
        EndDrain(true);
    else if (!_retryTimer.IsRunning())
        _retryTimer.Start(_onDrained ? RetryDelayWhileDraining : RetryDelay, [this] { Retry(); });
}

void WriteQueue::Retry() {
    _retryTimer.Stop();
    // Emptied before the handler runs, so that Continue does not see the old failures. If the
    // handler queues nothing, Continue ends a drain with true.
    _retry(std::exchange(_failed, {}));
    Continue();
}

void WriteQueue::RestartPatience() {
    _patience.Start(DrainPatience, [this] {
        Log::Error("[ChatDB] Shutdown: {} writes are lost, since the database took none for {} ms",
                   _inFlight + _failed.size(), ToMilliseconds(DrainPatience));
        _abandoned = true;
        EndDrain(false);
    });
}

void WriteQueue::EndDrain(bool saved) {
    _retryTimer.Stop();
    _patience.Stop();
    if (const auto done = std::exchange(_onDrained, nullptr)) done(saved);
}

}  // namespace pelmix::chat
