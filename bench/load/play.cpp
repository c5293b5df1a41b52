// `pelmix-bench play`: what a crowd playing the lobby's games costs the app server, and how long its players wait.
#include <algorithm>
#include <cmath>
#include <csignal>

#include "bench/load/commands.h"
#include "bench/load/crowd.h"
#include "bench/load/floor.h"
#include "bench/load/require.h"
#include "bench/load/server_under_test.h"
#include "games/cards/hokm/records.h"
#include "games/cards/hokm/rules.h"
#include "platform/json/json.h"
#include "platform/program/command_line.h"
#include "platform/text/strings.h"
#include "testing/postgres/postgres_cluster.h"

namespace pelmix::bench {
namespace {

constexpr Duration OpenMoveGap = 1s;
// Long enough for the welcome notices to have gone out.
constexpr Duration SettleTime = 3s;
constexpr std::chrono::duration<double> SlowAnswerStretch = 10s;
constexpr Duration IdleTime = 2s;
// A game alone that makes few moves a second has a figure from which the pings take most: they are read for longer.
constexpr Duration EachIdleTime = 6s;
constexpr Duration StartSpread = 4s;
constexpr int MemoryReadings = 10;

struct PlaySettings {
    int Clients = 1000;
    Duration Length = 30s;
    std::string Mode = "open";
    std::string Games = hokm::GameKey;
    bool Each = false;
    int Points = hokm::DefaultPointsToWin;
    size_t Seed = 1;
    std::vector<std::string> ServerFlags;
    std::string ServerLog;
};

// Of one game's tables, or of all.
struct GameFigures {
    std::string game;
    int clients = 0;
    int tables = 0;
    int gamesStarted = 0;
    int gamesFinished = 0;
    int moves = 0;         // Those answered in the measured time.
    int untimedMoves = 0;  // Of those, the ones that the game answers later by its own rules, which are not timed.
    int robotMoves = 0;    // Of those, the ones that the room's robots made on the server, which are not timed either.
    double movesPerSec = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    double maxMs = 0;
    int dropped = 0;
    int lateMoves = 0;
    int faults = 0;
    int stalled = 0;  // Tables to which nothing had come for a long time at the end.
    int calledOff = 0;
};
PELMIX_RECORD(GameFigures, "GameFigures", game, clients, tables, gamesStarted, gamesFinished, moves, untimedMoves,
              robotMoves, movesPerSec, p50Ms, p99Ms, maxMs, dropped, lateMoves, faults, stalled, calledOff);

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
    std::string game = "total";
    int tables = 0;
    int gamesStarted = 0;
    int moves = 0;
    int untimedMoves = 0;
    int robotMoves = 0;
    int faults = 0;
    int stalled = 0;
    // From the reading half-way through to the last; memory is flat when that is at most a mebibyte and a hundredth.
    double rssGrowthMiB = 0;
    bool memoryFlat = false;
    // Less what the signed-in clients' pings cost while nobody played.
    double playCpuUsPerMove = 0;
    // The game records that the recorded tables' players received for each of their moves: what a move sends.
    double recordsPerMove = 0;
    // Of all the server's threads; and what it sent and received, acknowledgements and pings included.
    double contextSwitchesPerMove = 0;
    double datagramsPerMove = 0;
    // The answers slower than 3 ms in each 10 s of the measured time: whether the slow ones come together.
    std::vector<int> slowAnswersEach10s;
    // Of an answer's time, what came after the record reached the mover's socket, while it waited in the players'
    // process (on the cores that the server shares) to be read and decoded; and what came before.
    double p50WaitedMs = 0;
    double p99WaitedMs = 0;
    double p99ArrivedMs = 0;
};
PELMIX_RECORD(Figures, "Figures", mode, clients, seconds, signInSeconds, dropped, lateMoves, gamesFinished, movesPerSec,
              cpuUsPerMove, floorUsPerMove, stateBytes, p50Ms, p99Ms, maxMs, idleRssKiBPerConn, idleCpuCores,
              emptyRssMiB, rssMiB, game, tables, gamesStarted, moves, untimedMoves, robotMoves, faults, stalled,
              rssGrowthMiB, memoryFlat, playCpuUsPerMove, recordsPerMove, contextSwitchesPerMove, datagramsPerMove,
              slowAnswersEach10s, p50WaitedMs, p99WaitedMs, p99ArrivedMs);

// Each game's CPU time a move, less the pings', when it is played alone; and against Hokm's. With few moves a second
// the pings and the transport's own wake-ups are most of a game's CPU time, so its moves a second come with it.
struct CostFigures {
    std::map<std::string, double> cpuUsPerMove;
    std::map<std::string, double> toHokm;
    std::map<std::string, double> movesPerSec;
};
PELMIX_RECORD(CostFigures, "CostFigures", cpuUsPerMove, toHokm, movesPerSec);

double Rounded(double value) {
    return std::round(value * 100) / 100;
}

double Percentile(const std::vector<double>& sorted, size_t percent) {
    return sorted.empty() ? 0 : Rounded(sorted[(sorted.size() * percent + 99) / 100 - 1]);
}

// The games that `--games` names, with Hokm's points as `--points` sets them.
std::vector<BenchGame> ChosenGames(const PlaySettings& settings) {
    std::vector<BenchGame> games;
    if (settings.Games == "all") {
        games = BenchGames();
    } else {
        for (const std::string& key : Split(settings.Games, ",")) {
            const BenchGame* game = FindBenchGame(key);
            Require(game, fmt::format("no simulated players play {}", key));
            games.push_back(*game);
        }
    }
    for (BenchGame& game : games) {
        if (game.Key == hokm::GameKey) game = HokmToPoints(settings.Points);
    }
    return games;
}

GameFigures FiguresOf(const std::string& game, const Tally& tally, Sample& sample, double seconds) {
    std::ranges::sort(sample.LatenciesMs);
    return {.game = game,
            .gamesStarted = tally.GamesStarted,
            .gamesFinished = tally.GamesFinished,
            .moves = sample.Moves,
            .untimedMoves = sample.UntimedMoves,
            .robotMoves = sample.RobotMoves,
            .movesPerSec = Rounded(sample.Moves / seconds),
            .p50Ms = Percentile(sample.LatenciesMs, 50),
            .p99Ms = Percentile(sample.LatenciesMs, 99),
            .maxMs = Percentile(sample.LatenciesMs, 100),
            .dropped = tally.Dropped,
            .lateMoves = tally.LateMoves,
            .faults = static_cast<int>(tally.Faults.size()),
            .stalled = tally.Stalled,
            .calledOff = tally.CalledOff};
}

void JudgeMemory(Figures& figures) {
    const std::vector<double>& readings = figures.rssMiB;
    const double halfWay = readings[(readings.size() - 1) / 2];
    figures.rssGrowthMiB = Rounded(readings.back() - halfWay);
    figures.memoryFlat = figures.rssGrowthMiB <= 1 + halfWay / 100;
}

class PlayRun {
public:
    explicit PlayRun(const PlaySettings& settings)
        : _settings(settings),
          _server("app", _cluster.FreshDatabase(), settings.ServerFlags),
          _crowd("table", Crowd::Spread(settings.Clients, ChosenGames(settings)), settings.Seed),
          _figures{.mode = settings.Mode, .clients = settings.Clients} {
        if (!settings.ServerLog.empty()) _server.KeepLog(settings.ServerLog);
    }

    // Prints the figures, a line for each game and the last for all of them, even when somebody was dropped.
    Figures Run() {
        SignIn();
        StartGames();
        const std::map<std::string, Sample> samples = MeasurePlay();
        const Tally tally = _crowd.Count();
        _crowd.HangUp();
        _server.End(SIGTERM);

        Sample all;
        for (const auto& [game, sample] : samples) all += sample;
        _figures.dropped = tally.Dropped;
        _figures.lateMoves = tally.LateMoves;
        _figures.gamesStarted = tally.GamesStarted;
        _figures.gamesFinished = tally.GamesFinished;
        _figures.faults = static_cast<int>(tally.Faults.size());
        _figures.stalled = tally.Stalled;
        _figures.floorUsPerMove = Rounded(FloorMicrosecondsPerMove(all));
        _figures.stateBytes = MedianStateBytes(all);
        _figures.recordsPerMove = Rounded(static_cast<double>(all.PayloadsOut.size()) / std::max(all.RecordedMoves, 1));
        JudgeMemory(_figures);
        fmt::print("{}\n", WriteJson(_figures, Dialect::Plain));
        return _figures;
    }

    // Throws after a drop or a fault.
    void RequireUnharmed() const { _crowd.RequireUnharmed(); }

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
        const Duration idleTime = _settings.Each ? EachIdleTime : IdleTime;
        std::this_thread::sleep_for(idleTime);
        _idleCores = ToSeconds(_server.CpuTime() - cpu) / ToSeconds(idleTime);
        _figures.idleCpuCores = Rounded(_idleCores);
        _figures.idleRssKiBPerConn = Rounded((_server.ResidentKiB() - emptyKiB) / _crowd.Players());
        _figures.emptyRssMiB = Rounded(emptyKiB / 1024);
    }

    void StartGames() {
        const bool isOpen = _settings.Mode == "open";
        _crowd.Follow({.MoveGap = isOpen ? OpenMoveGap : 0s}, StartSpread);
        _crowd.WaitUntil("the games to start",
                         [&](const Tally& now) { return now.TablesStarted == _crowd.TableCount(); });
        fmt::print("{} games are under way\n", _crowd.TableCount());
    }

    std::map<std::string, Sample> MeasurePlay() {
        const Duration start = _clock.Now();
        const Duration cpuAtStart = _server.CpuTime();
        const long switchesAtStart = _server.ContextSwitches();
        const DatagramCounts datagramsAtStart = _crowd.Datagrams();
        _crowd.BeginSample();
        const int movesAtStart = _crowd.Count().Moves;
        for (int reading = 1; reading <= MemoryReadings; ++reading) {
            std::this_thread::sleep_for(start + _settings.Length * reading / MemoryReadings - _clock.Now());
            _figures.rssMiB.push_back(Rounded(_server.ResidentKiB() / 1024));
        }
        Await("a move", [&] { return _crowd.Count().Moves > movesAtStart; });
        std::map<std::string, Sample> samples = _crowd.EndSample();
        const std::chrono::duration<double, std::micro> cpu = _server.CpuTime() - cpuAtStart;
        const long switches = _server.ContextSwitches() - switchesAtStart;
        const DatagramCounts datagrams = _crowd.Datagrams();
        const double seconds = ToSeconds(_clock.Now() - start);

        Sample all;
        const std::map<std::string, Tally> tallies = _crowd.CountByGame();
        for (auto& [game, sample] : samples) {
            GameFigures figures = FiguresOf(game, tallies.at(game), sample, seconds);
            for (const BenchGame& table : _crowd.Tables()) {
                figures.tables += table.Key == game;
                figures.clients += table.Key == game ? table.People : 0;
            }
            fmt::print("{}\n", WriteJson(figures, Dialect::Plain));
            all += sample;
        }
        const GameFigures total = FiguresOf("", {}, all, seconds);
        _figures.slowAnswersEach10s.assign(static_cast<std::size_t>(seconds / SlowAnswerStretch.count()) + 1, 0);
        for (const Duration at : all.SlowAnswersAt) {
            const auto stretch = static_cast<std::size_t>(ToSeconds(at) / SlowAnswerStretch.count());
            ++_figures.slowAnswersEach10s[std::min(stretch, _figures.slowAnswersEach10s.size() - 1)];
        }
        std::ranges::sort(all.WaitedMs);
        std::ranges::sort(all.ArrivedMs);
        _figures.p50WaitedMs = Percentile(all.WaitedMs, 50);
        _figures.p99WaitedMs = Percentile(all.WaitedMs, 99);
        _figures.p99ArrivedMs = Percentile(all.ArrivedMs, 99);
        _figures.seconds = Rounded(seconds);
        _figures.tables = _crowd.TableCount();
        _figures.moves = total.moves;
        _figures.untimedMoves = total.untimedMoves;
        _figures.robotMoves = total.robotMoves;
        _figures.movesPerSec = total.movesPerSec;
        _figures.cpuUsPerMove = Rounded(cpu.count() / std::max(total.moves, 1));
        _figures.contextSwitchesPerMove = Rounded(static_cast<double>(switches) / std::max(total.moves, 1));
        _figures.datagramsPerMove = Rounded(static_cast<double>(datagrams.Sent - datagramsAtStart.Sent +
                                                                datagrams.Received - datagramsAtStart.Received) /
                                            std::max(total.moves, 1));
        _figures.playCpuUsPerMove = Rounded((cpu.count() - _idleCores * seconds * 1e6) / std::max(total.moves, 1));
        _figures.p50Ms = total.p50Ms;
        _figures.p99Ms = total.p99Ms;
        _figures.maxMs = total.maxMs;
        return samples;
    }

    const PlaySettings _settings;
    const SystemClock _clock;
    PostgresCluster _cluster;
    ServerUnderTest _server;
    Crowd _crowd;
    Figures _figures;
    double _idleCores = 0;
};

}  // namespace

int Play(int argc, char** argv) {
    PlaySettings settings;
    CommandLine line("pelmix-bench play",
                     "Plays games against a real app server. A line of figures for each game follows, as JSON, and the "
                     "last line is those of all of them, with the server's.");
    line.Add("--clients", settings.Clients, "Players, spread over whole rooms of the games");
    line.Add("--games", settings.Games,
             "The games' keys, as in hokm,uno; or all, each with the share of a lobby's rooms");
    line.Add("--seconds", settings.Length, "How long to measure, once every game is under way");
    line.Add("--mode", settings.Mode, "open: one move a second a room; closed: as fast as the game allows");
    line.Add("--points", settings.Points, "The points that win a game of Hokm; with 1, games and rooms keep ending");
    line.Add("--each", settings.Each,
             "Plays each game alone, beside Hokm, on a server of its own, and compares their CPU time a move");
    line.Add("--seed", settings.Seed, "Of the players' choices");
    line.Add("--server-flag", settings.ServerFlags, "Passed on to the server, as in --server-flag=--workers=4");
    line.Add("--server-log", settings.ServerLog,
             "Runs the server at the info level and appends what it logs to this file: its transport's hand-overs "
             "between threads and its statistics each minute");
    if (const std::optional<int> status = line.Parse(argc, argv)) return *status;
    if (!settings.ServerLog.empty()) {
        settings.ServerFlags.insert(settings.ServerFlags.end(), {"--log-level", "info"});
    }
    Require(settings.Clients > 0, "--clients must be positive");
    Require(settings.Mode == "open" || settings.Mode == "closed", "--mode must be open or closed");

    if (!settings.Each) {
        PlayRun run(settings);
        run.Run();
        run.RequireUnharmed();
        return 0;
    }
    // One run after another, so that each has the machine to itself; Hokm's first.
    std::vector<BenchGame> games = ChosenGames(settings);
    std::ranges::stable_partition(games, [](const BenchGame& game) { return game.Key == hokm::GameKey; });
    if (games.front().Key != hokm::GameKey) games.insert(games.begin(), HokmToPoints(settings.Points));
    CostFigures costs;
    int failures = 0;
    for (const BenchGame& game : games) {
        const std::string& key = game.Key;
        PlaySettings alone = settings;
        alone.Games = key;
        // As many whole rooms as the clients fill.
        alone.Clients = std::max(game.People, settings.Clients / game.People * game.People);
        try {
            PlayRun run(alone);
            const Figures figures = run.Run();
            costs.cpuUsPerMove[key] = figures.playCpuUsPerMove;
            costs.movesPerSec[key] = figures.movesPerSec;
            const auto base = costs.cpuUsPerMove.find(hokm::GameKey);
            if (base != costs.cpuUsPerMove.end()) costs.toHokm[key] = Rounded(costs.cpuUsPerMove[key] / base->second);
            run.RequireUnharmed();
        } catch (const std::exception& error) {
            fmt::print("{}: {}\n", key, error.what());
            ++failures;
        }
    }
    fmt::print("{}\n", WriteJson(costs, Dialect::Plain));
    return failures == 0 ? 0 : 1;
}

}  // namespace pelmix::bench
