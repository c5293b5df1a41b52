// The one road of every write to the database, so that no older text can overwrite a newer one.
#pragma once

#include "server/store/storage/document_database.h"

#include <future>
#include <map>
#include <optional>
#include <thread>

namespace pelmix::store {

/// How a piece of writing ended, from best to worst.
enum class WriteOutcome {
    Stored,
    Refused,  ///< The database would not take some of it.
    Outage,   ///< The database is away.
};

/// Any thread may queue; one worker writes, in the order of the calls. Queue a document under the same lock under
/// which its text was taken.
class WriteQueue {
public:
    struct ChunkResult {
        WriteOutcome Outcome = WriteOutcome::Stored;
        std::vector<std::string> FailedKeys;
    };

    /// Starts the worker. While the database is away it tries again every `retryDelay`.
    WriteQueue(DocumentDatabase& database, std::chrono::milliseconds retryDelay);
    /// Finishes what is queued.
    ~WriteQueue();

    // When one of these fails it is kept and repeated, until it is stored or a newer write of its row replaces it.
    void UpsertToPg(Table table, Row row);
    void DeleteFromPg(Table table, std::string key);
    void BulkDeleteFromPg(Table table, std::vector<std::string> keys);

    // The caller of these learns what failed, and sees to it.
    std::future<ChunkResult> BulkUpsertToPg(Table table, std::vector<Row> chunk);
    std::future<WriteOutcome> ReplaceTable(Table table, std::vector<Row> rows);

    /// Once this is `Stored`, every write queued before it is in the database.
    std::future<WriteOutcome> RepeatFailedWrites();

private:
    struct FailedWrite {
        std::uint64_t Order;
        std::optional<std::string> Document;  ///< None for a delete.
    };

    template <class Job>
    auto Queue(Job job);
    void Work();

    // On the worker.
    WriteOutcome Try(std::string_view tag, const std::string& context, const std::function<void()>& write);
    WriteOutcome TryUpsert(Table table, const Row& row);
    WriteOutcome TryDelete(Table table, std::span<const std::string> keys);
    void Settle(WriteOutcome outcome, Table table, std::string key, std::optional<std::string> document);
    ChunkResult WriteChunk(Table table, const std::vector<Row>& chunk);
    WriteOutcome Repeat();

    DocumentDatabase& _database;
    const std::chrono::milliseconds _retryDelay;

    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<std::packaged_task<void()>> _writeQueue;
    bool _workerRunning = true;

    // The worker's own.
    std::map<std::pair<Table, std::string>, FailedWrite> _failed;
    std::uint64_t _nextOrder = 0;
    std::optional<std::chrono::steady_clock::time_point> _retryAt;  // Set while the database is away.

    std::thread _writeWorker;
};

}  // namespace pelmix::store
