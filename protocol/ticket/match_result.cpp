/*
 * Joins a match id and two lists of ids into one unambiguous text and returns its HMAC-SHA256
 * under the secret, in hex.
 */
#include "protocol/ticket/match_result.h"

#include "platform/crypto/crypto.h"
#include "platform/text/encoding.h"

namespace pelmix {

std::string SignMatchResult(std::string_view secret, std::string_view matchId, const std::vector<std::string>& winners,
                            const std::vector<std::string>& losers) {
    // Lengths before every part, so that no two results read alike.
    std::string text = "zorv-result";
    const auto add = [&](std::string_view part) {
        text += '|';
        text += std::to_string(part.size());
        text += ':';
        text += part;
    };
    add(matchId);
    // Without the counts, winners a and b with loser c would sign the same text as winner a with
    // losers b and c.
    add(std::to_string(winners.size()));
    for (const std::string& id : winners) add(id);
    add(std::to_string(losers.size()));
    for (const std::string& id : losers) add(id);
    return ToHex(HmacSha256(secret, text));
}

}  // namespace pelmix
