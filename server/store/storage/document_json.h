// Records to and from the text of their rows.
#pragma once

#include "platform/json/json.h"
#include "server/store/storage/batch_reader.h"

#include <optional>

namespace pelmix::store {

template <class Document>
Row ToRow(std::string key, const Document& document) {
    return {std::move(key), WithoutNulEscapes(WriteJson(document, Dialect::Plain))};
}

/// Hands over every readable document of the table, in the table's order, and skips the others. Parsing is slower than
/// the database, so batches are parsed side by side: `take` runs on other threads, but never on two at once.
template <class Document, class Take>
void ForEachDocument(DocumentDatabase& database, Table table, Take take) {
    ForEachBatch(database, table, [&](std::span<const std::string_view> texts) -> Action {
        std::vector<Document> documents;
        documents.reserve(texts.size());
        for (const std::string_view text : texts) {
            if (std::optional<Document> document = TryReadJson<Document>(text, Dialect::Plain)) {
                documents.push_back(std::move(*document));
            }
        }
        return [&take, documents = std::move(documents)]() mutable {
            for (Document& document : documents) take(std::move(document));
        };
    });
}

}  // namespace pelmix::store
