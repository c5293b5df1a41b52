// Reads a table in batches that several threads work on while the next rows arrive.
#pragma once

#include "platform/async/action.h"
#include "server/store/storage/document_database.h"

namespace pelmix::store {

/// Runs on any thread, beside other batches. The actions that it returns run one at a time, in the table's order.
using PrepareBatch = std::function<Action(std::span<const std::string_view> documents)>;

/// Returns when every batch is done. Holds only a few batches at once, never the table.
void ForEachBatch(DocumentDatabase& database, Table table, const PrepareBatch& prepare);

}  // namespace pelmix::store
