#include "testing/process/child_process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/async/date_time.h"
#include "platform/files/files.h"

namespace pelmix {
namespace {

constexpr Duration Patience = 60s;
constexpr int SignalStatusBase = 128;
constexpr int NotStartedStatus = 127;

std::vector<char*> NullTerminated(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::vector<std::string> VariablesWith(const ChildProcess::Environment& added) {
    std::vector<std::string> variables;
    for (const auto& [name, value] : added) variables.push_back(name + "=" + value);
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        if (!added.contains(variable.substr(0, variable.find('=')))) variables.push_back(variable);
    }
    return variables;
}

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> command, const Environment& environment) {
    command.front() = ProgramFolder() / command.front();
    std::vector<std::string> variables = VariablesWith(environment);
    const std::vector<char*> argv = NullTerminated(command);
    const std::vector<char*> envp = NullTerminated(variables);

    int input[2], output[2];
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0 || (_id = fork()) < 0) Fail("cannot start");
    if (_id == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A process group of its own: a test's SIGSTOP holds it until the test's SIGCONT, whatever becomes of the
        // test's group. In that group, the exit of any process that leaves it orphaned while a member is stopped
        // would have the kernel send every member SIGHUP and SIGCONT, which ends or wakes the stopped program.
        setpgid(0, 0);
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        dup2(output[1], STDERR_FILENO);
        execve(argv.front(), argv.data(), envp.data());
        _exit(NotStartedStatus);
    }
    // Here too, so that the group stands before this returns, whichever of the two runs first.
    setpgid(_id, _id);
    close(input[0]);
    close(output[1]);
    _input = input[1];
    _reader = std::thread(&ChildProcess::CollectOutput, this, output[0]);
}

ChildProcess::~ChildProcess() {
    if (!_status) {
        kill(_id, SIGKILL);
        waitpid(_id, nullptr, 0);
    }
    _reader.join();
    close(_input);
}

void ChildProcess::CollectOutput(int pipe) {
    char bytes[4096];
    for (ssize_t count = 1; count > 0;) {
        count = TEMP_FAILURE_RETRY(read(pipe, bytes, sizeof bytes));
        std::lock_guard lock(_mutex);
        if (count > 0) _output.append(bytes, count);
        _outputEnded = count <= 0;
        _changed.notify_all();
    }
    close(pipe);
}

std::string ChildProcess::Output() const {
    std::lock_guard lock(_mutex);
    return _output;
}

std::string ChildProcess::WaitForLine(std::string_view text) const {
    std::unique_lock lock(_mutex);
    const auto lineEnd = [&] { return _output.find('\n', _output.find(text)); };
    _changed.wait_for(lock, Patience, [&] { return _outputEnded || lineEnd() != std::string::npos; });
    if (lineEnd() == std::string::npos) Fail("printed no line with \"" + std::string(text) + "\"");
    const size_t start = _output.find(text) + text.size();
    return _output.substr(start, lineEnd() - start);
}

uint16_t ChildProcess::WaitUntilListening() const {
    const std::string address = WaitForLine(" is listening on ");
    return static_cast<uint16_t>(std::stoi(address.substr(address.rfind(':') + 1)));
}

void ChildProcess::WriteLine(const std::string& line) const {
    if (dprintf(_input, "%s\n", line.c_str()) >= 0) return;
    std::lock_guard lock(_mutex);
    Fail("takes no input");
}

int ChildProcess::Wait() {
    if (_status) return *_status;
    if (std::unique_lock lock(_mutex); !_changed.wait_for(lock, Patience, [this] { return _outputEnded; })) {
        Fail("did not end");
    }
    int status = 0;
    waitpid(_id, &status, 0);
    _status = WIFEXITED(status) ? WEXITSTATUS(status) : SignalStatusBase + WTERMSIG(status);
    return *_status;
}

int ChildProcess::Stop(int signal) {
    if (!_status) kill(_id, signal);
    return Wait();
}

int ChildProcess::Stop() {
    return Stop(SIGTERM);
}

void ChildProcess::Pause() {
    const auto fail = [this](const std::string& what) {
        const std::lock_guard lock(_mutex);
        Fail(what);
    };
    if (_status || kill(_id, SIGSTOP) != 0) fail("cannot be stopped");
    // One thread takes the signal and only then tells the others to stop, which under load may be a while: until
    // the kernel reports the whole process stopped, the others still serve.
    for (const auto deadline = std::chrono::steady_clock::now() + Patience;;) {
        int status = 0;
        const pid_t reported = waitpid(_id, &status, WUNTRACED | WNOHANG);
        if (reported == _id && WIFSTOPPED(status)) return;
        if (reported == _id) {
            _status = WIFEXITED(status) ? WEXITSTATUS(status) : SignalStatusBase + WTERMSIG(status);
            fail("ended instead of stopping");
        }
        if (std::chrono::steady_clock::now() > deadline) fail("did not stop");
        std::this_thread::sleep_for(1ms);
    }
}

void ChildProcess::Resume() {
    if (!_status) kill(_id, SIGCONT);
}

// Under the lock.
void ChildProcess::Fail(const std::string& what) const {
    throw std::runtime_error("The child process " + what + ". Its output:\n" + _output);
}

}  // namespace pelmix
