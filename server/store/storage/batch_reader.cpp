#include "server/store/storage/batch_reader.h"

#include <future>
#include <utility>

namespace pelmix::store {
namespace {

constexpr std::size_t BatchBytes = 512 << 10;
constexpr std::size_t BatchesAtOnce = 8;

/// Documents in one buffer, each followed by a NUL, which no text of the database holds.
using Batch = std::string;

void WorkOn(const Batch& batch, const PrepareBatch& prepare, const std::shared_future<void>& earlier) {
    std::vector<std::string_view> documents;
    for (std::size_t at = 0; at < batch.size(); at += documents.back().size() + 1) {
        documents.emplace_back(&batch[at]);
    }
    const Action finish = prepare(documents);
    if (earlier.valid()) earlier.get();
    finish();
}

}  // namespace

void ForEachBatch(DocumentDatabase& database, Table table, const PrepareBatch& prepare) {
    // Dropping the last future of a batch waits for its thread, so none outlives this call, even after a failure.
    std::deque<std::shared_future<void>> running;
    Batch batch;
    const auto startBatch = [&] {
        std::shared_future<void> earlier = running.empty() ? std::shared_future<void>() : running.back();
        running.push_back(
            std::async(std::launch::async, [&prepare, full = std::exchange(batch, {}), earlier]() mutable {
                // Each finished batch lets go of the one before, or the last would keep them all.
                WorkOn(Batch(std::move(full)), prepare, std::exchange(earlier, {}));
            }));
    };
    database.StreamAllFromPg(table, [&](std::string_view document) {
        if (batch.size() + document.size() >= BatchBytes) {
            startBatch();
            batch.reserve(BatchBytes);
        }
        if (running.size() == BatchesAtOnce) {
            running.front().get();
            running.pop_front();
        }
        batch.append(document).push_back('\0');
    });
    startBatch();
    running.back().get();
}

}  // namespace pelmix::store
