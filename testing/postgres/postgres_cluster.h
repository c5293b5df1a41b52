// A real, throw-away PostgreSQL server for tests and benchmarks.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

namespace pelmix {

// Lives in a temporary folder and listens only on a socket inside it, so any number can run side by side. Server and
// folder go with the object, or with the process however that ends. Under root it runs as the "postgres" user.
// Failures throw std::runtime_error.
class PostgresCluster {
public:
    PostgresCluster();
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // One running cluster for a whole test program: making one takes about a second.
    static PostgresCluster& Shared();

    // The "key=value;" settings of a new, empty database.
    std::string FreshDatabase();

    // The same for a database that does not exist yet.
    std::string UnusedDatabase();

    // An outage and its end. Both wait until it is so, and do nothing when it is so already.
    void Stop();
    void Start();

private:
    void StartGuardian();
    pid_t Spawn(std::vector<std::string> command, int input = -1) const;
    std::string SettingsFor(const std::string& database) const;
    [[noreturn]] void Fail(const std::string& what) const;

    const std::filesystem::path _programs;
    const std::filesystem::path _folder;
    int _lifeline = -1;  // The guardian cleans up when this closes.
    pid_t _server = 0;
    std::atomic<int> _databaseCount = 0;
};

}  // namespace pelmix
