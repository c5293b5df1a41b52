#include <cstdio>

#include "apps/server/role.h"
#include "services/sms/sms_gateway.h"

namespace pelmix {
namespace {

constexpr const char* UsernameVariable = "SMS_API_USERNAME";
constexpr const char* PasswordVariable = "SMS_API_PASSWORD";

class SmsRole final : public Role {
public:
    void Declare(CommandLine& settings) override {
        DeclareAddress(settings, _http.Bind, _http.Port);
        settings.AddSecret("sms-username", UsernameVariable, _account.Username, "The user that may send");
        settings.AddSecret("sms-password", PasswordVariable, _account.Password, "His password");
    }

    void Run(const StopSignal& stop) override {
        RequireSecret(_account.Username, UsernameVariable);
        RequireSecret(_account.Password, PasswordVariable);
        const SmsGateway gateway(_http, _account, [](const SmsMessage& message) {
            fmt::print("SMS to {}: {} (template {})\n", message.To, message.Parameter, message.TemplateId);
            std::fflush(stdout);
        });
        AnnounceReady("sms", gateway.Address());
        stop.Wait();
    }

private:
    HttpServerSettings _http{.Port = 8082};
    SmsGateway::Account _account;
};

}  // namespace

std::unique_ptr<Role> MakeSmsRole() {
    return std::make_unique<SmsRole>();
}

}  // namespace pelmix
