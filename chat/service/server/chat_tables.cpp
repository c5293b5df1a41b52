/*
 * Turns the store's reads and writes into SQL. Each operation takes a connection from the pool,
 * which is the only state that they share. Setup, single writes and lookups log a failure and give
 * false or an empty result. The walks through whole tables let errors out instead, so that a load
 * that broke off is not taken for a short table. The database and its tables must be made before
 * the rest is of use.
 */
#include "chat/service/server/chat_tables.h"

#include "platform/log/log.h"
#include "platform/text/numbers.h"

namespace pelmix::chat {
namespace {

// Only the walks through whole tables are given this limit.
constexpr std::chrono::seconds WalkTimeout{60};

void LogUnreachable(const DbError& error) {
    if (error.IsAuthenticationFailure()) {
        Log::Error(
            "[ChatDB] PostgreSQL authentication failed.\n"
            "The username/password in ConnectionString does not match your PostgreSQL server.\n"
            "Fix the Connection String field on the ChatDatabase component (ChatServer object):\n"
            "Username=postgres;Password=<your real postgres password>\n"
            "Details: {}",
            error.what());
    } else {
        Log::Error(
            "[ChatDB] Could not connect to PostgreSQL.\n"
            "Make sure that it is running and that Host/Port are correct (default: localhost, port 5432).\n"
            "Details: {}",
            error.what());
    }
}

// A parameter can stand for a value but not for a table, so the table's name becomes part of the
// statement. It must come from the code's own constants, never from a packet.
void Execute(DbConnection& connection, const TableWrite& write) {
    switch (write.What) {
        case TableWrite::Kind::Upsert:
            // Writing the same document twice leaves the same row, so a failed write can be
            // repeated. For one id the last write wins, so the order of writes matters.
            // PostgreSQL's jsonb refuses the escape for the NUL character, and one such character
            // would otherwise fail the whole document.
            connection.Execute(fmt::format("INSERT INTO {} (id, data) VALUES (@id, @data::jsonb) "
                                           "ON CONFLICT (id) DO UPDATE SET data = EXCLUDED.data;",
                                           write.Table),
                               {{"id", write.Id}, {"data", WithoutNulEscapes(write.Data)}});
            break;
        case TableWrite::Kind::Delete:
            connection.Execute(fmt::format("DELETE FROM {} WHERE id=@id;", write.Table), {{"id", write.Id}});
            break;
        case TableWrite::Kind::MediaMeta:
            // This leaves `data` null, and `GetMedia` reports such a row as nothing. The first row
            // for an id stays: a later write with another type or size changes nothing.
            connection.Execute(
                "INSERT INTO media (id, mime, size) VALUES (@id, @mime, @size) ON CONFLICT (id) DO NOTHING;",
                {{"id", write.Id}, {"mime", write.Mime}, {"size", std::to_string(write.Size)}});
            break;
        case TableWrite::Kind::Media:
            connection.Execute(
                "INSERT INTO media (id, data, mime) VALUES (@id, @data, @mime) ON CONFLICT (id) DO NOTHING;",
                {{"id", write.Id}, {"data", write.Data}, {"mime", write.Mime}});
            break;
    }
}

// Names the write for the log by kind and id, and keeps the document or file text out of it.
std::string Describe(const TableWrite& write) {
    switch (write.What) {
        case TableWrite::Kind::Upsert: return fmt::format("upsert {}/{}", write.Table, write.Id);
        case TableWrite::Kind::Delete: return fmt::format("delete {}/{}", write.Table, write.Id);
        case TableWrite::Kind::MediaMeta: return "UpsertMediaMeta " + write.Id;
        default: return "UpsertMedia " + write.Id;
    }
}

// Runs the work; its failure is logged under that name and gives false.
bool Attempt(std::string_view name, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        Log::Error("[ChatDB] {}: {}", name, error.what());
        return false;
    }
}

}  // namespace

bool ChatTables::EnsureDatabase() {
    try {
        // The namespace is needed: inside the class the bare name would find this method, which
        // takes no settings.
        const bool created = pelmix::EnsureDatabase(_pool.Settings());
        Log::Info("[ChatDB] Database '{}' {}", _pool.Settings().Database, created ? "created" : "already exists");
        return true;
    } catch (const DbError& error) {
        LogUnreachable(error);
    } catch (const std::exception& error) {
        Log::Error("[ChatDB] EnsureDatabase failed: {}", error.what());
    }
    return false;
}

void ChatTables::EnsureTables() {
    Attempt("EnsureTables failed", [&] {
        // Both tables share one attempt, so a failure at the first leaves the second uncreated
        // too.
        for (const std::string_view table : {ConversationsTable, GroupsTable})
            _pool.Open()->Execute(
                fmt::format("CREATE TABLE IF NOT EXISTS {} (id TEXT PRIMARY KEY, data JSONB);", table));
        Log::Info("[ChatDB] Tables ready");
    });
}

void ChatTables::EnsureMediaTable() {
    Attempt("EnsureMediaTable failed", [&] {
        const auto connection = _pool.Open();
        connection->Execute(
            "CREATE TABLE IF NOT EXISTS media (id TEXT PRIMARY KEY, data TEXT, mime TEXT, size BIGINT DEFAULT 0);");
        // `CREATE TABLE IF NOT EXISTS` leaves an existing table as it is, so a table made without
        // `size` gets the column here.
        connection->Execute("ALTER TABLE media ADD COLUMN IF NOT EXISTS size BIGINT DEFAULT 0;");
        Log::Info("[ChatDB] Media table ready");
    });
}

bool ChatTables::Write(const TableWrite& write) {
    // The connection is held until the statement has run, as the temporary lives to the end of the
    // full expression.
    return Attempt(Describe(write), [&] { Execute(*_pool.Open(), write); });
}

// False also when the query fails, so it does not prove that the file is unknown.
bool ChatTables::MediaExists(const std::string& id) {
    bool exists = false;
    Attempt("MediaExists", [&] {
        exists = _pool.Open()->Execute("SELECT 1 FROM media WHERE id=@id LIMIT 1;", {{"id", id}}).RowCount() > 0;
    });
    return exists;
}

std::string ChatTables::GetMediaMime(const std::string& id) {
    std::string mime;
    Attempt("GetMediaMime", [&] {
        const DbResult rows = _pool.Open()->Execute("SELECT mime FROM media WHERE id=@id LIMIT 1;", {{"id", id}});
        if (rows.RowCount() > 0) mime = rows.Value(0, 0);
    });
    return mime;
}

std::optional<StoredMedia> ChatTables::GetMedia(const std::string& id) {
    std::optional<StoredMedia> media;
    Attempt("GetMedia", [&] {
        const DbResult rows = _pool.Open()->Execute("SELECT data, mime FROM media WHERE id=@id LIMIT 1;", {{"id", id}});
        // Both values are copied, because `rows` ends with this lambda.
        if (rows.RowCount() > 0 && !rows.Value(0, 0).empty())
            media = StoredMedia{std::string(rows.Value(0, 0)), std::string(rows.Value(0, 1))};
    });
    return media;
}

void ChatTables::StreamAll(std::string_view table, const RowHandler& onRow) {
    StreamColumn(table, "data", onRow);
}

void ChatTables::StreamAllMediaMeta(const RowHandler& onRow) {
    StreamColumn("media", "mime", onRow);
}

// The length is counted in bytes, as `substr` counts: in UTF-8 an id of one accented letter is 1
// character but 2 bytes. Without `coalesce`, a null value would make the whole joined text null
// and lose the id as well.
void ChatTables::StreamColumn(std::string_view table, std::string_view column, const RowHandler& onRow) {
    // A stream carries one column, so each row comes as "<bytes of the id>:<id><value>".
    const std::string statement =
        fmt::format("SELECT octet_length(id) || ':' || id || coalesce({}::text, '') FROM {};", column, table);
    _pool.Open()->Stream(statement, WalkTimeout, [&](std::string_view row) {
        // The first colon always ends the length, even when the id has colons of its own. In
        // `4:ab12{}` the colon is at 1 and the length is 4, so the id is the 4 bytes from 2,
        // `ab12`, and the value starts at 6, `{}`.
        const std::size_t colon = row.find(':');
        const auto idLength = static_cast<std::size_t>(ParseInt(row.substr(0, colon)).value());
        onRow(row.substr(colon + 1, idLength), row.substr(colon + 1 + idLength));
    });
}

}  // namespace pelmix::chat
