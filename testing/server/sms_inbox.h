// An SMS gateway for tests, which keeps the messages that it is asked to send.
#pragma once

#include <condition_variable>

#include "server/login/sms_sender.h"
#include "services/sms/sms_gateway.h"

namespace pelmix {

class SmsInbox {
public:
    SmsInbox();

    // Holds this gateway's address and account.
    SmsSender Sender() const;

    // Waits for a code sent to this number, and takes it out. Throws after 30 s.
    std::string TakeCode(std::string_view to);
    // Those not taken.
    std::vector<SmsMessage> Messages() const;

private:
    mutable std::mutex _mutex;
    std::condition_variable _arrived;
    std::vector<SmsMessage> _messages;
    const SmsGateway _gateway;
};

}  // namespace pelmix
