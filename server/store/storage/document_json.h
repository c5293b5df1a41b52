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

/// A document read from its text over `blank`: what the text lacks keeps the blank's values. Nothing for one that
/// cannot be read.
template <class Document>
std::optional<Document> TryReadDocument(std::string_view text, const Document& blank) {
    Document document = blank;
    try {
        ReadJsonInto(text, TypeOf<Document>(), &document, Dialect::Plain);
    } catch (const JsonError&) {
        return std::nullopt;
    }
    return document;
}

/// Hands over every readable document of the table, in the table's order, and skips the others. Parsing is slower than
/// the database, so batches are parsed side by side: `take` runs on other threads, but never on two at once. What a
/// document's text lacks keeps the value of `blank`'s.
template <class Document, class Take>
void ForEachDocument(DocumentDatabase& database, Table table, Take take, const Document& blank = {}) {
    ForEachBatch(database, table, [&](std::span<const std::string_view> texts) -> Action {
        std::vector<Document> documents;
        documents.reserve(texts.size());
        for (const std::string_view text : texts) {
            if (std::optional<Document> document = TryReadDocument(text, blank)) {
                documents.push_back(std::move(*document));
            }
        }
        return [&take, documents = std::move(documents)]() mutable {
            for (Document& document : documents) take(std::move(document));
        };
    });
}

}  // namespace pelmix::store
