// The match's sides and how a reported result is read, with no clock and no network.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/shooter/records.h"

namespace pelmix::shooterroom {

// A mode in which every player plays for himself.
bool IsOneTeamMode(const ZorvGame& game);

// The longest that a match of this form plays by its own rules. A round mode's time is each round's: the rounds
// until one side has won its goal, a drawn round or two besides, and in each a planted bomb's count and the wait
// before the next.
std::chrono::seconds LongestMatch(const ZorvRoomConfig& config);

// The players in seat order: the lower half of the seats is team 1, the upper half team 2.
std::vector<ZorvPlayerInfo> SplitTeams(const std::vector<std::string>& playersBySeat);

const ZorvPlayerInfo* PlayerOf(const ZorvGame& game, std::string_view userId);
bool TeamIsIn(const ZorvGame& game, int team);  // Has a player who has not left.
// Every player of the team, those who left too; and every other player.
std::vector<std::string> TeamIds(const ZorvGame& game, int team);
std::vector<std::string> OthersThan(const ZorvGame& game, const std::vector<std::string>& ids);

struct MatchResult {
    std::vector<std::string> Winners;
    std::vector<std::string> Losers;
};

// What a report means for the match; nothing when it names winners of both sides of a two-team match, which
// settles nothing. Ids of nobody in the match are dropped from both lists.
std::optional<MatchResult> ResolveReportedResult(const ZorvGame& game, const Net_ZorvComplete& report);

// The dedicated server signs the result that it worked out under the secret that it shares with the app server, so
// that no phone can make one up. The signature covers the match and both lists, in their order.
std::string SignResult(std::string_view secret, std::string_view matchId, const std::vector<std::string>& winners,
                       const std::vector<std::string>& losers);
// Whether the report carries the signature of this match's result; never without a secret.
bool SignatureFits(std::string_view secret, const ZorvGame& game, const Net_ZorvComplete& report);

}  // namespace pelmix::shooterroom
