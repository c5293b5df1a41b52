// Where a PostgreSQL database is and how to pool connections to it, read from a "key=value;key=value" text.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace pelmix {

struct ConnectionSettings {
    std::string Host = "localhost";  // A name, an address, or the folder of a local socket.
    int Port = 5432;
    std::string Username = "postgres";
    std::string Password;
    std::string Database;
    std::string SslMode = "prefer";
    bool Pooling = true;
    int MinimumPoolSize = 2;
    int MaximumPoolSize = 20;
    std::chrono::seconds ConnectionIdleLifetime{300};
    std::chrono::seconds Timeout{15};         // For connecting, and for waiting on a full pool.
    std::chrono::seconds CommandTimeout{30};  // The longest silence of the server during a statement.

    // Keys ignore letter case and blanks ("Maximum Pool Size"). A value may stand in single or double quotes, inside
    // which a doubled quote is the quote itself. Throws std::invalid_argument, whose message never repeats a value.
    static ConnectionSettings Parse(std::string_view text, std::string_view defaultDatabase);
};

}  // namespace pelmix
