/*
 * Starts a master on the loopback address, fills it over HTTP, and measures how fast it answers
 * for the room list and how much CPU that costs. All servers register and beat once before the
 * timing begins, so each answer can be checked against the full number of rooms. Then one thread
 * keeps the heartbeats going while others ask for the list on a fixed schedule. The askers collect
 * their figures privately and merge them under a lock when they finish; the heartbeats stop only
 * after that.
 */
#include "bench/shooter_load/master_load.h"

#include <time.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "platform/http/http_client.h"
#include "platform/json/json_value.h"
#include "testing/process/child_process.h"

namespace pelmix::bench {
namespace {

using namespace std::chrono_literals;

// Handed to the master through its environment and sent back with each registration, so both sides
// must use this same constant.
constexpr const char* Key = "load-bench-key";
constexpr auto HeartbeatEvery = 5s;
// A request blocks its thread, so this is also the most that can be under way at once. With 200
// clients each thread plays 10.
constexpr int AskingThreads = 20;

// Counts all the process's threads. Only the difference between two readings is used.
double CpuSeconds(pid_t process) {
    clockid_t clock{};
    if (clock_getcpuclockid(process, &clock) != 0) throw std::runtime_error("the master is gone");
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

struct Registered {
    std::string Id;
    std::string Secret;
};

Registered Register(const std::string& url, int port) {
    const HttpResponse answer = SendHttpRequest(
        {.Method = "POST",
         .Url = url + "/api/v1/servers/register",
         .Headers = {{"Content-Type", "application/json"}, {"X-API-Key", Key}},
         .Body = fmt::format(R"({{"publicHost":"127.0.0.1","port":{},"region":"local","maxPlayers":24}})", port)});
    if (!answer.IsSuccess()) throw std::runtime_error("a registration was refused: " + answer.Body);
    const JsonValue body = JsonValue::Parse(answer.Body);
    return {body["serverId"].AsString(), body["serverSecret"].AsString()};
}

// Reports a refusal instead of throwing: the setup treats one as fatal, while the beating thread
// just counts it.
bool Beat(const std::string& url, const Registered& server, int number) {
    const std::string body =
        fmt::format(R"({{"status":"in_match","playerCount":16,"maxPlayers":24,"maxPing":500,"goal":100,)"
                    R"("withBots":true,"roomName":"Load {}","sceneName":"Sangar","mapName":"Sangar Depot",)"
                    R"("gameMode":"TDM"}})",
                    number);
    return SendHttpRequest({.Method = "POST",
                            .Url = url + "/api/v1/servers/" + server.Id + "/heartbeat",
                            .Headers = {{"Content-Type", "application/json"}, {"X-Server-Secret", server.Secret}},
                            .Body = body})
        .IsSuccess();
}

}  // namespace

int RunMasterLoad(const MasterLoadSettings& settings) {
    ChildProcess master({"pelmix-server", "shooter-master", "--port", "0", "--bind", "127.0.0.1"},
                        {{"PELMIX_SHOOTER_MASTER_KEY", Key}});
    const std::string url = fmt::format("http://127.0.0.1:{}", master.WaitUntilListening());
    std::vector<Registered> servers;
    for (int i = 0; i < settings.Servers; ++i) {
        // Each server gets its own port, 40000 to 40019 for 20 servers. The bench opens none of
        // them; they only fill the registration.
        servers.push_back(Register(url, 40000 + i));
        if (!Beat(url, servers.back(), i + 1)) throw std::runtime_error("a heartbeat was refused");
    }

    std::atomic<bool> stopping = false;
    std::atomic<int> beatsRefused = 0;
    std::thread beats([&] {
        while (!stopping) {
            for (int i = 0; i < settings.Servers && !stopping; ++i) beatsRefused += !Beat(url, servers[i], i + 1);
            // Sleeps in short slices, so the thread notices the stop within about 100 ms instead
            // of 5 s.
            for (auto slept = 0ms; slept < HeartbeatEvery && !stopping; slept += 100ms)
                std::this_thread::sleep_for(100ms);
        }
    });

    // Each asking thread keeps its share of the clients, each on its own period, spread over the period.
    std::mutex mutex;
    std::vector<double> latencies;
    int answers = 0, failures = 0, shortLists = 0;
    const double cpuBefore = CpuSeconds(master.Id());
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                 std::chrono::duration<double>(settings.Seconds));
    const auto period =
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(settings.Every));
    std::vector<std::thread> askers;
    for (int t = 0; t < AskingThreads; ++t) {
        askers.emplace_back([&, t] {
            std::vector<std::chrono::steady_clock::time_point> due;
            // Thread t takes clients t, t + 20, t + 40 and so on. Of 200 clients asking every 2 s,
            // client 50 first asks 0.5 s after the start.
            for (int c = t; c < settings.Clients; c += AskingThreads)
                due.push_back(start + period * c / settings.Clients);
            std::vector<double> mine;
            int ok = 0, failed = 0, partial = 0;
            while (true) {
                auto next = std::ranges::min_element(due);
                // No client at all, when there are fewer clients than threads, or none due before
                // the end: the thread is done.
                if (next == due.end() || *next >= end) break;
                // Returns at once if the time has passed. As the next time is counted from the
                // planned one, a late client catches up.
                std::this_thread::sleep_until(*next);
                const auto asked = std::chrono::steady_clock::now();
                const HttpResponse answer = SendHttpRequest({.Url = url + "/api/v1/rooms"}, 5s);
                // Failed requests are timed as well, so they count in the percentiles.
                mine.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked).count());
                if (!answer.IsSuccess()) {
                    ++failed;
                } else {
                    ++ok;
                    // Each server has beaten with one room, so a full list has as many rooms as
                    // there are servers.
                    partial += JsonValue::Parse(answer.Body)["count"].AsInt(0) != settings.Servers;
                }
                *next += period;
            }
            std::lock_guard lock(mutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
            answers += ok;
            failures += failed;
            shortLists += partial;
        });
    }
    for (auto& asker : askers) asker.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = CpuSeconds(master.Id()) - cpuBefore;
    // Set only after the askers have joined, so that the servers go on beating until the last
    // answer.
    stopping = true;
    beats.join();

    std::ranges::sort(latencies);
    // Picks from the sorted times by rounding the index down: of 1000, p99 is index 989. Without
    // any answer it gives 0.
    const auto at = [&](double share) {
        return latencies.empty() ? 0.0 : latencies[static_cast<size_t>(share * (latencies.size() - 1))];
    };
    fmt::print("master: {} servers beating every 5 s, {} clients asking every {:.1f} s, for {:.0f} s\n",
               settings.Servers, settings.Clients, settings.Every, seconds);
    fmt::print("  room lists: {} answered ({:.0f} a second), {} failed, {} without every room\n", answers,
               answers / seconds, failures, shortLists);
    fmt::print("  answer time: p50 {:.2f} ms, p99 {:.2f} ms, max {:.2f} ms\n", at(0.5), at(0.99), at(1.0));
    fmt::print("  master CPU: {:.1f}% of one core; heartbeats refused: {}\n", 100 * cpu / seconds, beatsRefused.load());
    return failures == 0 && shortLists == 0 && beatsRefused == 0 ? 0 : 1;
}

}  // namespace pelmix::bench
