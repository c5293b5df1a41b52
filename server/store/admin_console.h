// The administration commands that the operator types on the server's standard input.
#pragma once

#include <string>
#include <string_view>

namespace pelmix {

class PostgresManager;

/// Carries out one line ("help" lists the commands) and gives the answer to print.
std::string RunAdminCommand(PostgresManager& db, std::string_view line);

}  // namespace pelmix
