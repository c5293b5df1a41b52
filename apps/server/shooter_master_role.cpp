/*
 * Runs the shooter's master server with a fleet of game servers that it starts from this same
 * program. The registry needs the fleet and the fleet needs the master's address, so a switch
 * stands between them and is filled last. At the end the fleet stops first, while the master still
 * serves.
 */
#include <atomic>
#include <filesystem>

#include "apps/server/role.h"
#include "platform/async/system_clock.h"
#include "platform/async/thread_pool.h"
#include "platform/log/log_helper.h"
#include "services/shooter-master/master_fleet.h"
#include "services/shooter-master/master_server.h"

namespace pelmix {
namespace {

using namespace shooter;

constexpr const char* KeyVariable = "PELMIX_SHOOTER_MASTER_KEY";
constexpr uint16_t DefaultPort = 3100;

class ShooterMasterRole final : public Role {
public:
    void Declare(CommandLine& settings) override {
        DeclareAddress(settings, _http.Bind, _http.Port);
        settings.Add("--fleet", _fleet.Idle, "Idle game servers of its own to keep ready on this machine");
        settings.Add("--fleet-max", _fleet.Max, "The most game servers of its own at once");
        settings.AddSecret("master-key", KeyVariable, _key, "The key with which game servers register");
        settings.Add("--accounts-url", _accountsUrl,
                     "The shooter's account server, which the fleet's game servers ask for their players' accounts");
    }

    void Run(const StopSignal& stop) override {
        RequireSecret(_key, KeyVariable);
        if (_fleet.Idle < 0 || _fleet.Max < 0) throw Error("--fleet and --fleet-max take no negative numbers");
        // The limit is raised to the idle count if it is lower: --fleet 5 with --fleet-max 2 gives
        // a limit of 5.
        _fleet.Max = std::max(_fleet.Max, _fleet.Idle);

        SystemClock clock;
        ThreadPool work(1, "fleet");
        // On Linux this link leads to the running executable, so the fleet starts the same program
        // wherever it was called from.
        _fleet.Program = std::filesystem::read_symlink("/proc/self/exe");
        // The role's name comes first, as main expects it; the loopback address keeps these
        // servers reachable from this machine only.
        _fleet.Arguments = {"shooter", "--bind", "127.0.0.1"};
        if (!_accountsUrl.empty()) _fleet.Arguments.insert(_fleet.Arguments.end(), {"-accountsUrl", _accountsUrl});
        _fleet.ApiKey = _key;
        // The fleet starts only once the address is known; the registry asks it at each "create".
        std::unique_ptr<MasterFleet> fleet;
        FleetSwitch fleetSwitch;
        MasterRegistry registry(clock, &fleetSwitch);
        MasterServer server(_http, registry, _key);
        // Taken from the finished server, because with --port 0 the port is not known before.
        _fleet.MasterUrl = server.Address();
        fleet = std::make_unique<MasterFleet>(clock, work, _fleet);
        // Filled before Start, so that the registrations of the first game servers already reach
        // the fleet.
        fleetSwitch.Fleet = fleet.get();
        fleet->Start(registry);
        AnnounceReady("shooter-master", server.Address());

        stop.Wait();
        // The children unregister on their way out, so the master serves until they are gone.
        fleet->StopAll();
        // From now on the registry gets the same answers as before the fleet existed: none
        // starting and none spawned.
        fleetSwitch.Fleet = nullptr;
        work.Stop();
    }

private:
    // Passes the registry's questions to the fleet once it exists.
    struct FleetSwitch final : IMasterFleet {
        // Atomic because Run sets and clears it while the registry, already in the server's hands,
        // may be reading it.
        std::atomic<MasterFleet*> Fleet = nullptr;
        int Starting() const override { return Fleet ? Fleet.load()->Starting() : 0; }
        bool SpawnOne() override { return Fleet && Fleet.load()->SpawnOne(); }
        void NoteRegistration() override {
            if (Fleet) Fleet.load()->NoteRegistration();
        }
    };

    HttpServerSettings _http{.Port = DefaultPort};
    MasterFleetSettings _fleet;
    std::string _key;
    std::string _accountsUrl;
};

}  // namespace

std::unique_ptr<Role> MakeShooterMasterRole() {
    return std::make_unique<ShooterMasterRole>();
}

}  // namespace pelmix
