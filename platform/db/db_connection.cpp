#include "platform/db/db_connection.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <thread>

namespace pelmix {
namespace {

constexpr const char* MaintenanceDatabase = "postgres";

// libpq spreads one message over several indented lines.
std::string OneLine(std::string_view message) {
    std::string line;
    for (const char c : message) {
        if (!std::isspace(static_cast<unsigned char>(c)))
            line += c;
        else if (!line.ends_with(' '))
            line += ' ';
    }
    if (line.ends_with(' ')) line.pop_back();
    return line;
}

// libpq gives no SQL state for a refused connection, so a refused login is told by its wording.
DbError ConnectionError(const PGconn* connection) {
    const std::string message = OneLine(PQerrorMessage(connection));
    const auto says = [&](std::string_view words) { return message.find(words) != std::string::npos; };
    const bool refusedLogin = says("authentication failed") || says("no password supplied") ||
                              says("no pg_hba.conf entry") || (says("role \"") && says("does not exist"));
    return {message, refusedLogin ? DbError::InvalidAuthorization : DbError::ConnectionFailure};
}

// Turns each "@name" into the "$1", "$2" … that the server understands.
std::string Numbered(std::string_view statement, std::span<const std::string_view> names) {
    const auto isNameCharacter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    std::string text;
    for (auto at = statement.begin(); at != statement.end();) {
        if (*at == '@') {
            const auto end = std::find_if_not(at + 1, statement.end(), isNameCharacter);
            const auto name = std::ranges::find(names, std::string_view(at + 1, end));
            if (name != names.end()) {
                text += '$' + std::to_string(name - names.begin() + 1);
                at = end;
                continue;
            }
        }
        text += *at++;
    }
    return text;
}

// Values in the form libpq takes them: an array of C strings.
class BoundValues {
public:
    explicit BoundValues(std::span<const std::string_view> values) : _texts(values.begin(), values.end()) {
        for (std::string& text : _texts) {
            if (text.find('\0') != std::string::npos) std::erase(text, '\0');
            _pointers.push_back(text.c_str());
        }
    }

    int Count() const { return static_cast<int>(_pointers.size()); }
    const char* const* Pointers() const { return _pointers.data(); }

private:
    std::vector<std::string> _texts;
    std::vector<const char*> _pointers;
};

PGconn* Connect(const ConnectionSettings& settings) {
    const std::string port = std::to_string(settings.Port);
    const std::string timeout = std::to_string(settings.Timeout.count());
    const char* const keys[] = {
        "host", "port", "user", "password", "dbname", "sslmode", "connect_timeout", "client_encoding", nullptr};
    const char* const values[] = {settings.Host.c_str(),
                                  port.c_str(),
                                  settings.Username.c_str(),
                                  settings.Password.c_str(),
                                  settings.Database.c_str(),
                                  settings.SslMode.c_str(),
                                  timeout.c_str(),
                                  "UTF8",
                                  nullptr};
    return PQconnectdbParams(keys, values, 0);
}

bool IsReadable(const PGconn* connection) {
    pollfd socket{PQsocket(connection), POLLIN, 0};
    return poll(&socket, 1, 0) != 0;
}

}  // namespace

DbResult::DbResult(pg_result* result) : _result(result, PQclear) {}

int DbResult::RowCount() const {
    return PQntuples(_result.get());
}

std::string_view DbResult::Value(int row, int column) const {
    return {PQgetvalue(_result.get(), row, column), static_cast<size_t>(PQgetlength(_result.get(), row, column))};
}

bool DbResult::IsNull(int row, int column) const {
    return PQgetisnull(_result.get(), row, column) != 0;
}

DbConnection::DbConnection(const ConnectionSettings& settings)
    : _connection(Connect(settings), PQfinish), _commandTimeout(settings.CommandTimeout) {
    Require(PQstatus(_connection.get()) == CONNECTION_OK);
    // Notices ("relation already exists, skipping") would go to standard error.
    PQsetNoticeProcessor(_connection.get(), [](void*, const char*) {}, nullptr);
    // Only so can a server that has gone silent be given up on.
    Require(PQsetnonblocking(_connection.get(), 1) == 0);
}

DbResult DbConnection::Execute(std::string_view statement, std::initializer_list<DbParameter> parameters) {
    std::vector<std::string_view> names;
    std::vector<std::string_view> values;
    for (const DbParameter& parameter : parameters) {
        names.push_back(parameter.Name);
        values.push_back(parameter.Value);
    }
    const BoundValues bound(values);
    Require(PQsendQueryParams(_connection.get(), Numbered(statement, names).c_str(), bound.Count(), nullptr,
                              bound.Pointers(), nullptr, nullptr, 0));
    FinishSending();
    DbResult result = ReadToEnd();
    ThrowIfFailed(result);
    return result;
}

void DbConnection::ExecuteForEach(std::string_view statement, std::initializer_list<std::string_view> names,
                                  std::span<const std::string_view> values) {
    // The statements of a pipeline up to its sync point are one transaction.
    PGconn* connection = _connection.get();
    Require(PQenterPipelineMode(connection));
    Require(PQsendPrepare(connection, "", Numbered(statement, names).c_str(), 0, nullptr));
    size_t pending = 1;
    for (size_t at = 0; at < values.size(); at += names.size(), ++pending) {
        const BoundValues bound(values.subspan(at, names.size()));
        Require(PQsendQueryPrepared(connection, "", bound.Count(), bound.Pointers(), nullptr, nullptr, 0));
    }
    Require(PQpipelineSync(connection));
    FinishSending();

    // A failure leaves the connection in pipeline mode, where it is not reusable and so gets closed.
    for (; pending > 0; --pending) ThrowIfFailed(ReadToEnd());
    ThrowIfFailed(NextResult(_commandTimeout));
    Require(PQexitPipelineMode(connection));
}

void DbConnection::Stream(std::string_view statement, std::chrono::seconds timeout,
                          const std::function<void(std::string_view)>& onRow) {
    Require(PQsendQuery(_connection.get(), std::string(statement).c_str()));
    Require(PQsetSingleRowMode(_connection.get()));
    FinishSending();
    for (DbResult row = NextResult(timeout); row._result; row = NextResult(timeout)) {
        ThrowIfFailed(row);
        if (row.RowCount() == 0) continue;
        onRow(row.Value(0, 0));
        // The server is the slower side, and sends 8 KB at a time. A reader who waits for each piece makes it pay for a
        // wake-up every time; this pause is shorter than the socket takes to fill.
        constexpr std::chrono::microseconds GatherTime{300};
        if (PQisBusy(_connection.get()) && !IsReadable(_connection.get())) std::this_thread::sleep_for(GatherTime);
    }
}

void DbConnection::InTransaction(const std::function<void()>& work) {
    Execute("BEGIN");
    try {
        work();
    } catch (...) {
        _connection.reset();
        throw;
    }
    Execute("COMMIT");
}

bool DbConnection::IsReusable() const {
    const PGconn* connection = _connection.get();
    if (PQtransactionStatus(connection) != PQTRANS_IDLE || PQpipelineStatus(connection) != PQ_PIPELINE_OFF)
        return false;
    // A server speaks unasked only to say that it is closing the connection.
    return !IsReadable(connection);
}

std::string DbConnection::QuoteName(std::string_view name) {
    const std::unique_ptr<char, void (*)(void*)> quoted(PQescapeIdentifier(_connection.get(), name.data(), name.size()),
                                                        PQfreemem);
    Require(quoted != nullptr);
    return quoted.get();
}

void DbConnection::Require(int succeeded) {
    if (!succeeded) throw ConnectionError(_connection.get());
}

void DbConnection::Await(short events, std::chrono::seconds timeout) {
    pollfd socket{PQsocket(_connection.get()), events, 0};
    Require(socket.fd >= 0);
    int ready = 0;
    do ready = poll(&socket, 1, static_cast<int>(std::chrono::milliseconds(timeout).count()));
    while (ready < 0 && errno == EINTR);
    if (ready <= 0) {
        _connection.reset();
        throw DbError("the database server did not answer in time", DbError::ConnectionFailure);
    }
    Require(PQconsumeInput(_connection.get()));
}

void DbConnection::FinishSending() {
    while (const int state = PQflush(_connection.get())) {
        Require(state > 0);
        Await(POLLIN | POLLOUT, _commandTimeout);
    }
}

DbResult DbConnection::NextResult(std::chrono::seconds timeout) {
    while (PQisBusy(_connection.get())) Await(POLLIN, timeout);
    return DbResult(PQgetResult(_connection.get()));
}

// The result of one statement. libpq ends each statement's results with a null one.
DbResult DbConnection::ReadToEnd() {
    DbResult last = NextResult(_commandTimeout);
    for (DbResult next = NextResult(_commandTimeout); next._result; next = NextResult(_commandTimeout))
        last = std::move(next);
    Require(last._result != nullptr);
    return last;
}

void DbConnection::ThrowIfFailed(const DbResult& result) {
    const PGresult* raw = result._result.get();
    if (PQresultStatus(raw) != PGRES_FATAL_ERROR) return;
    // The primary message only: the details quote the row, which may hold personal data.
    const char* message = PQresultErrorField(raw, PG_DIAG_MESSAGE_PRIMARY);
    const char* state = PQresultErrorField(raw, PG_DIAG_SQLSTATE);
    throw DbError(OneLine(message ? message : PQresultErrorMessage(raw)), state ? state : DbError::ConnectionFailure);
}

bool EnsureDatabase(const ConnectionSettings& settings) {
    ConnectionSettings maintenance = settings;
    maintenance.Database = MaintenanceDatabase;
    DbConnection connection(maintenance);
    if (connection.Execute("SELECT 1 FROM pg_database WHERE datname = @name;", {{"name", settings.Database}})
            .RowCount() > 0)
        return false;
    connection.Execute("CREATE DATABASE " + connection.QuoteName(settings.Database) + ";");
    return true;
}

std::string WithoutNulEscapes(std::string json) {
    constexpr std::string_view NulEscape = "\\u0000";
    if (json.find(NulEscape) == std::string::npos) return json;
    std::string kept;
    for (std::string_view rest = json; !rest.empty();) {
        // Other escapes are stepped over whole, so that an escaped backslash followed by "u0000" stays.
        const bool isNul = rest.starts_with(NulEscape);
        const std::string_view piece = rest.substr(0, isNul ? NulEscape.size() : rest.front() == '\\' ? 2 : 1);
        if (!isNul) kept += piece;
        rest.remove_prefix(piece.size());
    }
    return kept;
}

}  // namespace pelmix
