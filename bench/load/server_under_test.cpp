/*
 * Runs a server role as a child process, judges how it ended by its exit status and its output,
 * and reads what it uses from the system. Start and End come in turn: the command stays the same,
 * while each Start replaces the process and the port. The readings are of the process that Start
 * made last.
 */
#include "bench/load/server_under_test.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "bench/load/require.h"
#include "platform/text/strings.h"
#include "protocol/ticket/ticket.h"

namespace pelmix::bench {
namespace {

// The ready line, and the complaints of slowness that a busy machine brings about.
constexpr std::string_view HarmlessTexts[] = {" is listening on ", "MAIN-THREAD STALL", "[TIMEOUT]"};

// Entries below an error, which a server logs only when asked to log at a lower level than its own: a busy machine
// makes it warn of slow rooms.
constexpr std::string_view QuietLevels[] = {" warning ", " info ", " debug "};

bool IsHarmless(const std::string& line) {
    // A level counts only before the first bracket, so an error whose bracketed part or message
    // contains " info " is still an error.
    const std::string_view head = std::string_view(line).substr(0, line.find('['));
    return line.empty() || std::ranges::any_of(HarmlessTexts, [&](auto text) { return Contains(line, text); }) ||
           std::ranges::any_of(QuietLevels, [&](auto level) { return Contains(head, level); });
}

}  // namespace

ServerUnderTest::ServerUnderTest(const std::string& role, const std::string& database,
                                 const std::vector<std::string>& flags)
    : _command{"pelmix-server", role,           "--bind",     "127.0.0.1", "--port", "0",
               "--data-dir",    _folder.Path(), "--database", database} {
    _command.insert(_command.end(), flags.begin(), flags.end());
    Start();
}

void ServerUnderTest::Start() {
    // The command asks for port 0, with which the system picks a free one, so the real port is
    // known only once the server listens.
    _port = _process.emplace(_command, ChildProcess::Environment{{TicketSecretVariable, TicketSecret}})
                .WaitUntilListening();
    // Leave to log errors lasts for one process: it has to be given again after each start.
    _mayLogErrors = false;
}

void ServerUnderTest::End(int signal) {
    // A process killed by signal 9 is expected to report 128 + 9 = 137; after another signal the
    // server must exit with 0.
    constexpr int KilledStatus = 128 + SIGKILL;
    const int status = _process->Stop(signal);
    const std::string output = _process->Output();
    // Kept before the output is judged, so that the log of a failed run is there to read.
    if (!_logPath.empty()) std::ofstream(_logPath, std::ios::app) << output;
    // With errors allowed, only a sanitizer's report fails the run; otherwise each line must be
    // harmless.
    const bool isClean =
        _mayLogErrors ? !Contains(output, "Sanitizer") : std::ranges::all_of(Split(output, "\n"), IsHarmless);
    Require(isClean && status == (signal == SIGKILL ? KilledStatus : 0),
            fmt::format("the {} server ended with status {} and printed:\n{}", _command[1], status, output));
}

Duration ServerUnderTest::CpuTime() const {
    clockid_t clock{};
    Require(clock_getcpuclockid(_process->Id(), &clock) == 0, "the server is gone");
    return ReadCpuClock(clock);
}

double ServerUnderTest::ResidentKiB() const {
    double pages = 0, resident = 0;
    std::ifstream(fmt::format("/proc/{}/statm", _process->Id())) >> pages >> resident;
    // The second figure of statm is the resident set in pages: with pages of 4096 bytes, 256 of
    // them are 1024 KiB.
    return resident * getpagesize() / 1024;
}

long ServerUnderTest::ContextSwitches() const {
    long total = 0;
    const std::filesystem::path tasks = fmt::format("/proc/{}/task", _process->Id());
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        // A thread that has ended since the listing has no file to read and adds nothing.
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            // voluntary_ctxt_switches and nonvoluntary_ctxt_switches
            const size_t colon = line.find(':');
            if (colon != std::string::npos && std::string_view(line).substr(0, colon).ends_with("_ctxt_switches")) {
                total += std::stol(line.substr(colon + 1));
            }
        }
    }
    return total;
}

Duration ReadCpuClock(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

}  // namespace pelmix::bench
