#include <atomic>
#include <thread>

#include "apps/server/role.h"
#include "platform/async/system_clock.h"
#include "platform/log/log.h"
#include "shooter/engine/scene.h"
#include "shooter/net/dedicated_server.h"
#include "shooter/net/session.h"
#include "shooter/player/player_setup.h"
#include "shooter/runtime/runtime.h"

namespace pelmix {
namespace {

using namespace shooter;

// The match server's frame: the transport is polled and the deadlines are checked this often.
constexpr auto FrameTime = std::chrono::microseconds(1'000'000 / 30);

// The master server's reporter of this server, started with the port that it bound (the settings may say 0). It is
// called on the frame thread, so it must make its requests on a thread of its own. None yet: nothing is reported.
std::function<void(uint16_t boundPort)> MakeMasterReporter(const zv_DedicatedServerConfig& /*config*/,
                                                           zv_ShooterSession& /*session*/) {
    return {};
}

class ShooterRole final : public pelmix::Role {
public:
    void TakeOwnArguments(std::vector<std::string>& arguments) override {
        _options = zv_DedicatedServerConfig::TakeOptions(arguments);
    }

    void Declare(CommandLine& settings) override {
        settings.Add("--bind", _bind, "The address to listen on");
        settings.Add("--content", _content, "The shooter's content folder: levels, templates and settings");
    }

    void Run(const StopSignal& stop) override {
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
        zv_LiteNetRuntime& runtime = zv_LiteNetRuntime::Of(world);
        zv_ShooterSession session(clock, Random::FromEntropy(), runtime,
                                  {.DedicatedServer = true,
                                   .ServerDisplayName = config.serverDisplayName,
                                   .Arguments = _options,
                                   .ListenAddress = _bind});
        runtime.Attach(session);
        InstallPlayers(world, runtime);
        bootstrap.BeginReporter = MakeMasterReporter(config, session);
        if (!bootstrap.StartDedicatedServer(session)) {
            throw std::runtime_error(fmt::format("UDP port {} is taken", config.port));
        }
        AnnounceReady("shooter", fmt::format("{}:{}", _bind, session.Transport.Port()));

        std::atomic<bool> stopping = false;
        std::thread frames([&] {
            auto next = std::chrono::steady_clock::now();
            while (!stopping) {
                next += FrameTime;
                // Sleeps in the poll until traffic comes or the frame is due, so that a relay never waits a frame.
                for (auto now = std::chrono::steady_clock::now(); now < next && !stopping;
                     now = std::chrono::steady_clock::now()) {
                    session.Update(std::chrono::ceil<std::chrono::milliseconds>(next - now));
                }
                world.Frame();
                if (std::chrono::steady_clock::now() > next + 10 * FrameTime) next = std::chrono::steady_clock::now();
            }
        });
        stop.Wait();
        stopping = true;
        frames.join();
        session.Transport.Stop();
    }

private:
    std::vector<std::string> _options;
    std::string _bind = "0.0.0.0";
    std::string _content = PELMIX_SHOOTER_CONTENT;
};

}  // namespace

std::unique_ptr<pelmix::Role> MakeShooterRole() {
    return std::make_unique<ShooterRole>();
}

}  // namespace pelmix
