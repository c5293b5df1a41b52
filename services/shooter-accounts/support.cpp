// Support tickets on the account server: a player's by his token, the staff's by their role. Nobody names himself in
// a form; a player has one open ticket at a time.
#include <algorithm>

#include "platform/json/json_value.h"
#include "platform/text/strings.h"
#include "services/shooter-accounts/account_helpers.h"
#include "services/shooter-accounts/accounts_server.h"

namespace pelmix::shooter {

using namespace accounts;

namespace {

// Tickets are saved and loaded under this kind, so changing it would leave those already stored
// unread.
constexpr const char* TicketKind = "ticket";
constexpr size_t MaxTitle = 80;
constexpr size_t MaxText = 1000;

// No separator of the ticket lines can stand inside a field.
std::string Sanitised(std::string_view text, size_t limit) {
    std::string clean = ReplaceAll(ReplaceAll(text, "|", ""), "&&", "");
    std::erase_if(clean, [](char c) { return c == '\r' || c == '\n'; });
    // The limit applies to what is left after the removals; a shorter text comes back whole.
    return clean.substr(0, limit);
}

// LoadTickets reads these same keys back, so a key renamed on one side only would lose its value
// at the next load.
JsonValue TicketJson(const ShooterAccountsServer::SupportTicket& ticket) {
    return JsonValue::Object({{"id", ticket.Id},
                              {"account", ticket.Account},
                              {"user", ticket.User},
                              {"title", ticket.Title},
                              {"message", ticket.Message},
                              {"reply", ticket.Reply},
                              {"closed", ticket.Closed}});
}

}  // namespace

void ShooterAccountsServer::LoadTickets() {
    for (const auto& [id, json] : _store.LoadAll(TicketKind)) {
        const JsonValue value = JsonValue::Parse(json);
        // Filled by position, so these values have to follow the order of SupportTicket's fields.
        SupportTicket ticket{value["id"].AsInt(),       value["account"].AsInt(),    value["user"].AsString(),
                             value["title"].AsString(), value["message"].AsString(), value["reply"].AsString(),
                             value["closed"].AsBool()};
        _supportTickets[ticket.Id] = std::move(ticket);
    }
}

// Types 1, 2 and 5 work on the caller's own tickets, whatever his role; 3 and 4 come after the
// staff check.
HttpResponse ShooterAccountsServer::Support(const HttpRequest& request, const Form& form) {
    const ShooterAccount* caller = Caller(request);
    if (!caller) return Refused(401, "Not signed in.");
    const bool staff = caller->Status == static_cast<int32_t>(AccountRole::Admin) ||
                       caller->Status == static_cast<int32_t>(AccountRole::Moderator);
    const std::string type = Field(form, "type");
    // An answered ticket still counts as open until its owner closes it, so he can read the reply
    // with type 2 but can't open another yet. Null means that he has none.
    const auto openOf = [&](int64_t account) -> SupportTicket* {
        for (auto& [id, ticket] : _supportTickets) {
            if (ticket.Account == account && !ticket.Closed) return &ticket;
        }
        return nullptr;
    };
    // The store comes first, so an exception from Save leaves the ticket in memory as it was.
    const auto save = [&](const SupportTicket& ticket) {
        _store.Save({{TicketKind, std::to_string(ticket.Id), TicketJson(ticket).ToString()}});
        _supportTickets[ticket.Id] = ticket;
    };
    if (type == "1") {
        if (openOf(caller->Id)) return Refused(409, "Your ticket is still open.");
        const std::string title = Sanitised(Field(form, "title"), MaxTitle);
        const std::string message = Sanitised(Field(form, "content"), MaxText);
        if (Trim(message).empty()) return Refused(400, "The ticket is empty.");
        // Closing a ticket and opening the next keeps no player from filling the staff's store.
        const int64_t now = _clock.UtcNow().UnixSeconds();
        // Asked only after the checks above, so an empty ticket uses up no allowance. The address
        // isn't asked when the account's own limit already refuses.
        if (!_ticketsByAccount.Take(std::to_string(caller->Id), now) ||
            !_ticketsByAddress.Take(request.PeerAddress, now)) {
            return Refused(429, "Too many tickets; try again in an hour.");
        }
        // One above the highest id in the ordered map, closed tickets included: after 7 comes 8,
        // and an empty map starts at 1.
        save({.Id = _supportTickets.empty() ? 1 : _supportTickets.rbegin()->first + 1,
              .Account = caller->Id,
              .User = caller->Nick,
              .Title = title,
              .Message = message});
        return Text(200, "success");
    }
    if (type == "2") {
        const SupportTicket* ticket = openOf(caller->Id);
        if (!ticket) return Text(200, "none");
        // Without an answer the reply's place stays empty but keeps its separators, as in
        // reply|Help||7 for ticket 7.
        return Text(200, "reply|" + ticket->Message + "|" + ticket->Reply + "|" + std::to_string(ticket->Id));
    }
    if (type == "5") {
        const std::optional<int64_t> id = ParseInt(Field(form, "id"));
        const auto found = id ? _supportTickets.find(*id) : _supportTickets.end();
        // Another player's ticket gets the same answer as a missing one, so trying out ids doesn't
        // show which exist.
        if (found == _supportTickets.end() || found->second.Account != caller->Id)
            return Refused(404, "No such ticket.");
        SupportTicket ticket = found->second;
        ticket.Closed = true;
        save(ticket);
        return Text(200, "success");
    }
    // A player who sends an unknown type is refused here and doesn't reach the 400 at the end.
    if (!staff) return Refused(403, "Staff only.");
    if (type == "3") {
        std::vector<std::string> records;
        for (const auto& [id, ticket] : _supportTickets) {
            // Staff see what waits for an answer: a ticket answered or closed leaves their list.
            if (ticket.Closed || !ticket.Reply.empty()) continue;
            // The reply is empty for each ticket that gets this far, but its place is kept:
            // title|text||7|nick.
            records.push_back(ticket.Title + "|" + ticket.Message + "|" + ticket.Reply + "|" + std::to_string(id) +
                              "|" + ticket.User);
        }
        return Text(200, Join(records, "&&"));
    }
    if (type == "4") {
        const std::optional<int64_t> id = ParseInt(Field(form, "id"));
        const auto found = id ? _supportTickets.find(*id) : _supportTickets.end();
        // An answered ticket that is still open passes, so staff can replace a reply by its id
        // although type 3 no longer lists it.
        if (found == _supportTickets.end() || found->second.Closed) return Refused(404, "No such ticket.");
        const std::string reply = Sanitised(Field(form, "reply"), MaxText);
        if (Trim(reply).empty()) return Refused(400, "The reply is empty.");
        // Only the reply changes; the ticket stays open, and closing it is left to its owner with
        // type 5.
        SupportTicket ticket = found->second;
        ticket.Reply = reply;
        save(ticket);
        return Text(200, "success");
    }
    return Refused(400, "Unknown support command.");
}

}  // namespace pelmix::shooter
