// A stand-in for the SMS gateway: it takes the send-by-template request and hands the message to its owner.
#pragma once

#include "platform/http/http_server.h"

namespace pelmix {

struct SmsMessage {
    std::string To;
    // The template's one parameter: for a login, the code.
    std::string Parameter;
    std::string TemplateId;
};

class SmsGateway {
public:
    struct Account {
        std::string Username, Password;
    };

    // `deliver` is called on the gateway's threads.
    SmsGateway(const HttpServerSettings& settings, Account account, std::function<void(const SmsMessage&)> deliver);

    std::string Address() const { return _server.Address(); }

private:
    HttpResponse Serve(const HttpRequest& request) const;

    Account _account;
    std::function<void(const SmsMessage&)> _deliver;
    HttpServer _server;
};

}  // namespace pelmix
