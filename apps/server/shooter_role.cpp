#include <atomic>
#include <thread>

#include "apps/server/role.h"
#include "platform/async/system_clock.h"
#include "shooter/engine/world.h"
#include "shooter/match/match_host.h"
#include "shooter/net/dedicated_server.h"
#include "shooter/net/session.h"

namespace pelmix {
namespace {

using namespace shooter;

// The match server's frame: the transport is polled and the deadlines are checked this often.
constexpr auto FrameTime = std::chrono::microseconds(1'000'000 / 30);

class ShooterRole final : public pelmix::Role {
public:
    void TakeOwnArguments(std::vector<std::string>& arguments) override {
        _options = zv_DedicatedServerConfig::TakeOptions(arguments);
    }

    void Declare(CommandLine& settings) override {
        settings.Add("--bind", _bind, "The address to listen on");
        settings.Add("--shooter-content", _content, "The shooter's levels, templates and settings");
    }

    void Run(const StopSignal& stop) override {
        zv_DedicatedServerConfig config;
        config.ApplyCommandLineOverrides(_options);
        zv_DedicatedServerBootstrap bootstrap(config);
        SystemClock clock;
        Random chance = Random::FromEntropy();
        // The match's rules run in a world of the server's own, without anything drawn or heard.
        World world(
            {.Time = &clock, .Seed = chance.NextUInt64(), .Kind = shooter::Role::Server, .ContentFolder = _content});
        zv_MatchWorld match(world);
        zv_ShooterSession session(clock, chance.Fork(), bootstrap,
                                  {.GameData = NetworkGameData(world),
                                   .DedicatedServer = true,
                                   .ServerDisplayName = config.serverDisplayName,
                                   .Arguments = _options,
                                   .ListenAddress = _bind});
        match.Attach(session);
        bootstrap.SetMatchWorld(&match);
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
        match.Detach();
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
