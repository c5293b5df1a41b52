// Sends text messages through the SMS gateway, an outside web service that holds their wording as numbered templates.
#pragma once

#include <string>

namespace pelmix {

struct SmsSender {
    static constexpr char NotConfigured[] =
        "No SMS can be sent: set --sms-gateway, SMS_API_USERNAME and SMS_API_PASSWORD";

    std::string GatewayUrl;  // Scheme, host and port.
    std::string Username;
    std::string Password;

    bool IsConfigured() const { return !GatewayUrl.empty() && !Username.empty() && !Password.empty(); }

    // Blocks for up to 10 s, and tells whether the gateway accepted the message. Throws when no answer came.
    bool Send(const std::string& text, const std::string& to, int bodyId) const;
};

}  // namespace pelmix
