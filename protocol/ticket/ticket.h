// The app server's signed word on who a caller is, which the chat server, voice relay and picture server ask for.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/async/clock.h"
#include "protocol/profile_records.h"

namespace pelmix {

inline constexpr const char* TicketSecretVariable = "PELMIX_TICKET_SECRET";
inline constexpr Duration TicketLifetime = 300s;

struct TicketHolder {
    std::string UserId;
    // Empty when he owns none.
    std::string OwnedClanId;
    // His app account's kind, from which the shooter's accounts take staff rights.
    AccountType Account = AccountType::Other;
};

// A match server's word that a user plays on a team of a match, which the voice relay asks for before it lets him
// into that team's channel.
struct TeamVoiceGrant {
    std::string UserId;
    std::string MatchId;
    int Team = 0;  // 1 or 2.
    // Read back from a grant: when it lapses, in Unix seconds. A grant given later lapses later.
    int64_t Expires = 0;
};
// Long enough for a whole match, so that a phone that loses the relay comes back into its channel.
inline constexpr Duration TeamVoiceGrantLifetime = 3h;
// The voice channel of a team of a match: no two matches share one.
std::string TeamVoiceChannel(std::string_view matchId, int team);

// Safe on any thread. Tickets are never logged.
class TicketSigner {
public:
    TicketSigner(const Clock& clock, std::string secret) : _clock(clock), _secret(std::move(secret)) {}

    // Empty when there is no secret.
    std::string Sign(const TicketHolder& holder) const;
    // Nothing for a ticket that is malformed, forged or expired.
    std::optional<TicketHolder> Check(std::string_view ticket) const;
    // A grant can never pass for a ticket, nor a ticket for a grant.
    std::string SignGrant(const TeamVoiceGrant& grant) const;
    std::optional<TeamVoiceGrant> CheckGrant(std::string_view grant) const;

private:
    const Clock& _clock;
    std::string _secret;
};

}  // namespace pelmix
