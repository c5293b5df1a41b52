// The error of every failed database operation.
#pragma once

#include <stdexcept>
#include <string>

namespace pelmix {

class DbError : public std::runtime_error {
public:
    // The SQL states given to failures that the client finds by itself.
    static constexpr const char* ConnectionFailure = "08006";
    static constexpr const char* InvalidAuthorization = "28000";

    DbError(const std::string& message, std::string sqlState)
        : runtime_error(message), _sqlState(std::move(sqlState)) {}

    const std::string& SqlState() const { return _sqlState; }

    // The server refused the user name or the password.
    bool IsAuthenticationFailure() const { return _sqlState.starts_with("28"); }

    // The server cannot be reached, is shutting down or is out of resources: no statement is to blame.
    bool IsOutage() const {
        return IsAuthenticationFailure() || _sqlState.starts_with("08") || _sqlState.starts_with("53") ||
               _sqlState.starts_with("57");
    }

private:
    std::string _sqlState;
};

}  // namespace pelmix
