/*
 * Serves pictures from one folder until the stop signal; the server ends with its local variable
 * when Run returns.
 */
#include "apps/server/role.h"
#include "platform/async/system_clock.h"
#include "services/pictures/picture_server.h"

namespace pelmix {
namespace {

class PicturesRole final : public Role {
public:
    void Declare(CommandLine& settings) override {
        DeclareAddress(settings, _http.Bind, _http.Port);
        settings.Add("--data-dir", _folder, "Where the pictures are kept");
        settings.Add("--max-bytes", _http.MaxBodyBytes, "The largest picture that is taken");
        DeclareTicketSecret(settings, _secret);
    }

    void Run(const StopSignal& stop) override {
        RequireSecret(_secret, TicketSecretVariable);
        const SystemClock clock;
        // The signer inside the server works with the clock, which must therefore be declared
        // first and outlive it.
        const PictureServer server(_http, _folder, TicketSigner(clock, _secret));
        AnnounceReady("pictures", server.Address());
        stop.Wait();
    }

private:
    // Threads has no option, so it stays at 4; --bind, --port and --max-bytes can replace the
    // other three.
    HttpServerSettings _http{
        .Bind = "0.0.0.0", .Port = 8080, .MaxBodyBytes = PictureServer::DefaultMaxBytes, .Threads = 4};
    std::filesystem::path _folder = "pictures";
    std::string _secret;
};

}  // namespace

std::unique_ptr<Role> MakePicturesRole() {
    return std::make_unique<PicturesRole>();
}

}  // namespace pelmix
