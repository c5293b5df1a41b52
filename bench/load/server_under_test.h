// One role of the real `pelmix-server` as a child process, which can be ended, started again and measured.
#pragma once

#include "platform/async/date_time.h"
#include "platform/files/files.h"
#include "testing/process/child_process.h"

namespace pelmix::bench {

class ServerUnderTest {
public:
    static constexpr char TicketSecret[] = "the bench's ticket secret";

    // Returns once it listens, on a free port of the loopback address.
    ServerUnderTest(const std::string& role, const std::string& database, const std::vector<std::string>& flags = {});

    uint16_t Port() const { return _port; }
    // Of all its threads, in user and in kernel mode.
    Duration CpuTime() const;
    double ResidentKiB() const;
    // Of all its threads that live now, both those it gave up and those it was made to.
    long ContextSwitches() const;

    // Errors are not held against the process that runs now.
    void AllowErrors() { _mayLogErrors = true; }
    // What the server prints is appended to the file each time it ends. The server must log at the info level for the
    // transport's hand-overs and the minutely statistics to be in it.
    void KeepLog(std::string path) { _logPath = std::move(path); }
    // Throws unless it ends as that signal should end it, having logged no error.
    void End(int signal);
    // With the same database and folder, on a new port.
    void Start();

private:
    const TemporaryFolder _folder;
    std::vector<std::string> _command;
    std::optional<ChildProcess> _process;
    uint16_t _port = 0;
    bool _mayLogErrors = false;
    std::string _logPath;
};

// Reads one of the system's clocks of CPU time.
Duration ReadCpuClock(clockid_t clock);

}  // namespace pelmix::bench
