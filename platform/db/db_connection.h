// One connection to PostgreSQL. Every call blocks its thread and throws DbError on failure.
#pragma once

#include "platform/db/connection_settings.h"
#include "platform/db/db_error.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

struct pg_conn;
struct pg_result;

namespace pelmix {

// The value, as text, of "@Name" in a statement. NUL characters, which PostgreSQL cannot hold, are left out.
struct DbParameter {
    std::string_view Name;
    std::string_view Value;
};

// The rows that a statement gave, as text. SQL NULL reads as the empty text.
class DbResult {
public:
    explicit DbResult(pg_result* result);

    int RowCount() const;
    std::string_view Value(int row, int column) const;
    bool IsNull(int row, int column) const;

private:
    friend class DbConnection;
    std::unique_ptr<pg_result, void (*)(pg_result*)> _result;
};

class DbConnection {
public:
    explicit DbConnection(const ConnectionSettings& settings);

    DbResult Execute(std::string_view statement, std::initializer_list<DbParameter> parameters = {});

    // Runs the statement once for each row, all or none, without a round trip for each. `values` holds row after row,
    // one value for each of `names`.
    void ExecuteForEach(std::string_view statement, std::initializer_list<std::string_view> names,
                        std::span<const std::string_view> values);

    // Hands over the first column of each row as it arrives, so that a table is never held whole.
    void Stream(std::string_view statement, std::chrono::seconds timeout,
                const std::function<void(std::string_view)>& onRow);

    // Commits what `work` did when it returns. When it throws, the connection is closed and nothing of it stays.
    void InTransaction(const std::function<void()>& work);

    // Whether the connection is open, between statements and outside any transaction.
    bool IsReusable() const;

    // `name` as a quoted identifier, for the few places where a statement cannot take a parameter.
    std::string QuoteName(std::string_view name);

private:
    void Require(int succeeded);
    void Await(short events, std::chrono::seconds timeout);
    void FinishSending();
    DbResult NextResult(std::chrono::seconds timeout);
    DbResult ReadToEnd();
    static void ThrowIfFailed(const DbResult& result);

    std::unique_ptr<pg_conn, void (*)(pg_conn*)> _connection;
    std::chrono::seconds _commandTimeout;
};

// Creates the database that the settings name, through the maintenance database. False when it existed already.
bool EnsureDatabase(const ConnectionSettings& settings);

// JSON text without its "\u0000" escapes, which the JSONB type refuses.
std::string WithoutNulEscapes(std::string json);

}  // namespace pelmix
