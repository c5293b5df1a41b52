#include "services/shooter-master/master_fleet.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <thread>

#include "platform/log/log.h"

extern char** environ;

namespace pelmix::shooter {
namespace {

constexpr auto StopLimit = std::chrono::seconds(8);
constexpr auto StopPoll = std::chrono::milliseconds(20);
constexpr std::string_view KeyVariable = "PELMIX_SHOOTER_MASTER_KEY";
constexpr std::string_view FleetParentVariable = "PELMIX_SHOOTER_FLEET_PARENT";

// Waits for the child up to the limit; true when it has ended.
bool WaitForExit(int pid, std::chrono::steady_clock::duration limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (true) {
        int status = 0;
        const int result = waitpid(pid, &status, WNOHANG);
        if (result == pid || result < 0) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(StopPoll);
    }
}

}  // namespace

MasterFleet::MasterFleet(Clock& clock, Executor& executor, MasterFleetSettings settings)
    : _clock(clock), _settings(std::move(settings)), _timer(clock, executor) {}

MasterFleet::~MasterFleet() {
    StopAll();
}

void MasterFleet::Start(const MasterRegistry& registry) {
    _registry = &registry;
    _timer.Repeat(Duration{}, CheckPeriod, [this] { Maintain(); });
}

void MasterFleet::StopAll() {
    _timer.Stop();
    std::vector<Child> children;
    {
        const std::lock_guard lock(_mutex);
        _stopped = true;
        children.swap(_children);
    }
    for (const Child& child : children) kill(child.Pid, SIGTERM);
    for (const Child& child : children) {
        if (WaitForExit(child.Pid, StopLimit)) continue;
        Log::Warning("[Master] Game server {} did not stop; killing it.", child.Pid);
        kill(child.Pid, SIGKILL);
        WaitForExit(child.Pid, StopLimit);
    }
}

int MasterFleet::Starting() const {
    const std::lock_guard lock(_mutex);
    return StartingLocked();
}

bool MasterFleet::SpawnOne() {
    const std::lock_guard lock(_mutex);
    ReapLocked();
    return SpawnLocked();
}

void MasterFleet::NoteRegistration() {
    const std::lock_guard lock(_mutex);
    for (Child& child : _children) {
        if (child.Registered) continue;
        child.Registered = true;
        return;
    }
}

int MasterFleet::Children() const {
    const std::lock_guard lock(_mutex);
    return static_cast<int>(_children.size());
}

void MasterFleet::Maintain() {
    const int free = _registry ? _registry->FreeIdleServers() : 0;
    const std::lock_guard lock(_mutex);
    ReapLocked();
    for (int ready = free + StartingLocked(); ready < _settings.Idle; ++ready) {
        if (!SpawnLocked()) break;
    }
}

void MasterFleet::ReapLocked() {
    std::erase_if(_children, [this](const Child& child) {
        int status = 0;
        const int result = waitpid(child.Pid, &status, WNOHANG);
        if (result != child.Pid && result >= 0) return false;
        Log::Warning("[Master] Game server {} has ended.", child.Pid);
        // A server that cannot start is not started again at once, so that a broken one does not spin.
        if (!child.Registered) _quietUntil = _clock.Now() + FailedStartPause;
        return true;
    });
}

bool MasterFleet::SpawnLocked() {
    if (_stopped || static_cast<int>(_children.size()) >= _settings.Max || _clock.Now() < _quietUntil) return false;
    std::vector<std::string> arguments = {_settings.Program};
    arguments.insert(arguments.end(), _settings.Arguments.begin(), _settings.Arguments.end());
    arguments.insert(arguments.end(), {"-port", "0", "-masterUrl", _settings.MasterUrl});
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    // The key goes in the environment, never on a command line that every user of the machine can read.
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view entryText(*entry);
        if (!entryText.starts_with(std::string(KeyVariable) + "=") &&
            !entryText.starts_with(std::string(FleetParentVariable) + "=")) {
            environment.emplace_back(*entry);
        }
    }
    environment.push_back(std::string(KeyVariable) + "=" + _settings.ApiKey);
    // The child ends with this process, even when this one is killed.
    environment.push_back(std::string(FleetParentVariable) + "=" + std::to_string(getpid()));
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    // The child keeps only its standard streams: were it to hold this process's listening socket, a killed master's
    // port would stay taken, and its callers would hang on it, until the last of its servers has ended.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) {
        Log::Error("[Master] Could not start a game server: {}", std::strerror(error));
        return false;
    }
    Log::Info("[Master] Started game server {} ({} of at most {}).", pid, _children.size() + 1, _settings.Max);
    _children.push_back({.Pid = pid, .Spawned = _clock.Now()});
    return true;
}

int MasterFleet::StartingLocked() const {
    const Duration now = _clock.Now();
    return static_cast<int>(std::ranges::count_if(
        _children, [&](const Child& child) { return !child.Registered && now - child.Spawned < StartLimit; }));
}

}  // namespace pelmix::shooter
