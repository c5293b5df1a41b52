#include <atomic>
#include <cstdlib>
#include <thread>

#include "apps/server/role.h"
#include "platform/async/system_clock.h"
#include "platform/async/thread_pool.h"
#include "shooter/net/dedicated_server.h"
#include "shooter/net/frame_queue.h"
#include "shooter/net/master_reporter.h"
#include "shooter/net/session.h"

namespace pelmix {
namespace {

using namespace shooter;

// The match server's frame: the transport is polled and the deadlines are checked this often.
constexpr auto FrameTime = std::chrono::microseconds(1'000'000 / 30);

class ShooterRole final : public Role {
public:
    void TakeOwnArguments(std::vector<std::string>& arguments) override {
        _options = zv_DedicatedServerConfig::TakeOptions(arguments);
    }

    void Declare(CommandLine& settings) override { settings.Add("--bind", _bind, "The address to listen on"); }

    void Run(const StopSignal& stop) override {
        zv_DedicatedServerConfig config;
        config.ApplyCommandLineOverrides(_options);
        zv_DedicatedServerBootstrap bootstrap(config);
        SystemClock clock;
        zv_ShooterSession session(clock, Random::FromEntropy(), bootstrap,
                                  {.DedicatedServer = true,
                                   .ServerDisplayName = config.serverDisplayName,
                                   .Arguments = _options,
                                   .ListenAddress = _bind});
        if (!bootstrap.StartDedicatedServer(session)) {
            throw std::runtime_error(fmt::format("UDP port {} is taken", config.port));
        }
        AnnounceReady("shooter", fmt::format("{}:{}", _bind, session.Transport.Port()));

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

        std::atomic<bool> stopping = false;
        std::thread frames([&] {
            reporter.Begin(session.Transport.Port());
            auto next = std::chrono::steady_clock::now();
            while (!stopping) {
                frameQueue.RunPending();
                next += FrameTime;
                // Sleeps in the poll until traffic comes or the frame is due, so that a relay never waits a frame.
                for (auto now = std::chrono::steady_clock::now(); now < next && !stopping;
                     now = std::chrono::steady_clock::now()) {
                    session.Update(std::chrono::ceil<std::chrono::milliseconds>(next - now));
                }
                if (std::chrono::steady_clock::now() > next + 10 * FrameTime) next = std::chrono::steady_clock::now();
            }
            reporter.Quit();
        });
        stop.Wait();
        stopping = true;
        frames.join();
        session.Transport.Stop();
    }

private:
    std::vector<std::string> _options;
    std::string _bind = "0.0.0.0";
};

}  // namespace

std::unique_ptr<Role> MakeShooterRole() {
    return std::make_unique<ShooterRole>();
}

}  // namespace pelmix
