#include "protocol/ticket/ticket.h"

#include "platform/crypto/crypto.h"
#include "platform/json/json.h"

namespace pelmix {
namespace {

struct TicketPayload {
    std::string User;
    std::string Clan;
    int64_t Expiry = 0;
    AccountType Account = AccountType::Other;
};
PELMIX_RECORD(TicketPayload, "Ticket", Renamed("u", User), Renamed("c", Clan), Renamed("x", Expiry),
              Renamed("a", Account));

}  // namespace

std::string TicketSigner::Sign(const TicketHolder& holder) const {
    if (_secret.empty()) return {};
    const TicketPayload payload{holder.UserId, holder.OwnedClanId, (_clock.UtcNow() + TicketLifetime).UnixSeconds(),
                                holder.Account};
    return SignToken(_secret, WriteJson(payload, Dialect::Plain));
}

std::optional<TicketHolder> TicketSigner::Check(std::string_view ticket) const {
    const auto text = OpenToken(_secret, ticket);
    const auto payload = text ? TryReadJson<TicketPayload>(*text, Dialect::Plain) : std::nullopt;
    if (!payload || payload->User.empty() || payload->Expiry <= _clock.UtcNow().UnixSeconds()) return std::nullopt;
    return TicketHolder{payload->User, payload->Clan, payload->Account};
}

}  // namespace pelmix
