// `pelmix-bench faults`: things go wrong around real, busy servers, and nothing that they confirmed may be lost.
#include <algorithm>
#include <csignal>

#include "bench/load/audit.h"
#include "bench/load/chatters.h"
#include "bench/load/commands.h"
#include "bench/load/relay.h"
#include "bench/load/require.h"
#include "bench/load/server_under_test.h"
#include "games/billiard/records.h"
#include "games/bluffing/rorezared/records.h"
#include "games/board/checkers/records.h"
#include "games/cards/hokm/records.h"
#include "games/dice/backgammon/records.h"
#include "platform/async/system_clock.h"
#include "platform/program/command_line.h"
#include "platform/text/strings.h"
#include "server/hub/server_settings.h"
#include "testing/postgres/postgres_cluster.h"

namespace pelmix::bench {
namespace {

constexpr Weather BadNetwork{.Loss = 0.1, .Duplication = 0.05, .Jitter = 200ms};
constexpr Plan OneGame{.Games = 1, .Renames = true};
constexpr Plan EndlessPlay{.Renames = true};
// In Hokm the trump, and then enough cards for everybody to have played one.
constexpr int OpeningMoves = 6;
constexpr int SomeMessages = 40;
// Hokm's games are short when a point wins them.
constexpr int HokmPoints = 1;

struct FaultSettings {
    int Clients = 200;
    std::string Games = hokm::GameKey;
    // A game of each kind: cards, board, dice, hidden roles or bluffing, and physics.
    std::string Kinds = fmt::format("{},{},{},{},{}", hokm::GameKey, checkers::GameKey, backgammon::GameKey,
                                    rorezared::GameKey, billiard::GameKey);
    size_t Seed = 1;
    std::vector<std::string> Only;
    Duration Patience = bench::Patience;
};

// The games that `--games` names; those of `--kinds` that simulated players play, for `kinds`.
std::vector<BenchGame> ChosenGames(const FaultSettings& settings) {
    const bool isKinds = settings.Games == "kinds";
    std::vector<BenchGame> games;
    for (const std::string& key : Split(isKinds ? settings.Kinds : settings.Games, ",")) {
        const BenchGame* game = FindBenchGame(key);
        if (!game && isKinds) {
            fmt::print("{} has no simulated players yet, and is left out\n", key);
            continue;
        }
        Require(game, fmt::format("no simulated players play {}", key));
        games.push_back(key == hokm::GameKey ? HokmToPoints(HokmPoints) : *game);
    }
    Require(!games.empty(), "no game to play");
    return games;
}

// As many whole tables of each game as the players fill, and one at least.
Layout TablesOf(int players, const std::vector<BenchGame>& games) {
    Layout layout;
    for (const BenchGame& game : games) layout.insert(layout.end(), std::max(1, players / game.People), game);
    return layout;
}

// What every scenario starts from: a database server of its own, the two servers that use it, and players.
struct Stage {
    Stage(const FaultSettings& settings, const Layout& tables, const std::vector<std::string>& appFlags)
        : Seed(settings.Seed),
          Patience(settings.Patience),
          App("app", Database, appFlags),
          Players("table", tables, settings.Seed) {
        Players.SetPatience(Patience);
    }

    void Begin(const Plan& plan, uint16_t port) {
        Players.Connect(port);
        Players.WaitUntilSignedIn();
        Players.Follow(plan);
    }

    // Until the tables have made this many further moves each, on average.
    void WaitForMoves(int moves) const {
        const int goal = Players.Count().Moves + moves * Players.TableCount();
        Players.WaitUntil("more moves", [&](const Tally& now) { return now.Moves >= goal; });
    }

    void WaitForResults() const {
        Players.WaitUntil("every table to finish a game",
                          [&](const Tally& now) { return now.TablesFinished == Players.TableCount(); });
    }

    // Ends both servers in order, and says what was played.
    std::string Close() {
        App.End(SIGTERM);
        Chat.End(SIGTERM);
        const Tally tally = Players.Count();
        int wins = 0;
        for (const Standing& player : Players.Confirmed()) wins += player.Wins;
        std::string played =
            fmt::format("{} games finished, {} moves, {} wins confirmed", tally.GamesFinished, tally.Moves, wins);
        const std::map<std::string, Tally> byGame = Players.CountByGame();
        for (const char* separator = " ("; const auto& [game, count] : byGame) {
            if (byGame.size() == 1) break;
            played +=
                fmt::format("{}{}: {} and {}", std::exchange(separator, ", "), game, count.GamesFinished, count.Moves);
        }
        return byGame.size() == 1 ? played : played + ")";
    }

    const uint64_t Seed;
    const Duration Patience;
    PostgresCluster Cluster;
    const std::string Database = Cluster.FreshDatabase();
    ServerUnderTest App;
    ServerUnderTest Chat{
        "chat", Cluster.FreshDatabase(), {"--max-private-history", std::to_string(Chatters::LongestHistory)}};
    Crowd Players;
};

std::string Loss(Stage& stage) {
    Relay toApp(stage.App.Port(), BadNetwork, stage.Seed);
    Relay toChat(stage.Chat.Port(), BadNetwork, stage.Seed + 1);
    Chatters chatters(toChat.Port());
    stage.Begin(OneGame, toApp.Port());
    stage.WaitForResults();
    chatters.WaitForMore(1);
    chatters.Finish();

    stage.Players.HangUp();
    RequireRemembered(stage.Players, stage.App.Port(), stage.Players.Confirmed());
    chatters.RequireStored(stage.Chat.Port());
    return fmt::format("{} ({} too late), {} messages; {}", stage.Close(), stage.Players.Count().LateMoves,
                       chatters.ConfirmedCount(), toApp.Report());
}

// Half of them are back at once, while the server still counts on their old connections; the others after it has given
// them up and played for them.
std::string Vanish(Stage& stage) {
    const auto vanishes = [](int player) { return player % 5 == 0; };
    const auto isQuick = [](int player) { return player % 10 == 0; };
    Crowd& players = stage.Players;
    Relay line(stage.App.Port(), {}, stage.Seed);
    players.Connect(line.Port(), vanishes);
    players.Connect(stage.App.Port(), std::not_fn(vanishes));
    players.WaitUntilSignedIn();
    // Each table makes its opening moves, unless its game is over sooner.
    players.Follow({.Games = 1, .Moves = OpeningMoves});
    players.WaitUntil("the opening moves", [&](const Tally& now) { return now.TablesThrough == players.TableCount(); });

    line.Cut();
    players.HangUp(vanishes);
    const int vanished = players.Players() - players.Count().SignedIn;
    players.Connect(stage.App.Port(), isQuick);
    players.Follow(OneGame);
    std::this_thread::sleep_for(ServerSettings().Transport.DisconnectTimeout + 1s);
    players.Connect(stage.App.Port(), [&](int player) { return vanishes(player) && !isQuick(player); });
    // Unless his game has ended before he came back.
    players.WaitUntil("everybody to get his game back", [&](const Tally& now) { return now.Returning == 0; });
    stage.WaitForResults();

    players.HangUp();
    RequireRemembered(players, stage.App.Port(), players.Confirmed());
    const int resumed = players.Count().Resumed;
    return fmt::format("{}; {} players vanished and came back, {} of them to their game", stage.Close(), vanished,
                       resumed);
}

// Games end and newcomers sign up while the database is away. The app server must catch up by itself: it is killed
// afterwards, and so gets no last chance to save.
std::string Outage(Stage& stage) {
    stage.App.AllowErrors();
    stage.Chat.AllowErrors();
    Chatters chatters(stage.Chat.Port());
    stage.Begin(EndlessPlay, stage.App.Port());
    stage.WaitForMoves(OpeningMoves);

    stage.Cluster.Stop();
    Crowd newcomers("newcomers", stage.Players.Tables(), stage.Seed);
    newcomers.SetPatience(stage.Patience);
    newcomers.Connect(stage.App.Port());
    newcomers.WaitUntilSignedIn();
    stage.WaitForResults();
    chatters.WaitForMore(SomeMessages);
    stage.Cluster.Start();

    stage.WaitForMoves(OpeningMoves);
    const Standings confirmed = stage.Players.Confirmed();
    WaitUntilStored(stage.Database, confirmed);
    WaitUntilStored(stage.Database, newcomers.Confirmed());
    chatters.Finish();
    stage.Players.RequireUnharmed();
    stage.App.End(SIGKILL);
    stage.Chat.End(SIGTERM);

    stage.App.Start();
    stage.Chat.Start();
    RequireRemembered(stage.Players, stage.App.Port(), confirmed);
    RequireRemembered(newcomers, stage.App.Port(), newcomers.Confirmed());
    chatters.RequireStored(stage.Chat.Port());
    return fmt::format("{}, {} messages, {} sign-ups without a database", stage.Close(), chatters.ConfirmedCount(),
                       newcomers.Players());
}

std::string Sigterm(Stage& stage) {
    Chatters chatters(stage.Chat.Port());
    stage.Begin(EndlessPlay, stage.App.Port());
    stage.WaitForResults();
    chatters.WaitForMore(SomeMessages);
    stage.App.End(SIGTERM);
    stage.Chat.End(SIGTERM);
    chatters.Abandon();

    stage.App.Start();
    stage.Chat.Start();
    RequireRemembered(stage.Players, stage.App.Port(), stage.Players.Confirmed());
    chatters.RequireStored(stage.Chat.Port());
    return fmt::format("{}, {} messages", stage.Close(), chatters.ConfirmedCount());
}

// The flushes go on, so the signal may well land in the middle of one.
std::string Sigkill(Stage& stage) {
    stage.Begin(EndlessPlay, stage.App.Port());
    stage.WaitForResults();
    const Standings flushed = stage.Players.Confirmed();
    WaitUntilStored(stage.Database, flushed);
    stage.WaitForMoves(OpeningMoves);
    stage.App.End(SIGKILL);

    stage.App.Start();
    RequireRemembered(stage.Players, stage.App.Port(), flushed);
    return stage.Close();
}

struct Scenario {
    std::string_view Name;
    std::string (*Run)(Stage&);
    // Otherwise the app server writes its changes only as it stops.
    bool FlushesEverySecond = false;
};

constexpr Scenario Scenarios[] = {
    {"loss", Loss}, {"vanish", Vanish}, {"outage", Outage, true}, {"sigterm", Sigterm}, {"sigkill", Sigkill, true},
};

// Says how long it took, from the start of its database to the servers' end.
bool Passes(const Scenario& scenario, const FaultSettings& settings, const Layout& tables) {
    const SystemClock clock;
    const Duration start = clock.Now();
    const auto took = [&] { return fmt::format("{:.0f} s", ToSeconds(clock.Now() - start)); };
    try {
        std::vector<std::string> appFlags;
        if (scenario.FlushesEverySecond) appFlags = {"--flush-period", "1"};
        std::string played;
        {
            Stage stage(settings, tables, appFlags);
            played = scenario.Run(stage);
        }
        fmt::print("{:<8} passed in {}: {}\n", scenario.Name, took(), played);
        return true;
    } catch (const std::exception& error) {
        fmt::print("{:<8} FAILED after {}: {}\n", scenario.Name, took(), error.what());
        return false;
    }
}

}  // namespace

int Faults(int argc, char** argv) {
    FaultSettings settings;
    CommandLine line("pelmix-bench faults", "Breaks things around real servers, and exits with 1 on any loss.");
    line.Add("--clients", settings.Clients, "Players of each game, in whole rooms");
    line.Add("--games", settings.Games, "The games' keys, as in hokm,uno; or kinds, for those of --kinds");
    line.Add("--kinds", settings.Kinds, "A game of each kind, for --games kinds; those without players are left out");
    line.Add("--patience", settings.Patience, "How long to wait for each thing, such as every table's game to end");
    line.Add("--seed", settings.Seed, "Of the network's faults and the players' choices");
    line.Add("--only", settings.Only, "loss, vanish, outage, sigterm or sigkill");
    if (const std::optional<int> status = line.Parse(argc, argv)) return *status;
    Require(settings.Clients > 0, "--clients must be positive");
    for (const std::string& name : settings.Only) {
        Require(std::ranges::count(Scenarios, name, &Scenario::Name) == 1, "there is no fault named " + name);
    }

    const Layout tables = TablesOf(settings.Clients, ChosenGames(settings));
    int failures = 0;
    for (const Scenario& scenario : Scenarios) {
        const bool isWanted = settings.Only.empty() || std::ranges::count(settings.Only, scenario.Name) > 0;
        failures += isWanted && !Passes(scenario, settings, tables);
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace pelmix::bench
