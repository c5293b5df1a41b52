/*
 * Gives the roles that call it the same option names, variables and messages. The Declare helpers
 * tie options to the caller's fields, which must live until the parse is over; the other two serve
 * Run.
 */
#include "apps/server/role.h"

#include <cstdio>

#include "platform/log/log_helper.h"
#include "protocol/ticket/ticket.h"
#include "server/login/sms_sender.h"

namespace pelmix {

// What the two fields hold at this call is the default.
void Role::DeclareAddress(CommandLine& settings, std::string& bind, uint16_t& port) {
    settings.Add("--bind", bind, "The address to listen on");
    settings.Add("--port", port, "The port to listen on; 0 takes a free one");
}

void Role::DeclareTicketSecret(CommandLine& settings, std::string& secret) {
    settings.AddSecret("ticket-secret", TicketSecretVariable, secret,
                       "Signs the app server's tickets; the same for every role");
}

void Role::DeclareSmsGateway(CommandLine& settings, SmsSender& sender) {
    settings.Add("--sms-gateway", sender.GatewayUrl, "The address of the SMS gateway");
    settings.AddSecret("sms-username", "SMS_API_USERNAME", sender.Username, "The user at the SMS gateway");
    settings.AddSecret("sms-password", "SMS_API_PASSWORD", sender.Password, "His password");
}

void Role::RequireSecret(const std::string& secret, const char* variable) {
    if (secret.empty()) throw Error(fmt::format("{} is not set", variable));
}

void Role::AnnounceReady(const char* name, const std::string& address) {
    fmt::print("{} is listening on {}\n", name, address);
    // Output to a pipe is buffered in full, so without the flush a waiting script might not see
    // the line until the program ends.
    std::fflush(stdout);
}

}  // namespace pelmix
