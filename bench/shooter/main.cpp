// A shooter match under load: a real `pelmix-server shooter` and probe clients on the loopback address, each
// streaming its player's snapshots at 20 a second and numbered actions. Checks that every snapshot and action reaches
// every other player, the actions in order, and measures the server's CPU and each client's traffic.
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <thread>

#include "platform/async/system_clock.h"
#include "platform/log/log.h"
#include "platform/program/command_line.h"
#include "testing/process/child_process.h"
#include "testing/shooter/shooter_probe.h"

namespace pelmix {
namespace {

using namespace std::chrono_literals;
namespace EventCode = shooter::EventCode;

struct Settings {
    int Clients = 16;
    double Seconds = 10;
    int ActionsPerSecond = 4;
    // Takes effect only above Clients: SignIn makes the room as large as the greater of the two.
    int Places = 0;
    bool Bots = false;
};

constexpr auto SnapshotInterval = 50ms;

// The process's CPU clock adds up the time of all its threads, so the difference of two readings
// can be longer than the time that passed between them.
Duration ProcessCpu(pid_t process) {
    clockid_t clock{};
    if (clock_getcpuclockid(process, &clock) != 0) throw std::runtime_error("the server is gone");
    timespec time{};
    clock_gettime(clock, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

// Runs all the probes on the calling thread. They are updated only through PollAll, so each wait
// and the play loop must keep calling it. The settings are held by reference and must outlive the
// match.
class Match {
public:
    Match(const Settings& settings, uint16_t port) : _settings(settings) {
        for (int i = 0; i < settings.Clients; ++i) {
            // Actor numbers start at 1, in step with the names: the first probe is Probe1 with
            // number 1.
            _probes.push_back(std::make_unique<ShooterProbe>(_clock, fmt::format("Probe{}", i + 1), i + 1));
            _probes.back()->Connect("127.0.0.1", port);
        }
    }

    // Polls the probes until the condition holds. The condition is tested before the deadline, so
    // one that already holds passes without a poll; running out of time throws, with `what` naming
    // the step that hung.
    void Until(const std::function<bool()>& condition, const char* what, Duration limit = std::chrono::seconds(30)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error(fmt::format("timed out: {}", what));
            PollAll();
            std::this_thread::sleep_for(1ms);
        }
    }

    void PollAll() {
        for (auto& probe : _probes) probe->Update();
    }

    // Each step waits for the one before it: all are registered before the first probe creates the
    // room, the room exists before the others join, and all are in it before the match starts.
    // Otherwise a probe could miss part of the play that Check counts.
    void SignIn() {
        Until([&] { return std::ranges::all_of(_probes, [](auto& p) { return p->Registered(); }); }, "registering");
        // With bots, they fill the places that the probes leave open.
        _probes.front()->CreateRoom({.roomName = "Load",
                                     .sceneName = "Sangar",
                                     .goal = 10000,
                                     .time = 3600,
                                     .maxPlayers = std::max(_settings.Clients, _settings.Places),
                                     .withBots = _settings.Bots});
        Until([&] { return _probes.front()->Joined(); }, "creating the room");
        // Starts at 1, as the first probe is already in the room that it created.
        for (size_t i = 1; i < _probes.size(); ++i) _probes[i]->JoinRoom();
        Until([&] { return std::ranges::all_of(_probes, [](auto& p) { return p->Joined(); }); }, "joining");
        _probes.front()->StartMatch();
        Until([&] { return std::ranges::all_of(_probes, [](auto& p) { return p->Session().Lobby.IsMatchStarted(); }); },
              "starting");
    }

    // Streams for the given time; returns the snapshots and actions that each probe sent.
    std::pair<int, int> Play() {
        const auto start = std::chrono::steady_clock::now();
        const auto end = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                     std::chrono::duration<double>(_settings.Seconds));
        // A rate of 0 or less counts as 1, which also keeps the division defined; 4 a second gives
        // 250000 microseconds.
        const auto actionInterval = std::chrono::microseconds(1'000'000 / std::max(1, _settings.ActionsPerSecond));
        auto nextSnapshot = start;
        auto nextAction = start;
        int snapshots = 0, actions = 0;
        // The first snapshot and action go out at once. With the defaults, 10 s at 50 ms and at
        // 250 ms make about 200 snapshots and 40 actions from each probe.
        for (auto now = start; now < end; now = std::chrono::steady_clock::now()) {
            if (now >= nextSnapshot) {
                for (auto& probe : _probes) probe->SendSnapshot();
                ++snapshots;
                // Steps from the planned time and not from now, so a late turn is made up by the
                // next ones and the average rate holds.
                nextSnapshot += SnapshotInterval;
            }
            if (now >= nextAction) {
                for (auto& probe : _probes) probe->SendAction();
                ++actions;
                nextAction += actionInterval;
            }
            PollAll();
            std::this_thread::sleep_for(1ms);
        }
        return {snapshots, actions};
    }

    // Waits for the last reliable actions, and then reports what failed to arrive.
    int Check(int snapshots, int actions) {
        // Builds a condition for Until: every probe has at least `count` events of this code from
        // every other probe. The inner lambda copies code and count, because it runs after this
        // call has returned.
        const auto expected = [&](uint8_t code, int count) {
            return [this, code, count] {
                for (auto& receiver : _probes) {
                    for (auto& sender : _probes) {
                        if (sender != receiver && receiver->CountFrom(code, sender->Actor()) < count) return false;
                    }
                }
                return true;
            };
        };
        // Must come before the counting below. If an action stays missing for 10 s this throws, so
        // the report is printed only when all have arrived.
        Until(expected(EventCode::PlayerRpcEvent, actions), "the last actions", std::chrono::seconds(10));
        int failures = 0;
        int lost = 0, minimum = snapshots;
        for (auto& receiver : _probes) {
            // Only events out of order make the result non-zero; lost snapshots are just printed.
            failures += receiver->ActionsOutOfOrder() + receiver->SnapshotsOutOfOrder();
            for (auto& sender : _probes) {
                if (sender == receiver) continue;
                const int got = receiver->CountFrom(EventCode::PlayerSnapshotEvent, sender->Actor());
                lost += snapshots - got;
                // Starts from the number sent, so it ends as the count of the pair of sender and
                // receiver that lost the most.
                minimum = std::min(minimum, got);
            }
        }
        // Ordered pairs, as each probe receives from each other one: 16 clients make 16 * 15 =
        // 240, and 200 snapshots make 48000 expected arrivals. If 48 are lost, that prints as
        // 0.10%.
        const int pairs = _settings.Clients * (_settings.Clients - 1);
        fmt::print("snapshots: {} sent by each, {} of {} arrived ({:.2f}% lost; the worst pair got {})\n", snapshots,
                   pairs * snapshots - lost, pairs * snapshots, 100.0 * lost / (pairs * snapshots), minimum);
        fmt::print("actions:   {} sent by each, all arrived, {} out of order\n", actions, failures);
        return failures;
    }

    // Averages over the probes and the seconds given, so the counters must cover just that
    // stretch: ResetCounters comes before it.
    void Traffic(double seconds) const {
        uint64_t sent = 0, received = 0;
        for (const auto& probe : _probes) {
            sent += probe->Session().Transport.BytesSent();
            received += probe->Session().Transport.BytesReceived();
        }
        const double clients = static_cast<double>(_probes.size());
        fmt::print(
            "per client: {:.0f} B/s sent, {:.0f} B/s received (message bytes, without UDP and transport headers)\n",
            sent / clients / seconds, received / clients / seconds);
    }

    void ResetCounters() {
        for (auto& probe : _probes) probe->Session().Transport.ResetTrafficCounters();
    }

private:
    const Settings& _settings;
    SystemClock _clock;
    std::vector<std::unique_ptr<ShooterProbe>> _probes;
};

int Run(const Settings& settings) {
    // Port 0 leaves the choice to the system, and WaitUntilListening tells which port the probes
    // must use.
    ChildProcess server(
        {"pelmix-server", "shooter", "-port", "0", "--bind", "127.0.0.1", "-openLobby", "--log-level", "warning"});
    const uint16_t port = server.WaitUntilListening();
    Match match(settings, port);
    match.SignIn();
    // Signing in is kept out of the figures: the counters are cleared and the CPU time is read
    // just before play.
    match.ResetCounters();
    const Duration cpuBefore = ProcessCpu(server.Id());
    const auto started = std::chrono::steady_clock::now();
    const auto [snapshots, actions] = match.Play();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Read before Check, whose waiting would otherwise add to the server's time; Traffic is
    // printed before it for the same reason.
    const Duration cpu = ProcessCpu(server.Id()) - cpuBefore;
    fmt::print("{} clients for {:.1f} s\n", settings.Clients, seconds);
    // 2.5 s of CPU over 10 s of play is 25%; several busy threads can bring it above 100%.
    fmt::print("server CPU: {:.1f}% of one core ({:.2f} s)\n", 100 * ToSeconds(cpu) / seconds, ToSeconds(cpu));
    match.Traffic(seconds);
    const int failures = match.Check(snapshots, actions);
    // Stop is called only when Check found no failures, and its result must be 0 as well for the
    // run to succeed.
    return failures == 0 && server.Stop() == 0 ? 0 : 1;
}

}  // namespace
}  // namespace pelmix

int main(int argc, char** argv) {
    using namespace pelmix;
    // Line buffering shows each line of the report at once, even when the output goes to a pipe;
    // it has to be set before anything is printed.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Log::SetLevel(LogLevel::Error);
    Settings settings;
    CommandLine line("pelmix-shooter-bench", "Probe clients in a shooter match on a real dedicated server");
    line.Add("--clients", settings.Clients, "How many players");
    line.Add("--seconds", settings.Seconds, "How long they play");
    line.Add("--actions", settings.ActionsPerSecond, "Reliable actions that each sends a second");
    line.Add("--places", settings.Places, "The room's places, when more than the players");
    line.Add("--bots", settings.Bots, "Bots fill the places that the players leave open");
    // A status from the parser ends the program with that code, before any server is started.
    if (const auto status = line.Parse(argc, argv)) return *status;
    try {
        return Run(settings);
    } catch (const std::exception& error) {
        // Timeouts and a vanished server arrive here as exceptions, and end the run with 1 like a
        // failed check.
        fmt::print(stderr, "pelmix-shooter-bench: {}\n", error.what());
        return 1;
    }
}
