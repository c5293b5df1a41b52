// The SQL of the store: nine tables of JSON documents under text keys.
#pragma once

#include "platform/db/db_pool.h"

namespace pelmix::store {

enum class Table {
    Userinformation,
    GroupChatData,
    Conversation,
    Blocks,
    AdminList,
    SavedGameData,
    ClanData,
    WeekMonthLevelData,
    BannedIpList,
};

std::string NameOf(Table table);

struct Row {
    std::string Key;
    std::string Document;
};

/// Any thread may call it. Every call waits for the database, and throws `DbError` unless it says otherwise.
class DocumentDatabase {
public:
    using OnDocument = std::function<void(std::string_view)>;

    explicit DocumentDatabase(std::string_view pgConnectionString);

    // These two log a failure and return: a role that may not create anything can still use what is there.
    void EnsureDatabaseExists();
    void EnsurePgTables();

    // Each of these is one transaction.
    void Upsert(Table table, std::span<const Row> rows);
    void Delete(Table table, std::span<const std::string> keys);
    void ReplaceAll(Table table, std::span<const Row> rows);

    void StreamAllFromPg(Table table, const OnDocument& onDocument);
    /// The users whose `ReloadFromDB` an operator has set.
    void StreamFlaggedUsers(const OnDocument& onDocument);

private:
    DbPool _pool;
};

}  // namespace pelmix::store
