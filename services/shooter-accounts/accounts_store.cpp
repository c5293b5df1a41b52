/*
 * Keeps JSON documents in one PostgreSQL table, by kind and id, through a pool of connections. The
 * constructor makes sure of the database and then of the table, which the loads and saves count
 * on. Save writes a batch in one transaction, while the two checks answer false for a failure
 * where the other methods let it through.
 */
#include "services/shooter-accounts/accounts_store.h"

namespace pelmix::shooter {

AccountsStore::AccountsStore(const std::string& connectionString)
    : _pool(ConnectionSettings::Parse(connectionString, "ZorvAccounts")) {
    // The database has to exist before the pool opens its first connection to it. The primary key
    // made next is what Save's ON CONFLICT needs.
    EnsureDatabase(_pool.Settings());
    _pool.Open()->Execute(
        "CREATE TABLE IF NOT EXISTS shooter_documents (kind TEXT NOT NULL, id TEXT NOT NULL, body JSONB NOT NULL, "
        "PRIMARY KEY (kind, id))");
}

std::map<std::string, std::string> AccountsStore::LoadAll(const std::string& kind) {
    const DbResult rows =
        _pool.Open()->Execute("SELECT id, body::text FROM shooter_documents WHERE kind = @Kind", {{"Kind", kind}});
    std::map<std::string, std::string> documents;
    for (int row = 0; row < rows.RowCount(); ++row) {
        documents.emplace(std::string(rows.Value(row, 0)), std::string(rows.Value(row, 1)));
    }
    return documents;
}

bool AccountsStore::IsReachable() {
    try {
        _pool.Open()->Execute("SELECT 1");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool AccountsStore::HasTable() {
    try {
        // to_regclass gives NULL for a missing table instead of an error.
        const DbResult rows = _pool.Open()->Execute("SELECT to_regclass('shooter_documents') IS NOT NULL");
        return rows.RowCount() == 1 && (rows.Value(0, 0) == "t" || rows.Value(0, 0) == "true");
    } catch (const std::exception&) {
        return false;
    }
}

void AccountsStore::Save(const std::vector<AccountDocument>& changes) {
    if (changes.empty()) return;
    DbPool::Lease connection = _pool.Open();
    connection->InTransaction([&] {
        for (const AccountDocument& change : changes) {
            if (change.Json) {
                // jsonb refuses the escape of a NUL character, and one such text would undo the
                // whole batch.
                const std::string body = WithoutNulEscapes(*change.Json);
                connection->Execute(
                    "INSERT INTO shooter_documents (kind, id, body) VALUES (@Kind, @Id, @Body::jsonb) "
                    "ON CONFLICT (kind, id) DO UPDATE SET body = EXCLUDED.body",
                    {{"Kind", change.Kind}, {"Id", change.Id}, {"Body", body}});
            } else {
                connection->Execute("DELETE FROM shooter_documents WHERE kind = @Kind AND id = @Id",
                                    {{"Kind", change.Kind}, {"Id", change.Id}});
            }
        }
    });
}

}  // namespace pelmix::shooter
