// The account server's documents in PostgreSQL: one table of JSON documents by kind and id, read whole at start-up.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/db_pool.h"

namespace pelmix::shooter {

struct AccountDocument {
    std::string Kind;
    std::string Id;
    // Nothing deletes the document.
    std::optional<std::string> Json;
};

class AccountsStore {
public:
    // Creates the database and its table when they are missing. Throws DbError.
    explicit AccountsStore(const std::string& connectionString);

    // Every document of a kind, by id.
    std::map<std::string, std::string> LoadAll(const std::string& kind);

    // Whether the database answers now, and whether it holds the table; neither throws.
    bool IsReachable();
    bool HasTable();

    // All or none, in one transaction. Throws DbError.
    void Save(const std::vector<AccountDocument>& changes);

private:
    DbPool _pool;
};

}  // namespace pelmix::shooter
