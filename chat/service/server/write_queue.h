// Carries writes to the database one at a time, in order, and keeps trying until none has failed.
#pragma once

#include "chat/service/server/chat_tables.h"
#include "platform/async/timer.h"

#include <atomic>

namespace pelmix::chat {

// Belongs to the main executor; only the statements run on `writer`, which must be serial.
class WriteQueue {
public:
    // Gets the writes that failed, some time later, and queues again whatever is still owed to the database.
    using RetryHandler = std::function<void(std::vector<TableWrite>)>;

    WriteQueue(ChatTables& tables, Clock& clock, Executor& main, Executor& writer, RetryHandler retry);

    void Enqueue(TableWrite write);

    // Calls `done` with true once everything is written, or with false after five seconds in which nothing was.
    void Drain(std::function<void(bool)> done);

private:
    void OnSucceeded();
    void OnFailed(TableWrite write);
    void Continue();
    void Retry();
    void RestartPatience();
    void EndDrain(bool saved);

    ChatTables& _tables;
    Executor& _main;
    Executor& _writer;
    RetryHandler _retry;
    Timer _retryTimer;
    Timer _patience;
    std::size_t _inFlight = 0;
    std::vector<TableWrite> _failed;
    std::function<void(bool)> _onDrained;
    std::atomic<bool> _abandoned = false;
};

}  // namespace pelmix::chat
