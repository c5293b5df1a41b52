// The chat's three PostgreSQL tables. Every call blocks, and any thread may make it.
#pragma once

#include "platform/db/db_pool.h"

#include <optional>

namespace pelmix::chat {

inline constexpr char ChatDatabaseName[] = "VantoChat";
inline constexpr std::string_view ConversationsTable = "conversations";
inline constexpr std::string_view GroupsTable = "groups";

struct StoredMedia {
    std::string Base64;
    std::string Mime;
};

// One change that waits for the writer.
struct TableWrite {
    enum class Kind { Upsert, Delete, MediaMeta, Media };

    Kind What = Kind::Upsert;
    std::string_view Table;
    std::string Id;
    std::string Data;  // The document, or a file's base64 text.
    std::string Mime;
    std::int64_t Size = 0;
};

class ChatTables {
public:
    using RowHandler = std::function<void(std::string_view id, std::string_view value)>;

    explicit ChatTables(ConnectionSettings settings) : _pool(std::move(settings)) {}

    // These log their failures.
    bool EnsureDatabase();
    void EnsureTables();
    void EnsureMediaTable();
    bool Write(const TableWrite& write);
    bool MediaExists(const std::string& id);
    // Empty for an unknown file.
    std::string GetMediaMime(const std::string& id);
    // Nothing, too, for a file whose bytes are on disk.
    std::optional<StoredMedia> GetMedia(const std::string& id);

    // These throw DbError. The values are the documents, and the files' MIME types.
    void StreamAll(std::string_view table, const RowHandler& onRow);
    void StreamAllMediaMeta(const RowHandler& onRow);

private:
    void StreamColumn(std::string_view table, std::string_view column, const RowHandler& onRow);

    DbPool _pool;
};

}  // namespace pelmix::chat
