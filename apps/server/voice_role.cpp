/*
 * Runs the voice relay as a role of the server program. Declare ties the command line's settings
 * to this object's fields and Run reads them, so the settings must be filled in between the two.
 */
#include "apps/server/role.h"
#include "platform/async/system_clock.h"
#include "platform/async/thread_pool.h"
#include "services/voice/voice_relay.h"

namespace pelmix {
namespace {

class VoiceRole final : public Role {
public:
    void Declare(CommandLine& settings) override {
        DeclareAddress(settings, _relay.Bind, _relay.Port);
        settings.Add("--max-peers", _relay.MaxPeers, "How many phones may be connected");
        DeclareTicketSecret(settings, _secret);
    }

    void Run(const StopSignal& stop) override {
        RequireSecret(_secret, TicketSecretVariable);
        // Declared before the relay that uses them, the clock and the thread outlive it.
        SystemClock clock;
        ThreadPool thread(1, "voice");
        const VoiceRelay relay(_relay, TicketSigner(clock, _secret), clock, thread);
        AnnounceReady("voice", fmt::format("{}:{}", _relay.Bind, relay.Port()));
        stop.Wait();
    }

    LogLevel DefaultLogLevel() const override { return LogLevel::Error; }

private:
    VoiceRelaySettings _relay;
    std::string _secret;
};

}  // namespace

std::unique_ptr<Role> MakeVoiceRole() {
    return std::make_unique<VoiceRole>();
}

}  // namespace pelmix
