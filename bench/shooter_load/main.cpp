// The shooter under load: real `pelmix-server shooter` processes on the loopback address, each with a team
// deathmatch of scripted players (`testing/shooter/scripted_player.h`) and the server's bots filling the places they
// leave open, played for a while. For each server it measures its CPU share, its memory over the run, the frames' times
// that it logs, and the bytes that each client sends and receives a second. With `--master`, the master under its room
// list instead (`master_load.cpp`).
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <ranges>
#include <thread>

#include "bench/load/relay.h"
#include "bench/shooter_load/cpu_time.h"
#include "bench/shooter_load/master_load.h"
#include "platform/async/system_clock.h"
#include "platform/log/log.h"
#include "platform/program/command_line.h"
#include "testing/process/child_process.h"
#include "testing/shooter/scripted_player.h"

namespace pelmix::bench {
namespace {

using namespace std::chrono_literals;

// The command line writes straight into these fields, so a default stands whenever its option
// isn't given. After parsing, the matches' threads only read them.
struct Settings {
    int Players = 16;
    int Places = 24;
    double Seconds = 600;
    // Used twice: as the server's frame-report interval and as the time between two memory
    // samples. The report divides a window's frame count by it to get a rate.
    double Sample = 10;
    int Matches = 1;
    // The share of datagrams lost each way between the players and the server.
    double Loss = 0;
    // Empty means that no log is written. Otherwise the match's number is appended: "out.log"
    // becomes "out.log.2" for match 2.
    std::string ServerLog;
    // The level the matches play.
    std::string Scene = "Sangar";
    // Its own Seconds is replaced by the Seconds above before the master's load starts, so a run
    // without `--seconds` lasts 600 s there too.
    MasterLoadSettings Master;
    bool RunMaster = false;
};

// Reads the process's resident memory from /proc, where the kernel gives it in kB. After the six
// characters of "VmRSS:", stod skips the blanks and stops at the unit, so "VmRSS:   51200 kB"
// gives 50. The result is 0 when the file can't be read or has no such line, as when the process
// has ended.
double ResidentMiB(pid_t process) {
    std::ifstream status(fmt::format("/proc/{}/status", process));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

// The first number of /proc/loadavg is the average over the last minute. It covers the whole
// machine, so the scripted players and the other matches count in it too. An unreadable file gives
// 0.
double LoadAverage() {
    double load = 0;
    if (std::FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%lf", &load) != 1) load = 0;
        std::fclose(file);
    }
    return load;
}

// What the server's frame report says of one window.
struct FrameWindow {
    int Frames = 0;
    double P50 = 0, P99 = 0, Max = 0;
    int Late = 0;
    double OverallP99 = 0;  // Since the server started.
};

// Finds each "[Frames] " tag in the server's output and parses the text from there. Searching on
// from one character past the last tag keeps the loop moving, and the windows stay in the order
// they were logged, so the last element is the newest.
std::vector<FrameWindow> FrameWindows(const std::string& output) {
    std::vector<FrameWindow> windows;
    for (size_t at = output.find("[Frames] "); at != std::string::npos; at = output.find("[Frames] ", at + 1)) {
        FrameWindow window;
        // The literal text has to match the server's wording. Only a line that yields all six
        // numbers is kept, so one that is cut short before its last number is dropped.
        if (std::sscanf(
                output.c_str() + at,
                "[Frames] %d frames: p50 %lf ms, p99 %lf ms, max %lf ms, %d over 33 ms; since the start p99 %lf",
                &window.Frames, &window.P50, &window.P99, &window.Max, &window.Late, &window.OverallP99) == 6) {
            windows.push_back(window);
        }
    }
    return windows;
}

// What a client receives, by kind: the others' snapshots, actions and health.
constexpr double ActionInterval = 0.25;

// A code listed here is reported even when nothing arrived with it, because the sum in Play
// creates its map entry whatever the count.
constexpr uint8_t ReportedCodes[] = {shooter::EventCode::PlayerSnapshotEvent, shooter::EventCode::PlayerRpcEvent,
                                     shooter::EventCode::HealthEvent};

// Played stays false until signing in and playing have both ended without an exception, so a
// default-made result reads as a failed match. The figures are rates or totals of the measured
// play, except Frames, which is parsed from the server's whole output.
struct MatchResult {
    bool Played = false;
    std::string Failure;
    double Seconds = 0;
    // Processor seconds used per second of play: 1 is one core kept busy, and a server with
    // several busy threads can exceed it.
    double CpuShare = 0;
    std::vector<std::pair<double, double>> Memory;  // Seconds into the run, MiB.
    std::vector<FrameWindow> Frames;
    double SentPerClient = 0, ReceivedPerClient = 0;
    // What UDP carried to a client a second: datagrams, and their bytes with the transport's headers.
    double DatagramsPerClient = 0, DatagramBytesPerClient = 0;
    int Spawns = 0, Deaths = 0, Shots = 0, Hits = 0;
    std::map<uint8_t, double> ArrivalsPerClient;  // A second, by event code.
    std::map<uint8_t, double> BytesPerClient;     // Message bytes a second, by event code.
    double BotPosesPerClient = 0;                 // Entries of the bots' pose batches a second.
    int Actions = 0;                              // Numbered reliable actions that each player sent.
    // Both are summed over the receivers, so one action that reaches none of the other 15 players
    // counts as 15 missing.
    int ActionsMissing = 0, ActionsOutOfOrder = 0;
    std::string NetworkReport;
    double LoadAtStart = 0, LoadAtEnd = 0;
};

// One server process, its players and, when datagrams are to be lost, a relay between them.
// Building it starts the server and the connections; Run then does the rest on the calling thread.
// The members' order matters: they are destroyed from the last to the first, so the players go
// before the relay and the relay before the server.
class Match {
public:
    Match(const Settings& settings, int number)
        : _settings(settings),
          _number(number),
          _server({"pelmix-server", "shooter", "-port", "0", "--bind", "127.0.0.1", "-openLobby", "--frame-report",
                   fmt::format("{}", settings.Sample)}) {
        // The server was given port 0, which lets the system pick a free one, so that several
        // matches can run side by side. The real port is known only once the server listens.
        uint16_t port = _server.WaitUntilListening();
        // With loss, the players are sent to the relay's port instead of the server's, and the
        // rest of the match needn't know. Without loss there is no relay at all.
        if (settings.Loss > 0) {
            _relay.emplace(port, Weather{.Loss = settings.Loss}, static_cast<uint64_t>(number));
            port = _relay->Port();
        }
        // The last argument alternates between 1 and 2, which splits 16 players into two teams of
        // 8.
        for (int i = 0; i < settings.Players; ++i) {
            _players.push_back(
                std::make_unique<ScriptedPlayer>(_clock, fmt::format("Load{}", i + 1), i + 1, 1 + i % 2));
            _players.back()->Probe().Connect("127.0.0.1", port);
        }
    }

    // Turns an exception into the result's Failure. The frame windows and the log are collected
    // after the catch, so a failed match still leaves its server's output to look at.
    MatchResult Run() {
        MatchResult result;
        try {
            SignIn();
            Play(result);
            result.Played = true;
        } catch (const std::exception& error) {
            result.Failure = error.what();
        }
        result.Frames = FrameWindows(_server.Output());
        if (!_settings.ServerLog.empty()) {
            std::ofstream(fmt::format("{}.{}", _settings.ServerLog, _number)) << _server.Output();
        }
        return result;
    }

private:
    // Each wait in this class calls this between its checks, since the players' connections are
    // served from this same thread.
    void PollAll() {
        for (auto& player : _players) player->Probe().Update();
    }
    // Tests the condition before the deadline, so a step that is already done returns at once,
    // without polling. The limit holds for each step by itself, and the exception names the step,
    // as in "match 2 timed out: joining".
    void Until(const std::function<bool()>& condition, const char* what, Duration limit = 30s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error(fmt::format("match {} timed out: {}", _number, what));
            PollAll();
            std::this_thread::sleep_for(1ms);
        }
    }
    bool All(const std::function<bool(ScriptedPlayer&)>& test) {
        return std::ranges::all_of(_players, [&](auto& player) { return test(*player); });
    }

    // Takes the players from connecting to a running match. The first player is the host, who
    // creates the room and starts the match. Each step waits until its effect is seen, because the
    // next one relies on it.
    void SignIn() {
        Until([&] { return All([](ScriptedPlayer& p) { return p.Probe().Registered(); }); }, "registering");
        ShooterProbe& host = _players.front()->Probe();
        // The goal and the extra 600 on the time keep the match from ending while it is measured:
        // a run of 600 s asks for 1200. The room never has fewer places than there are players: 24
        // places for 16 players leave 8 to bots, while 8 places for 16 players become 16, without
        // bots.
        host.CreateRoom({.roomName = fmt::format("Load {}", _number),
                         .sceneName = _settings.Scene,
                         .gameMode = shooter::GameMode::TDM,
                         .goal = 10000,
                         .time = static_cast<int32_t>(_settings.Seconds) + 600,
                         .maxPlayers = std::max(_settings.Places, _settings.Players),
                         .withBots = _settings.Places > _settings.Players});
        Until([&] { return host.Joined(); }, "creating the room");
        // Starts from the second player, as the host is in the room already. The room has to exist
        // before the others ask to join.
        for (size_t i = 1; i < _players.size(); ++i) _players[i]->Probe().JoinRoom();
        Until([&] { return All([](ScriptedPlayer& p) { return p.Probe().Joined(); }); }, "joining");
        for (auto& player : _players) {
            shooter::PropertyTable team;
            team.Set("Team", std::string(player->Team() == 1 ? "Team1" : "Team2"));
            auto& network = player->Probe().Session().Network;
            network.SetPlayerProperties(network.LocalPlayer(), team);
        }
        // Each player must see the team of every player, itself included, which makes 256 checks
        // for 16 players. One that a client doesn't know yet counts as not ready, so the match
        // can't start on a partial view.
        Until(
            [&] {
                return All([&](ScriptedPlayer& seer) {
                    return std::ranges::all_of(_players, [&](auto& other) {
                        const auto player = seer.Probe().Session().RoomState.GetPlayer(other->Probe().Actor());
                        return player &&
                               player->CustomProperties->ReadString("Team") == (other->Team() == 1 ? "Team1" : "Team2");
                    });
                });
            },
            "taking the teams");
        // The wait below looks for the server's own log text, so that wording must stay the same
        // on both sides. It also keeps the countdown out of the measured time.
        host.StartMatch();
        // The countdown runs before the match plays.
        Until([&] { return _server.Output().find("[Match] Match started.") != std::string::npos; }, "starting");
    }

    void Play(MatchResult& result) {
        // The byte counters are reset before the play, but the datagram counters run on. Their
        // starting values are kept here by the player's index and subtracted at the end, so
        // signing in isn't counted.
        std::vector<DatagramCounts> datagramsAtStart;
        for (auto& player : _players) {
            player->Probe().Session().Transport.ResetTrafficCounters();
            player->Probe().ClearBytes();
            datagramsAtStart.push_back(player->Probe().Session().Transport.Datagrams());
        }
        const pid_t server = _server.Id();
        // Taken just before the clock starts, so the server's startup and the signing in don't
        // count in its CPU share.
        const double cpuBefore = CpuSeconds(server);
        result.LoadAtStart = LoadAverage();
        const auto start = std::chrono::steady_clock::now();
        double nextSample = 0, nextAction = 0;
        // The time is read anew from the clock on each pass, so the sleeps' inaccuracy doesn't add
        // up over a long run.
        for (double now = 0; now < _settings.Seconds;
             now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()) {
            PollAll();
            for (auto& player : _players) player->Play(now);
            // Besides the play, each sends a numbered reliable action, which every other player must get in order.
            if (now >= nextAction) {
                // One round sends an action from every player but adds 1 to Actions, which is
                // therefore the number that each player sent.
                for (auto& player : _players) player->Probe().SendAction();
                ++result.Actions;
                // Stepping from the planned time, not from now, holds the average at four a
                // second: a late pass is made up for by the next ones. A run of 600 s comes to
                // about 2400 actions.
                nextAction += ActionInterval;
            }
            if (now >= nextSample) {
                result.Memory.emplace_back(now, ResidentMiB(server));
                nextSample += _settings.Sample;
            }
            std::this_thread::sleep_for(1ms);
        }
        // The loop overshoots a little, so the rates below divide by the time that really passed,
        // not by the one asked for.
        result.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        result.CpuShare = (CpuSeconds(server) - cpuBefore) / result.Seconds;
        // A last sample at the very end, since the regular ones seldom fall on it.
        result.Memory.emplace_back(result.Seconds, ResidentMiB(server));
        result.LoadAtEnd = LoadAverage();
        uint64_t sent = 0, received = 0;
        // These totals are read before CheckActions, which goes on polling; what arrives during
        // that wait would otherwise inflate the rates.
        for (size_t i = 0; i < _players.size(); ++i) {
            const DatagramCounts now = _players[i]->Probe().Session().Transport.Datagrams();
            result.DatagramsPerClient += static_cast<double>(now.Received - datagramsAtStart[i].Received);
            result.DatagramBytesPerClient += static_cast<double>(now.ReceivedBytes - datagramsAtStart[i].ReceivedBytes);
        }
        // The sum over all players becomes a rate for one: 2,880,000 datagrams to 16 players in
        // 600 s are 300 a second.
        result.DatagramsPerClient /= result.Seconds * static_cast<double>(_players.size());
        result.DatagramBytesPerClient /= result.Seconds * static_cast<double>(_players.size());
        for (auto& player : _players) {
            sent += player->Probe().Session().Transport.BytesSent();
            received += player->Probe().Session().Transport.BytesReceived();
            result.Spawns += player->Spawns();
            result.Deaths += player->Deaths();
            result.Shots += player->Shots();
            result.Hits += player->HitsReported();
            result.BotPosesPerClient += player->Probe().BotEntriesSeen() / result.Seconds / _players.size();
            for (const uint8_t code : ReportedCodes) {
                result.ArrivalsPerClient[code] += player->Probe().Count(code) / result.Seconds / _players.size();
            }
            for (const auto& [code, bytes] : player->Probe().BytesByCode()) {
                result.BytesPerClient[code] += static_cast<double>(bytes) / result.Seconds / _players.size();
            }
        }
        const double clients = static_cast<double>(_players.size());
        result.SentPerClient = static_cast<double>(sent) / clients / result.Seconds;
        result.ReceivedPerClient = static_cast<double>(received) / clients / result.Seconds;
        CheckActions(result);
        if (_relay) result.NetworkReport = _relay->Report();
        // Checked last, when the figures are already filled in. The exception reaches Run, which
        // then leaves the match marked as not played.
        if (_server.Output().find(" error ") != std::string::npos) {
            throw std::runtime_error(fmt::format("match {}: the server logged an error", _number));
        }
    }

    // Waits for the last actions; counts those that never came or came out of order.
    void CheckActions(MatchResult& result) {
        const auto missing = [&] {
            int count = 0;
            for (auto& receiver : _players) {
                for (auto& sender : _players) {
                    if (sender == receiver) continue;
                    const int got =
                        receiver->Probe().CountFrom(shooter::EventCode::PlayerRpcEvent, sender->Probe().Actor());
                    // Clamped for each pair, so that extra events from one sender can't hide the
                    // missing ones of another.
                    count += std::max(0, result.Actions - got);
                }
            }
            return count;
        };
        // Reliable actions may still be on their way when the play ends, above all with loss. The
        // wait ends as soon as none is missing, or after 10 s.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (missing() > 0 && std::chrono::steady_clock::now() < deadline) {
            PollAll();
            std::this_thread::sleep_for(1ms);
        }
        result.ActionsMissing = missing();
        for (auto& receiver : _players) result.ActionsOutOfOrder += receiver->Probe().ActionsOutOfOrder();
    }

    // A reference: the settings must outlive the match. They do, because Run joins the matches'
    // threads before it returns.
    const Settings& _settings;
    int _number;
    SystemClock _clock;
    ChildProcess _server;
    std::optional<Relay> _relay;
    std::vector<std::unique_ptr<ScriptedPlayer>> _players;
};

// Called after all the matches have ended, so their lines don't mix. A failed match prints only
// its reason.
void Report(const Settings& settings, int number, const MatchResult& result) {
    fmt::print("match {}: ", number);
    if (!result.Played) {
        fmt::print("failed: {}\n", result.Failure);
        return;
    }
    fmt::print("{} players and {} places for {:.0f} s (load average {:.1f} at the start, {:.1f} at the end)\n",
               settings.Players, settings.Places, result.Seconds, result.LoadAtStart, result.LoadAtEnd);
    fmt::print("  server CPU: {:.1f}% of one core\n", 100 * result.CpuShare);
    if (!result.Memory.empty()) {
        // The first minute warms the pools; after it the memory should stand still.
        const auto warm = std::ranges::find_if(result.Memory, [](const auto& sample) { return sample.first >= 60; });
        const double first = result.Memory.front().second, last = result.Memory.back().second;
        const auto [low, high] = std::ranges::minmax(result.Memory | std::views::values);
        fmt::print("  server memory: {:.1f} MiB at the start, {:.1f} MiB at the end (lowest {:.1f}, highest {:.1f})",
                   first, last, low, high);
        // A run that has no sample from 60 s on leaves this figure out.
        if (warm != result.Memory.end()) fmt::print("; {:.1f} MiB after the first minute", warm->second);
        fmt::print("\n");
    }
    fmt::print("  per client: {:.0f} B/s sent, {:.0f} B/s received (message bytes)\n", result.SentPerClient,
               result.ReceivedPerClient);
    // The 28 bytes are IPv4's header of 20 without options and UDP's of 8, so 300 datagrams a
    // second add 8400 B/s.
    fmt::print(
        "  per client received as UDP carried it: {:.0f} datagrams a second, {:.0f} B/s with the transport's "
        "headers, {:.0f} B/s with UDP's and IP's (28 bytes a datagram)\n",
        result.DatagramsPerClient, result.DatagramBytesPerClient,
        result.DatagramBytesPerClient + 28 * result.DatagramsPerClient);
    if (!result.Frames.empty()) {
        double p99 = 0, max = 0;
        int frames = 0, late = 0;
        std::vector<double> p50s;
        for (const FrameWindow& window : result.Frames) {
            // Percentiles of separate windows can't be merged into one, so the highest window's is
            // kept here, and the p99 of the whole run comes from the server's last report.
            p99 = std::max(p99, window.P99);
            max = std::max(max, window.Max);
            frames += window.Frames;
            late += window.Late;
            p50s.push_back(window.P50);
        }
        // Sorted for the median of the windows' medians. With an even number of windows the upper
        // of the middle two is taken: the third of four.
        std::ranges::sort(p50s);
        fmt::print(
            "  frames: {} ({:.1f} a second in the last window); p50 {:.2f} ms, p99 {:.1f} ms (the highest window's {:.2f} ms), "
            "max {:.2f} ms, {} over 33 ms\n",
            frames, result.Frames.back().Frames / settings.Sample, p50s[p50s.size() / 2],
            result.Frames.back().OverallP99, p99, max, late);
    }
    fmt::print("  a client's arrivals a second:");
    for (const auto& [code, rate] : result.ArrivalsPerClient) fmt::print(" {:.1f} of code {};", rate, int{code});
    fmt::print(" {:.1f} bot poses\n", result.BotPosesPerClient);
    fmt::print("  a client's bytes a second by code (of the events the world and the room hear):");
    for (const auto& [code, rate] : result.BytesPerClient) {
        // Codes under 50 B/s are left out to keep the line short.
        if (rate >= 50) fmt::print(" {}: {:.0f};", int{code}, rate);
    }
    fmt::print("\n");
    fmt::print("  reliable actions: {} sent by each, {} missing, {} out of order\n", result.Actions,
               result.ActionsMissing, result.ActionsOutOfOrder);
    if (!result.NetworkReport.empty()) fmt::print("  the bad network: {}\n", result.NetworkReport);
    fmt::print("  play: {} spawns, {} deaths, {} shots, {} hits reported on players\n", result.Spawns, result.Deaths,
               result.Shots, result.Hits);
}

// Plays each match on its own thread. The results are sized beforehand and each thread writes only
// its own element, so no lock is needed. An exception must be caught inside the thread, since one
// that leaves it would end the whole program.
int Run(const Settings& settings) {
    std::vector<MatchResult> results(settings.Matches);
    std::vector<std::thread> threads;
    for (int i = 0; i < settings.Matches; ++i) {
        threads.emplace_back([&, i] {
            try {
                Match match(settings, i + 1);
                results[i] = match.Run();
            } catch (const std::exception& error) {
                results[i].Failure = error.what();
            }
        });
    }
    for (auto& thread : threads) thread.join();
    // Decides the exit code. With 16 players a match needs at least one death and more than 16
    // spawns, besides every action arriving in order.
    bool good = true;
    // Only printed; a slow server doesn't fail the run. The limit is 1000 / 30, about 33.3 ms, and
    // a match without any frame window counts as late.
    bool onTime = true;
    for (int i = 0; i < settings.Matches; ++i) {
        Report(settings, i + 1, results[i]);
        const MatchResult& result = results[i];
        // A match played when its players died and came back.
        good = good && result.Played && result.Deaths > 0 && result.Spawns > settings.Players &&
               result.ActionsMissing == 0 && result.ActionsOutOfOrder == 0;
        onTime = onTime && !result.Frames.empty() && result.Frames.back().OverallP99 < 1000.0 / 30;
    }
    if (settings.Matches > 1) {
        fmt::print("every server's frame p99 under 33 ms: {}\n", onTime ? "yes" : "no");
    }
    return good ? 0 : 1;
}

}  // namespace
}  // namespace pelmix::bench

int main(int argc, char** argv) {
    using namespace pelmix;
    using namespace pelmix::bench;
    // Line buffering shows each line at once even when the output goes to a file or a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Log::SetLevel(LogLevel::Error);
    Settings settings;
    CommandLine line("pelmix-shooter-load", "Shooter matches with scripted players and bots on real servers");
    line.Add("--players", settings.Players, "Scripted players in each match");
    line.Add("--scene", settings.Scene, "The level that the matches play, \"Sangar\" or \"VehicleYard\"");
    line.Add("--places", settings.Places, "The room's places; bots fill those that the players leave open");
    line.Add("--seconds", settings.Seconds, "How long they play");
    line.Add("--sample", settings.Sample, "Seconds between two samples of memory and frame times");
    line.Add("--matches", settings.Matches, "Matches at once, each on its own server");
    line.Add("--loss", settings.Loss, "The share of datagrams lost each way between the players and the server");
    line.Add("--server-log", settings.ServerLog, "Write each server's output to this path and its number");
    line.Add("--master", settings.RunMaster, "Load the master with servers and room-list clients instead");
    line.Add("--servers", settings.Master.Servers, "With --master: registered servers");
    line.Add("--clients", settings.Master.Clients, "With --master: clients that ask for the room list");
    line.Add("--every", settings.Master.Every, "With --master: seconds between a client's two asks");
    // A status here means that the program ends now, with that as its exit code.
    if (const auto status = line.Parse(argc, argv)) return *status;
    try {
        if (settings.RunMaster) {
            settings.Master.Seconds = settings.Seconds;
            return RunMasterLoad(settings.Master);
        }
        return Run(settings);
    } catch (const std::exception& error) {
        // Failures inside a match don't come this far, as its thread has caught them. What does
        // is, for one, the master refusing a registration.
        fmt::print(stderr, "pelmix-shooter-load: {}\n", error.what());
        return 1;
    }
}
