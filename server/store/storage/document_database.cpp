/*
 * Stores documents as JSONB rows in PostgreSQL, one table for each kind, with an id and the
 * document in each row. Each operation borrows a connection from the pool for as long as it runs.
 * The two setup methods log database errors and carry on, while reads and writes let them reach
 * the caller. Run the setup first, database before tables, since the rest expects both to exist.
 */
#include "server/store/storage/document_database.h"

#include "platform/log/log.h"
#include "platform/log/log_helper.h"

namespace pelmix::store {
namespace {

constexpr std::string_view DefaultDatabase = "pelmixdb";
constexpr std::chrono::seconds TableReadTimeout{300};
constexpr std::chrono::seconds FlaggedReadTimeout{60};

/// In the order of `Table`.
constexpr const char* TableNames[] = {"Userinformation", "GroupChatData",      "Conversation",
                                      "Blocks",          "AdminList",          "SavedGameData",
                                      "ClanData",        "WeekMonthLevelData", "BannedIpList"};

// Flattens the rows into id, document, id, document, to fill the two parameters in turn. The
// values are views, so `rows` must outlive the call. Writing an id that exists replaces its
// document.
void UpsertOn(DbConnection& connection, Table table, std::span<const Row> rows) {
    std::vector<std::string_view> values;
    for (const Row& row : rows) {
        values.insert(values.end(), {row.Key, row.Document});
    }
    connection.ExecuteForEach(
        "INSERT INTO " + NameOf(table) +
            " (Id, Data) VALUES (@id, @data::jsonb) ON CONFLICT (Id) DO UPDATE SET Data = EXCLUDED.Data;",
        {"id", "data"}, values);
}

}  // namespace

std::string NameOf(Table table) {
    // The enum value is the index, so a new table needs its name at the same position.
    return TableNames[static_cast<std::size_t>(table)];
}

DocumentDatabase::DocumentDatabase(std::string_view pgConnectionString)
    : _pool(ConnectionSettings::Parse(pgConnectionString, DefaultDatabase)) {}

void DocumentDatabase::EnsureDatabaseExists() {
    try {
        const bool created = EnsureDatabase(_pool.Settings());
        Log::Info("[PG] Database '{}' {}.", _pool.Settings().Database, created ? "created" : "already exists");
    } catch (const DbError&) {
        LogHelper::LogException("[PG] EnsureDatabaseExists Error", std::current_exception());
    }
}

void DocumentDatabase::EnsurePgTables() {
    try {
        const DbPool::Lease connection = _pool.Open();
        for (const std::string name : TableNames) {
            connection->Execute("CREATE TABLE IF NOT EXISTS " + name + " (Id TEXT PRIMARY KEY, Data JSONB)");
        }
        Log::Info("[PG] Tables ensured.");
    } catch (const DbError&) {
        LogHelper::LogException("[PG] Table Creation Error", std::current_exception());
    }
}

void DocumentDatabase::Upsert(Table table, std::span<const Row> rows) {
    // The borrowed connection lives until the end of this statement, and so through the whole
    // write.
    UpsertOn(*_pool.Open(), table, rows);
}

void DocumentDatabase::Delete(Table table, std::span<const std::string> keys) {
    const std::vector<std::string_view> values(keys.begin(), keys.end());
    _pool.Open()->ExecuteForEach("DELETE FROM " + NameOf(table) + " WHERE Id = @id;", {"id"}, values);
}

void DocumentDatabase::ReplaceAll(Table table, std::span<const Row> rows) {
    const DbPool::Lease connection = _pool.Open();
    // Emptying and refilling form one transaction, so a failed insert does not leave the table
    // empty. Both must use this same connection, as another one would stand outside the
    // transaction.
    connection->InTransaction([&] {
        connection->Execute("TRUNCATE TABLE " + NameOf(table) + ";");
        UpsertOn(*connection, table, rows);
    });
}

void DocumentDatabase::StreamAllFromPg(Table table, const OnDocument& onDocument) {
    // The query sets no order, so callers should not count on one.
    _pool.Open()->Stream("SELECT Data FROM " + NameOf(table), TableReadTimeout, onDocument);
}

void DocumentDatabase::StreamFlaggedUsers(const OnDocument& onDocument) {
    // The ->> operator yields text, so a JSON true and the string "true" both match. Documents
    // without the key are left out.
    _pool.Open()->Stream("SELECT Data FROM Userinformation WHERE Data->>'ReloadFromDB' = 'true';", FlaggedReadTimeout,
                         onDocument);
}

}  // namespace pelmix::store
