/*
 * Serves one endpoint: a request passes the path, account and field checks in that order before
 * its message reaches `_deliver`, which runs ahead of the reply. An empty text is let through.
 */
#include "services/sms/sms_gateway.h"

#include "platform/crypto/crypto.h"

namespace pelmix {

// `_server` is the last member because its handler reads `_account` and `_deliver`, which must
// exist before a request arrives.
SmsGateway::SmsGateway(const HttpServerSettings& settings, Account account,
                       std::function<void(const SmsMessage&)> deliver)
    : _account(std::move(account)),
      _deliver(std::move(deliver)),
      _server(settings, {[this](const HttpRequest& request) { return Serve(request); }}) {}

HttpResponse SmsGateway::Serve(const HttpRequest& request) const {
    if (request.Path() != "/post/Send.asmx/SendByBaseNumber2") return {.Status = 404, .Body = "No such endpoint."};
    if (request.Query("username") != _account.Username || !SecretsEqual(request.Query("password"), _account.Password)) {
        return {.Status = 401, .Body = "Wrong user or password."};
    }
    const SmsMessage message{request.Query("to"), request.Query("text"), request.Query("bodyId")};
    if (message.To.empty() || message.TemplateId.empty()) return {.Status = 400, .Body = "No number or no template."};
    _deliver(message);
    return {.Body = "Sent."};
}

}  // namespace pelmix
