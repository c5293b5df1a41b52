// The operator's tool that sends one template message to every number of a file, one number a second.
#pragma once

#include <vector>

#include "platform/async/scope.h"
#include "server/login/sms_sender.h"

namespace pelmix {

// Use it from `main`, where all its log lines are written; the requests run on `pool`.
class PhoneNumberManager {
public:
    static constexpr int DefaultTemplate = 336743;

    PhoneNumberManager(SmsSender sender, int bodyId, std::string filePath, Clock& clock, Executor& main,
                       Executor& pool);

    // One number a line. False, after a log entry, when the file cannot be read.
    bool LoadPhoneNumbers();
    // Starts sending. `onDone` runs once every answer is in.
    void PrintPhoneNumbers(Action onDone);

    std::vector<std::string> phoneNumbers;
    std::vector<std::string> SuucsessMobileNumber;  // Those that the gateway accepted, in the order of its answers.

private:
    Task<> SendToAll();
    Task<> SendTo(std::string mobileNumber);

    const SmsSender _sender;
    const int _bodyId;
    const std::string _filePath;
    Executor& _pool;
    Scope _scope;
};

}  // namespace pelmix
