/*
 * Pairs each request with its answer by a rising id. Answer takes the entry out before calling it,
 * so whichever comes second, the server's answer or the timeout, finds nothing and is ignored.
 */
#include "client/core/ticket_desk.h"

#include "client/core/client_code.h"

namespace pelmix {
namespace {

constexpr Duration Patience = 15s;

}  // namespace

TicketDesk::TicketDesk(ClientCode& client) : _client(client), _timeouts(client.GetClock(), client.GetExecutor()) {}

Subscription TicketDesk::Request(std::function<void(const std::string&)> done) {
    const int id = ++_lastRequestId;
    const bool online = _client.connectedtoserver && _client.ConecctetComplet;
    if (online) _client.SendDataToServer(Net_TicketRequest{.RequestId = id});
    // Offline, the failure also comes by the timer, so the caller gets its Subscription before the
    // empty ticket.
    _timeouts.After(online ? Patience : 1ms, [this, id] { Answer(id, {}); });
    return _waiting[id].Subscribe(std::move(done));
}

void TicketDesk::Answer(int requestId, const std::string& ticket) {
    if (const auto request = _waiting.extract(requestId)) request.mapped()(ticket);
}

}  // namespace pelmix
