#include "testing/postgres/postgres_cluster.h"

#include "platform/db/db_connection.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

namespace pelmix {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* ServerUser = "postgres";
constexpr const char* LogFile = "server.log";
constexpr auto StartLimit = 120s;
constexpr auto StartProbePeriod = 10ms;

// Waits for the end of its input, then stops the server and removes the folder. It detaches itself, so that a test
// runner that kills a whole process tree leaves it to do its work.
constexpr const char* GuardianScript = R"(exec 3<&0
(read -r _ <&3; "$1/pg_ctl" stop -D "$2/data" -m immediate; rm -rf "$2") &)";

fs::path NewestPrograms() {
    fs::path newest;
    int newestVersion = 0;
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator("/usr/lib/postgresql", ignored)) {
        const int version = std::atoi(entry.path().filename().c_str());
        if (version > newestVersion && fs::exists(entry.path() / "bin/initdb")) {
            newest = entry.path() / "bin";
            newestVersion = version;
        }
    }
    if (newest.empty()) throw std::runtime_error("PostgreSQL is not installed");
    return newest;
}

// Always under /tmp: the server's user must reach it, and the path of a socket must be short.
fs::path MakeFolder() {
    std::string path = "/tmp/pelmix-postgres-XXXXXX";
    if (!mkdtemp(path.data())) throw std::runtime_error("cannot make a folder for PostgreSQL");
    if (geteuid() == 0) {
        const passwd* user = getpwnam(ServerUser);
        if (!user || chown(path.c_str(), user->pw_uid, user->pw_gid) != 0)
            throw std::runtime_error("cannot hand " + path + " to the postgres user");
    }
    return path;
}

bool Succeeds(pid_t process) {
    int status = 0;
    while (waitpid(process, &status, 0) < 0)
        if (errno != EINTR) return false;
    return status == 0;
}

bool Answers(const ConnectionSettings& settings) {
    try {
        return DbConnection(settings).IsReusable();
    } catch (const DbError&) {
        return false;
    }
}

}  // namespace

PostgresCluster::PostgresCluster() : _programs(NewestPrograms()), _folder(MakeFolder()) {
    StartGuardian();
    if (!Succeeds(Spawn({_programs / "initdb", "--pgdata=data", "--username=postgres", "--auth=trust",
                         "--encoding=UTF8", "--no-locale", "--no-sync", "--wal-segsize=1"})))
        Fail("initdb failed");
    Start();
}

PostgresCluster::~PostgresCluster() {
    if (_server != 0) {
        kill(_server, SIGQUIT);
        Succeeds(_server);
    }
    std::error_code ignored;
    fs::remove_all(_folder, ignored);
    close(_lifeline);
}

PostgresCluster& PostgresCluster::Shared() {
    static PostgresCluster cluster;
    cluster.Start();
    return cluster;
}

std::string PostgresCluster::FreshDatabase() {
    const std::string settings = UnusedDatabase();
    EnsureDatabase(ConnectionSettings::Parse(settings, ""));
    return settings;
}

std::string PostgresCluster::UnusedDatabase() {
    return SettingsFor("test" + std::to_string(++_databaseCount));
}

void PostgresCluster::Stop() {
    if (_server == 0) return;
    kill(_server, SIGINT);
    Succeeds(std::exchange(_server, 0));
}

void PostgresCluster::Start() {
    if (_server != 0) return;
    _server =
        Spawn({_programs / "postgres", "-D", "data", "-k", _folder, "--listen_addresses=", "--port=5432", "--fsync=off",
               "--synchronous_commit=off", "--full_page_writes=off", "--wal_level=minimal", "--max_wal_senders=0",
               "--max_wal_size=1GB", "--autovacuum=off", "--jit=off", "--dynamic_shared_memory_type=mmap"});
    const auto settings = ConnectionSettings::Parse(SettingsFor("postgres"), "");
    const auto deadline = std::chrono::steady_clock::now() + StartLimit;
    while (!Answers(settings)) {
        if (waitpid(_server, nullptr, WNOHANG) != 0) {
            _server = 0;
            Fail("PostgreSQL ended while starting");
        }
        if (std::chrono::steady_clock::now() > deadline) Fail("PostgreSQL did not start in time");
        std::this_thread::sleep_for(StartProbePeriod);
    }
}

void PostgresCluster::StartGuardian() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) Fail("cannot make a pipe");
    _lifeline = ends[1];
    const bool started = Succeeds(Spawn({"sh", "-c", GuardianScript, "guardian", _programs, _folder}, ends[0]));
    close(ends[0]);
    if (!started) Fail("cannot start the guardian");
}

// Starts a program as the server's user, in the cluster's folder and a session of its own, writing to the log.
pid_t PostgresCluster::Spawn(std::vector<std::string> command, int input) const {
    if (geteuid() == 0)
        command.insert(command.begin(), {"setpriv", "--reuid", ServerUser, "--regid", ServerUser, "--clear-groups"});
    std::vector<char*> arguments;
    for (std::string& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addchdir_np(&files, _folder.c_str());
    if (input >= 0)
        posix_spawn_file_actions_adddup2(&files, input, STDIN_FILENO);
    else
        posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, LogFile, O_WRONLY | O_CREAT | O_APPEND, S_IRUSR | S_IWUSR);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

    pid_t process = 0;
    const int error = posix_spawnp(&process, arguments[0], &files, &attributes, arguments.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) Fail("cannot start " + command[0]);
    return process;
}

// The time-outs are generous because tests share their machine.
std::string PostgresCluster::SettingsFor(const std::string& database) const {
    return "Host=" + _folder.string() + ";Username=postgres;Timeout=120;Command Timeout=120;Database=" + database;
}

void PostgresCluster::Fail(const std::string& what) const {
    std::ostringstream log;
    log << std::ifstream(_folder / LogFile).rdbuf();
    throw std::runtime_error(what + ":\n" + log.str());
}

}  // namespace pelmix
