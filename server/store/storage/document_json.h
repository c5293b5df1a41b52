// Records to and from the text of their rows.
#pragma once

#include "platform/json/json.h"
#include "server/store/storage/document_database.h"

#include <optional>

namespace pelmix::store {

template <class Document>
Row ToRow(std::string key, const Document& document) {
    return {std::move(key), WithoutNulEscapes(WriteJson(document, Dialect::Plain))};
}

/// Hands over every readable document of the table, and skips the others.
template <class Document, class Take>
void ForEachDocument(DocumentDatabase& database, Table table, Take take) {
    database.StreamAllFromPg(table, [&](std::string_view text) {
        if (std::optional<Document> document = TryReadJson<Document>(text, Dialect::Plain)) {
            take(std::move(*document));
        }
    });
}

}  // namespace pelmix::store
