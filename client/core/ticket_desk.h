// Fetches the tickets with which the chat, voice and picture servers learn who is calling.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/async/event.h"
#include "platform/async/scope.h"

namespace pelmix {

class ClientCode;

class TicketDesk {
public:
    explicit TicketDesk(ClientCode& client);

    Subscription Request(std::function<void(const std::string& ticket)> done);
    /// An empty ticket is a failure.
    void Answer(int requestId, const std::string& ticket);

private:
    ClientCode& _client;
    std::map<int, Event<const std::string&>> _waiting;
    int _lastRequestId = 0;
    Scope _timeouts;
};

}  // namespace pelmix
