#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <thread>

#include "apps/server/role.h"
#include "platform/async/system_clock.h"
#include "platform/async/thread_pool.h"
#include "platform/log/log.h"
#include "protocol/ticket/ticket.h"
#include "shooter/assembly/match_assembly.h"
#include "shooter/bots/bot_host.h"
#include "shooter/engine/scene.h"
#include "shooter/net/account_door.h"
#include "shooter/net/dedicated_server.h"
#include "shooter/net/diagnostics.h"
#include "shooter/net/frame_queue.h"
#include "shooter/net/master_reporter.h"
#include "shooter/net/session.h"

namespace pelmix {
namespace {

using namespace shooter;

// The match server's frame: the transport is polled and the deadlines are checked this often.
constexpr std::string_view FleetParentVariable = "PELMIX_SHOOTER_FLEET_PARENT";
constexpr auto FrameTime = std::chrono::microseconds(1'000'000 / 30);

// A server of a master's fleet ends with its master, even one that was killed: it is asked to stop as any other.
void StopWithTheFleetsMaster() {
    const char* parent = std::getenv(std::string(FleetParentVariable).c_str());
    if (!parent || !*parent) return;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (std::to_string(getppid()) != parent) raise(SIGTERM);
}

// How long after its due time each frame's work ends, reported for a window of frames and since the start: the load
// bench reads it.
class FrameReport {
public:
    explicit FrameReport(double seconds) : _seconds(seconds) {}

    void Add(std::chrono::steady_clock::time_point due, std::chrono::steady_clock::time_point done) {
        if (_seconds <= 0) return;
        const float ms = std::chrono::duration<float, std::milli>(done - due).count();
        _times.push_back(ms);
        ++_all[std::min(static_cast<size_t>(std::max(ms, 0.f) * BucketsPerMs), _all.size() - 1)];
        if (_times.size() == 1) _windowStart = done;
        if (done - _windowStart < std::chrono::duration<double>(_seconds)) return;
        std::ranges::sort(_times);
        const auto at = [this](double share) { return _times[static_cast<size_t>(share * (_times.size() - 1))]; };
        const auto late = std::ranges::count_if(_times, [](float time) { return time > 1000.0f / 30; });
        Log::Info(
            "[Frames] {} frames: p50 {:.2f} ms, p99 {:.2f} ms, max {:.2f} ms, {} over 33 ms; since the start p99 "
            "{:.1f} ms",
            _times.size(), at(0.5), at(0.99), _times.back(), late, OverallP99());
        _times.clear();
    }

private:
    static constexpr float BucketsPerMs = 10;
    float OverallP99() const {
        uint64_t total = 0;
        for (const uint64_t count : _all) total += count;
        uint64_t seen = 0;
        for (size_t bucket = 0; bucket < _all.size(); ++bucket) {
            seen += _all[bucket];
            if (seen * 100 >= total * 99) return static_cast<float>(bucket + 1) / BucketsPerMs;
        }
        return 0;
    }

    double _seconds;
    std::vector<float> _times;
    std::vector<uint64_t> _all = std::vector<uint64_t>(2000);  // Tenths of a millisecond, the last one for more.
    std::chrono::steady_clock::time_point _windowStart;
};

class ShooterRole final : public pelmix::Role {
public:
    void TakeOwnArguments(std::vector<std::string>& arguments) override {
        _options = zv_DedicatedServerConfig::TakeOptions(arguments);
    }

    void Declare(CommandLine& settings) override {
        settings.Add("--bind", _bind, "The address to listen on");
        settings.Add("--content", _content, "The shooter's content folder: levels, templates and settings");
        DeclareTicketSecret(settings, _ticketSecret);
        settings.Add("--bot-sync-diagnostics", _botSyncDiagnostics, "Log what the bots' pose sync sends, every 3 s");
        settings.Add("--bot-diagnostics", _botDiagnostics, "Log the bots' combat: their hits, hits on them, revivals");
        settings.Add("--frame-report", _frameReport, "Log the frames' times every so many seconds (0: never)");
    }

    void Run(const StopSignal& stop) override {
        StopWithTheFleetsMaster();
        // Players sign in with the app's tickets; only an open lobby, for the bench and tests, lets them in without.
        const bool openLobby = zv_DedicatedServerConfig::HasFlag(_options, "-openLobby");
        if (!openLobby) RequireSecret(_ticketSecret, TicketSecretVariable);
        if (openLobby) Log::Warning("The lobby is open: players come in without tickets (-openLobby).");
        SystemClock clock;
        shooter::World world({.Time = &clock, .Seed = 1, .Kind = shooter::Role::Server, .ContentFolder = _content});
        zv_DedicatedServerConfig config;
        if (const JsonValue* asset =
                world.Service<Resources>().Json(std::string(zv_DedicatedServerConfig::AssetName))) {
            config = zv_DedicatedServerConfig::FromJson(*asset);
        } else {
            config.serverDisplayName = std::string(zv_DedicatedServerConfig::FallbackDisplayName);
        }
        config.ApplyCommandLineOverrides(_options);
        zv_DedicatedServerBootstrap bootstrap(config);
        // The match's world, as every program makes it: the rules over the runtime of networked objects, the players'
        // copies that credit each kill, the modes, the vehicles' book, the bots on this server's navigation, and the
        // checks of everything that clients say.
        auto assembly = AssembleServerMatch(world, Random::FromEntropy(),
                                            {.DedicatedServer = true,
                                             .ServerDisplayName = config.serverDisplayName,
                                             .Arguments = _options,
                                             .ListenAddress = _bind,
                                             .TicketSecret = _ticketSecret,
                                             .OpenLobby = openLobby});
        zv_ShooterSession& session = assembly->Session();
        zv_BotsHost::Of(world).ServerAllowsBots = config.withBots;
        zv_BotsHost::Of(world).Diagnostics().Enabled = _botSyncDiagnostics;
        zv_LiteNetDiagnostics::Enabled = _botDiagnostics;

        // The master hears of the server on the frame thread, and its requests wait on a thread of their own.
        FrameQueue frameQueue;
        ThreadPool requests(1, "master");
        zv_WorkerMasterHttp http(requests);
        zv_ProductionNetwork production;
        zv_MasterServerClient master(http, production);
        zv_MasterServerReporter reporter(
            session, master, production,
            zv_ProductionServerArgs::Load(_options, std::getenv(zv_ProductionServerArgs::KeyVariable.data())), clock,
            frameQueue, config.maxPlayers);
        // The players' accounts, when an account server is named.
        std::optional<zv_AccountDoor> accounts;
        if (const std::string url = zv_DedicatedServerConfig::ReadStringArg(_options, "-accountsUrl", "");
            !url.empty()) {
            const char* key = std::getenv(zv_AccountDoor::KeyVariable.data());
            accounts.emplace(session, http, clock, frameQueue, url, key ? key : "");
        }
        // The weapons' and the operators' checks know a signed-in player's items, level and loadouts from his account.
        if (accounts) assembly->AccountOf = [&accounts](int32_t actor) { return accounts->FactsOf(actor); };
        // Started with the port that the server bound, which the settings may leave to the system.
        bootstrap.BeginReporter = [&reporter](uint16_t boundPort) { reporter.Begin(boundPort); };
        if (!bootstrap.StartDedicatedServer(session)) {
            throw std::runtime_error(fmt::format("UDP port {} is taken", config.port));
        }
        AnnounceReady("shooter", fmt::format("{}:{}", _bind, session.Transport.Port()));

        std::atomic<bool> stopping = false;
        std::thread frames([&] {
            FrameReport report(_frameReport);
            auto next = std::chrono::steady_clock::now();
            while (!stopping) {
                frameQueue.RunPending();
                next += FrameTime;
                // Sleeps in the poll until traffic comes or the frame is due, so that a relay never waits a frame.
                for (auto now = std::chrono::steady_clock::now(); now < next && !stopping;
                     now = std::chrono::steady_clock::now()) {
                    session.Update(std::chrono::ceil<std::chrono::milliseconds>(next - now));
                }
                world.Frame();
                report.Add(next, std::chrono::steady_clock::now());
                if (std::chrono::steady_clock::now() > next + 10 * FrameTime) next = std::chrono::steady_clock::now();
            }
            reporter.Quit();
        });
        stop.Wait();
        stopping = true;
        frames.join();
        session.Transport.Stop();
        assembly->Detach();
    }

private:
    std::vector<std::string> _options;
    std::string _bind = "0.0.0.0";
    std::string _content = PELMIX_SHOOTER_CONTENT;
    std::string _ticketSecret;
    bool _botSyncDiagnostics = false;
    bool _botDiagnostics = false;
    double _frameReport = 0;
};

}  // namespace

std::unique_ptr<pelmix::Role> MakeShooterRole() {
    return std::make_unique<ShooterRole>();
}

}  // namespace pelmix
