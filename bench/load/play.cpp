// `pelmix-bench play`: what a crowd playing Hokm costs the app server, and how long its players wait.
#include <algorithm>
#include <cmath>
#include <csignal>

#include "bench/load/commands.h"
#include "bench/load/crowd.h"
#include "bench/load/floor.h"
#include "bench/load/require.h"
#include "bench/load/server_under_test.h"
#include "platform/json/json.h"
#include "platform/program/command_line.h"
#include "testing/postgres/postgres_cluster.h"

namespace pelmix::bench {
namespace {

constexpr Duration OpenMoveGap = 1s;
// Long enough for the welcome notices to have gone out.
constexpr Duration SettleTime = 3s;
constexpr Duration IdleTime = 2s;
constexpr Duration StartSpread = 4s;
constexpr int MemoryReadings = 10;

struct PlaySettings {
    int Clients = 1000;
    Duration Length = 30s;
    std::string Mode = "open";
    int Points = hokm::DefaultPointsToWin;
    size_t Seed = 1;
    std::vector<std::string> ServerFlags;
};

struct Figures {
    std::string mode;
    int clients = 0;
    double seconds = 0;
    double signInSeconds = 0;
    int dropped = 0;
    int lateMoves = 0;
    int gamesFinished = 0;
    double movesPerSec = 0;
    double cpuUsPerMove = 0;
    double floorUsPerMove = 0;
    double stateBytes = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    double maxMs = 0;
    double idleRssKiBPerConn = 0;
    double idleCpuCores = 0;
    double emptyRssMiB = 0;
    std::vector<double> rssMiB;  // At even steps through the measured time.
};
PELMIX_RECORD(Figures, "Figures", mode, clients, seconds, signInSeconds, dropped, lateMoves, gamesFinished, movesPerSec,
              cpuUsPerMove, floorUsPerMove, stateBytes, p50Ms, p99Ms, maxMs, idleRssKiBPerConn, idleCpuCores,
              emptyRssMiB, rssMiB);

double Rounded(double value) {
    return std::round(value * 100) / 100;
}

double Percentile(const std::vector<double>& sorted, size_t percent) {
    return Rounded(sorted[(sorted.size() * percent + 99) / 100 - 1]);
}

class PlayRun {
public:
    explicit PlayRun(const PlaySettings& settings)
        : _settings(settings),
          _server("app", _cluster.FreshDatabase(), settings.ServerFlags),
          _crowd("table", settings.Clients, settings.Seed),
          _figures{.mode = settings.Mode, .clients = settings.Clients} {}

    // The figures are printed even when somebody was dropped, and the run then fails.
    void Run() {
        SignIn();
        StartGames();
        const Sample sample = MeasurePlay();
        const Tally tally = _crowd.Count();
        _crowd.HangUp();
        _server.End(SIGTERM);

        _figures.dropped = tally.Dropped;
        _figures.lateMoves = tally.LateMoves;
        _figures.gamesFinished = tally.GamesFinished;
        _figures.floorUsPerMove = Rounded(FloorMicrosecondsPerMove(sample));
        _figures.stateBytes = MedianStateBytes(sample);
        fmt::print("{}\n", WriteJson(_figures, Dialect::Plain));
        _crowd.RequireUnharmed();
    }

private:
    void SignIn() {
        const double emptyKiB = _server.ResidentKiB();
        const Duration start = _clock.Now();
        _crowd.Connect(_server.Port());
        _crowd.WaitUntilSignedIn();
        _figures.signInSeconds = Rounded(ToSeconds(_clock.Now() - start));
        fmt::print("{} clients have signed in\n", _crowd.Players());

        std::this_thread::sleep_for(SettleTime);
        const Duration cpu = _server.CpuTime();
        std::this_thread::sleep_for(IdleTime);
        _figures.idleCpuCores = Rounded(ToSeconds(_server.CpuTime() - cpu) / ToSeconds(IdleTime));
        _figures.idleRssKiBPerConn = Rounded((_server.ResidentKiB() - emptyKiB) / _crowd.Players());
        _figures.emptyRssMiB = Rounded(emptyKiB / 1024);
    }

    void StartGames() {
        _crowd.Follow({.MoveGap = _settings.Mode == "open" ? OpenMoveGap : 0s, .PointsToWin = _settings.Points},
                      StartSpread);
        _crowd.WaitUntil("the games to start", [&](const Tally& now) { return now.GamesStarted >= _crowd.Tables(); });
        fmt::print("{} games are under way\n", _crowd.Tables());
    }

    Sample MeasurePlay() {
        const Duration start = _clock.Now();
        const Duration cpuAtStart = _server.CpuTime();
        _crowd.BeginSample();
        const int movesAtStart = _crowd.Count().Moves;
        for (int reading = 1; reading <= MemoryReadings; ++reading) {
            std::this_thread::sleep_for(start + _settings.Length * reading / MemoryReadings - _clock.Now());
            _figures.rssMiB.push_back(Rounded(_server.ResidentKiB() / 1024));
        }
        Await("a move", [&] { return _crowd.Count().Moves > movesAtStart; });
        Sample sample = _crowd.EndSample();
        const std::chrono::duration<double, std::micro> cpu = _server.CpuTime() - cpuAtStart;
        const double seconds = ToSeconds(_clock.Now() - start);

        const double moves = static_cast<double>(sample.LatenciesMs.size());
        std::ranges::sort(sample.LatenciesMs);
        _figures.seconds = Rounded(seconds);
        _figures.movesPerSec = Rounded(moves / seconds);
        _figures.cpuUsPerMove = Rounded(cpu.count() / moves);
        _figures.p50Ms = Percentile(sample.LatenciesMs, 50);
        _figures.p99Ms = Percentile(sample.LatenciesMs, 99);
        _figures.maxMs = Percentile(sample.LatenciesMs, 100);
        return sample;
    }

    const PlaySettings _settings;
    const SystemClock _clock;
    PostgresCluster _cluster;
    ServerUnderTest _server;
    Crowd _crowd;
    Figures _figures;
};

}  // namespace

int Play(int argc, char** argv) {
    PlaySettings settings;
    CommandLine line("pelmix-bench play",
                     "Plays Hokm against a real app server. The last line is the figures, as JSON.");
    line.Add("--clients", settings.Clients, "Players, four to a room");
    line.Add("--seconds", settings.Length, "How long to measure, once every game is under way");
    line.Add("--mode", settings.Mode, "open: one move a second a room; closed: as fast as the game allows");
    line.Add("--points", settings.Points, "The points that win a game; with 1, games and rooms keep ending");
    line.Add("--seed", settings.Seed, "Of the players' choices");
    line.Add("--server-flag", settings.ServerFlags, "Passed on to the server, as in --server-flag=--workers=4");
    if (const std::optional<int> status = line.Parse(argc, argv)) return *status;
    Require(settings.Clients > 0 && settings.Clients % hokm::SeatCount == 0, "--clients must be a multiple of 4");
    Require(settings.Mode == "open" || settings.Mode == "closed", "--mode must be open or closed");

    PlayRun(settings).Run();
    return 0;
}

}  // namespace pelmix::bench
