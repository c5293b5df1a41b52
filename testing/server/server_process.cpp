/*
 * Launches the server program with a command line built from the test's database, folder and
 * flags, then blocks until the process reports its port.
 */
#include "testing/server/server_process.h"

namespace pelmix {
namespace {

std::vector<std::string> CommandFor(const std::string& database, const std::string& folder,
                                    const std::vector<std::string>& flags) {
    std::vector<std::string> command = {"pelmix-server", "app",  "--bind",     "127.0.0.1", "--port", "0",
                                        "--data-dir",    folder, "--database", database};
    command.insert(command.end(), flags.begin(), flags.end());
    return command;
}

}  // namespace

// Members initialise in declaration order: the folder exists before its path enters the command,
// and the process runs before its port is read.
ServerProcess::ServerProcess(const std::string& database, const std::vector<std::string>& flags,
                             const ChildProcess::Environment& environment)
    : Process(CommandFor(database, DataFolder.Path(), flags), environment), Port(Process.WaitUntilListening()) {}

}  // namespace pelmix
