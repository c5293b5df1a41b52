// The real `pelmix-server app` as a child process, on a free port of the loopback address.
#pragma once

#include "platform/files/files.h"
#include "testing/process/child_process.h"

namespace pelmix {

// A test that uses it lists `PROGRAMS pelmix-server`.
class ServerProcess {
public:
    // Returns once the server is ready. `database` is the text of --database.
    explicit ServerProcess(const std::string& database, const std::vector<std::string>& flags = {},
                           const ChildProcess::Environment& environment = {});

    const TemporaryFolder DataFolder;
    ChildProcess Process;
    const uint16_t Port;
};

}  // namespace pelmix
