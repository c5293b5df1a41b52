#include "server/login/sms_sender.h"

#include "platform/http/http_client.h"
#include "platform/log/log_helper.h"

namespace pelmix {
namespace {

constexpr char SendByTemplatePath[] = "/post/Send.asmx/SendByBaseNumber2";
constexpr Duration Timeout = 10s;

}  // namespace

// The address holds the password: it must never reach a log or an error's text.
bool SmsSender::Send(const std::string& text, const std::string& to, int bodyId) const {
    const std::string host = GatewayUrl.substr(0, GatewayUrl.find_last_not_of('/') + 1);
    const std::string query = BuildQuery({{"username", Username},
                                          {"password", Password},
                                          {"text", text},
                                          {"to", to},
                                          {"bodyId", std::to_string(bodyId)}});
    const HttpResponse response = SendHttpRequest({.Url = host + SendByTemplatePath + "?" + query}, Timeout);
    if (response.Status == 0) throw Error("The SMS gateway did not answer: " + response.Body);
    return response.IsSuccess();
}

}  // namespace pelmix
