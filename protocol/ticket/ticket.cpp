/*
 * Turns a ticket holder or a team voice grant into JSON with an expiry, signs that as a token, and
 * reads such tokens back. Both kinds are signed under the same secret, and a mark before a grant's
 * JSON keeps them apart. Signing doesn't look at the content; user, match, team and expiry are
 * checked on reading.
 */
#include "protocol/ticket/ticket.h"

#include <fmt/format.h>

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

struct GrantPayload {
    std::string User;
    std::string Match;
    int Team = 0;
    int64_t Expiry = 0;
};
PELMIX_RECORD(GrantPayload, "TeamVoiceGrant", Renamed("u", User), Renamed("m", Match), Renamed("t", Team),
              Renamed("x", Expiry));

// Put before a grant's payload, which no ticket's JSON starts with.
constexpr std::string_view GrantMark = "team-voice:";

}  // namespace

std::string TeamVoiceChannel(std::string_view matchId, int team) {
    return fmt::format("zorv-{}-T{}", matchId, team);
}

std::string TicketSigner::Sign(const TicketHolder& holder) const {
    if (_secret.empty()) return {};
    // The expiry is in whole Unix seconds: a ticket signed at 1000 carries 1300, passes at 1299
    // and is refused at 1300.
    const TicketPayload payload{holder.UserId, holder.OwnedClanId, (_clock.UtcNow() + TicketLifetime).UnixSeconds(),
                                holder.Account};
    return SignToken(_secret, WriteJson(payload, Dialect::Plain));
}

std::optional<TicketHolder> TicketSigner::Check(std::string_view ticket) const {
    const auto text = OpenToken(_secret, ticket);
    // A grant opens under the same secret, but its text begins with the mark and so fails here as
    // JSON.
    const auto payload = text ? TryReadJson<TicketPayload>(*text, Dialect::Plain) : std::nullopt;
    if (!payload || payload->User.empty() || payload->Expiry <= _clock.UtcNow().UnixSeconds()) return std::nullopt;
    return TicketHolder{payload->User, payload->Clan, payload->Account};
}

std::string TicketSigner::SignGrant(const TeamVoiceGrant& grant) const {
    if (_secret.empty()) return {};
    // The grant's own Expires is ignored: the lifetime runs from the moment of signing.
    const GrantPayload payload{grant.UserId, grant.MatchId, grant.Team,
                               (_clock.UtcNow() + TeamVoiceGrantLifetime).UnixSeconds()};
    // The mark is part of the signed text, so it can't be added or taken off without breaking the
    // signature.
    return SignToken(_secret, std::string(GrantMark) + WriteJson(payload, Dialect::Plain));
}

std::optional<TeamVoiceGrant> TicketSigner::CheckGrant(std::string_view grant) const {
    const auto text = OpenToken(_secret, grant);
    if (!text || !text->starts_with(GrantMark)) return std::nullopt;
    const auto payload = TryReadJson<GrantPayload>(std::string_view(*text).substr(GrantMark.size()), Dialect::Plain);
    // Team is 0 unless the payload sets it, so a grant without a team is refused too.
    if (!payload || payload->User.empty() || payload->Match.empty() || (payload->Team != 1 && payload->Team != 2) ||
        payload->Expiry <= _clock.UtcNow().UnixSeconds()) {
        return std::nullopt;
    }
    return TeamVoiceGrant{payload->User, payload->Match, payload->Team, payload->Expiry};
}

}  // namespace pelmix
