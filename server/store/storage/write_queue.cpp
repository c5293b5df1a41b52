/*
 * Runs every write as a job on one worker thread, in the order of queuing. Try turns what the
 * database throws into an outcome and, in an outage, sets the time of the next attempt. Single
 * writes that fail are kept in _failed, one for each row, and Repeat sends them again, on request
 * or when that time has come. The mutex guards the queue and the running flag; the failures are
 * touched on the worker alone.
 */
#include "server/store/storage/write_queue.h"

#include "platform/log/log_helper.h"

#include <algorithm>

namespace pelmix::store {

// The thread is the last member, so all that Work uses exists before it starts.
WriteQueue::WriteQueue(DocumentDatabase& database, std::chrono::milliseconds retryDelay)
    : _database(database), _retryDelay(retryDelay), _writeWorker([this] { Work(); }) {}

WriteQueue::~WriteQueue() {
    {
        const std::lock_guard lock(_mutex);
        // Set under the mutex, or the worker could test it, miss the change and then sleep through
        // the notification.
        _workerRunning = false;
    }
    _changed.notify_one();
    _writeWorker.join();
}

template <class Job>
auto WriteQueue::Queue(Job job) {
    std::packaged_task task(std::move(job));
    auto result = task.get_future();
    {
        const std::lock_guard lock(_mutex);
        // The inner task hands its result or exception to its future; the outer one gives all jobs
        // the same type.
        _writeQueue.emplace_back(std::move(task));
    }
    _changed.notify_one();
    return result;
}

// During an outage single writes are not even tried: each could cost a whole connection time-out.
void WriteQueue::UpsertToPg(Table table, Row row) {
    Queue([this, table, row = std::move(row)] {
        Settle(_retryAt ? WriteOutcome::Outage : TryUpsert(table, row), table, row.Key, row.Document);
    });
}

void WriteQueue::DeleteFromPg(Table table, std::string key) {
    BulkDeleteFromPg(table, {std::move(key)});
}

void WriteQueue::BulkDeleteFromPg(Table table, std::vector<std::string> keys) {
    if (keys.empty()) {
        return;
    }
    Queue([this, table, keys = std::move(keys)] {
        // One transaction deletes all the keys, so they share an outcome, but each is settled
        // alone and can be replaced by a newer write of its row.
        const WriteOutcome outcome = _retryAt ? WriteOutcome::Outage : TryDelete(table, keys);
        for (const std::string& key : keys) {
            Settle(outcome, table, key, std::nullopt);
        }
    });
}

std::future<WriteQueue::ChunkResult> WriteQueue::BulkUpsertToPg(Table table, std::vector<Row> chunk) {
    return Queue([this, table, chunk = std::move(chunk)] { return WriteChunk(table, chunk); });
}

std::future<WriteOutcome> WriteQueue::ReplaceTable(Table table, std::vector<Row> rows) {
    return Queue([this, table, rows = std::move(rows)] {
        return Try("[Save] WeekMonth TRUNCATE error", "table=" + NameOf(table),
                   [&] { _database.ReplaceAll(table, rows); });
    });
}

std::future<WriteOutcome> WriteQueue::RepeatFailedWrites() {
    return Queue([this] { return Repeat(); });
}

void WriteQueue::Work() {
    const auto hasNews = [this] { return !_writeQueue.empty() || !_workerRunning; };
    std::unique_lock lock(_mutex);
    while (_workerRunning || !_writeQueue.empty()) {
        if (!_retryAt) {
            _changed.wait(lock, hasNews);
        } else if (!_changed.wait_until(lock, *_retryAt, hasNews)) {
            // No news by the retry time, so the worker queues a repeat itself. Queued jobs go
            // first, even when that time has passed.
            _writeQueue.emplace_back([this] { Repeat(); });
        }
        if (!_writeQueue.empty()) {
            std::packaged_task<void()> job = std::move(_writeQueue.front());
            _writeQueue.pop_front();
            lock.unlock();
            job();
            job = {};
            lock.lock();
        }
    }
}

WriteOutcome WriteQueue::Try(std::string_view tag, const std::string& context, const std::function<void()>& write) {
    try {
        write();
        return WriteOutcome::Stored;
    } catch (const DbError& error) {
        LogHelper::LogException(tag, std::current_exception(), context);
        if (error.IsOutage()) {
            _retryAt = std::chrono::steady_clock::now() + _retryDelay;
            return WriteOutcome::Outage;
        }
    } catch (const std::exception&) {
        LogHelper::LogException("[PGWorker] action failed", std::current_exception(), context);
    }
    return WriteOutcome::Refused;
}

WriteOutcome WriteQueue::TryUpsert(Table table, const Row& row) {
    return Try("[PG] Upsert Error", NameOf(table) + "/" + row.Key, [&] { _database.Upsert(table, {&row, 1}); });
}

WriteOutcome WriteQueue::TryDelete(Table table, std::span<const std::string> keys) {
    const auto write = [&] { _database.Delete(table, keys); };
    return keys.size() == 1 ? Try("[PG] Delete Error", NameOf(table) + "/" + keys.front(), write)
                            : Try("[PG] BulkDelete error", "table=" + NameOf(table), write);
}

// Writes hold whole documents, so only the newest of a row matters.
void WriteQueue::Settle(WriteOutcome outcome, Table table, std::string key, std::optional<std::string> document) {
    if (outcome == WriteOutcome::Stored) {
        // A kept older write of this row must go, or a repeat would undo the newer one.
        _failed.erase({table, std::move(key)});
    } else {
        // A row that failed as number 3 and again as 8 is repeated in the place of 8.
        _failed[{table, std::move(key)}] = {_nextOrder++, std::move(document)};
    }
}

WriteQueue::ChunkResult WriteQueue::WriteChunk(Table table, const std::vector<Row>& chunk) {
    const WriteOutcome whole =
        Try("[PG] BulkUpsert chunk error", "table=" + NameOf(table), [&] { _database.Upsert(table, chunk); });
    // A refused chunk is tried again row by row, so it starts as Stored. If the second of three
    // rows is refused, the others are stored and the result is Refused with one key; if it meets
    // an outage, the third is not tried and both keys fail.
    ChunkResult result{.Outcome = whole == WriteOutcome::Outage ? whole : WriteOutcome::Stored, .FailedKeys = {}};
    for (const Row& row : chunk) {
        // One bad document must not hold back the rest of its chunk.
        const bool retry = whole == WriteOutcome::Refused && result.Outcome != WriteOutcome::Outage;
        const WriteOutcome outcome = retry ? TryUpsert(table, row) : result.Outcome;
        if (outcome == WriteOutcome::Stored) {
            _failed.erase({table, row.Key});
        } else {
            result.Outcome = outcome;
            result.FailedKeys.push_back(row.Key);
        }
    }
    return result;
}

WriteOutcome WriteQueue::Repeat() {
    // Cleared first; a new outage sets it again.
    _retryAt.reset();
    std::vector<decltype(_failed)::iterator> writes;
    for (auto write = _failed.begin(); write != _failed.end(); ++write) {
        writes.push_back(write);
    }
    // The map is ordered by table and key, but the writes are to go in the order in which they
    // failed. Erasing from the map leaves the other iterators valid.
    std::ranges::sort(writes, {}, [](auto write) { return write->second.Order; });

    WriteOutcome worst = WriteOutcome::Stored;
    for (const auto write : writes) {
        const auto& [table, key] = write->first;
        const std::optional<std::string>& document = write->second.Document;
        const WriteOutcome outcome = document ? TryUpsert(table, {key, *document}) : TryDelete(table, {&key, 1});
        if (outcome == WriteOutcome::Outage) {
            return outcome;
        }
        if (outcome == WriteOutcome::Stored) {
            _failed.erase(write);
        }
        worst = std::max(worst, outcome);
    }
    return worst;
}

}  // namespace pelmix::store
