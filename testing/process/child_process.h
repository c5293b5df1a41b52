// One of our programs, started by a test or a benchmark, with its input and output in hand.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace pelmix {

// Killed when this object ends, or when the thread that made it does; in a process group of its own, so that no job
// control of the test's group stops, wakes or hangs it up. A wait throws after a minute, with the output.
class ChildProcess {
public:
    using Environment = std::map<std::string, std::string>;

    // The program is looked for beside the running one. `environment` is added to the inherited variables.
    explicit ChildProcess(std::vector<std::string> command, const Environment& environment = {});
    ~ChildProcess();

    pid_t Id() const { return _id; }
    // Standard output and standard error, so far.
    std::string Output() const;
    // Waits for a line that holds `text`, and gives the rest of that line.
    std::string WaitForLine(std::string_view text) const;
    // Waits for a server's ready line, and gives the port that it names.
    uint16_t WaitUntilListening() const;
    void WriteLine(const std::string& line) const;

    // The exit status; 128 plus its number for a signal that ended it.
    int Wait();
    // Sends the signal, and waits.
    int Stop(int signal);
    // The same with SIGTERM.
    int Stop();
    // Holds the program still by SIGSTOP, and returns once every one of its threads has stopped; `Resume` lets it run
    // on.
    void Pause();
    void Resume();

private:
    void CollectOutput(int pipe);
    [[noreturn]] void Fail(const std::string& what) const;

    pid_t _id = 0;
    int _input = -1;
    std::optional<int> _status;
    mutable std::mutex _mutex;
    mutable std::condition_variable _changed;
    std::string _output;
    bool _outputEnded = false;
    std::thread _reader;
};

}  // namespace pelmix
