// Load and fault runs against real server processes, all on the loopback address.
#include <sys/resource.h>

#include <cstdio>

#include "bench/load/commands.h"
#include "platform/log/log.h"

namespace {

constexpr char Usage[] = R"(Usage: pelmix-bench COMMAND [--help | SETTING...]

  play     Measures the app server while a crowd plays Hokm
  faults   Checks that the servers lose nothing to a bad network, an outage or a signal
)";

// Every client has a socket of its own.
void AllowManySockets() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    // A process may raise its soft limit as far as the hard one without privileges.
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace pelmix;
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (command != "play" && command != "faults") {
        const bool wasAsked = command == "--help" || command == "-h";
        // Without a command the usage goes to stderr with status 2; when it was asked for, it goes
        // to stdout with 0.
        std::fputs(Usage, wasAsked ? stdout : stderr);
        return wasAsked ? 0 : 2;
    }
    AllowManySockets();
    // Into a pipe or a file, stdout would be buffered in blocks; by lines, each result is out as
    // soon as it is printed.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Log::SetLevel(LogLevel::Error);
    try {
        // The command's name takes the place of the program's as argument 0.
        return (command == "play" ? bench::Play : bench::Faults)(argc - 1, argv + 1);
    } catch (const std::exception& error) {
        fmt::print(stderr, "pelmix-bench {}: {}\n", command, error.what());
        return 1;
    }
}
