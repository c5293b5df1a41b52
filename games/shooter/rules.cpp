/*
 * Splits players into teams, bounds a match's length and judges reported results. `SplitTeams`
 * fixes each team by seat, and the later lookups read it from the match record. `SignatureFits`
 * and `ResolveReportedResult` do not call each other, so a caller needs both before it accepts a
 * report.
 */
#include "games/shooter/rules.h"

#include <algorithm>
#include <array>

#include "platform/crypto/crypto.h"
#include "protocol/shooter_mode_names.h"
#include "protocol/ticket/match_result.h"

namespace pelmix::shooterroom {
namespace {

// Folds ASCII letters alone; other bytes must match exactly, and so must the lengths.
bool EqualsIgnoringCase(std::string_view left, std::string_view right) {
    return std::ranges::equal(left, right, [](char a, char b) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(a) == lower(b);
    });
}

bool Contains(const std::vector<std::string>& ids, std::string_view id) {
    return std::ranges::find(ids, id) != ids.end();
}

// Each id once, in the order given, of players of the match alone.
std::vector<std::string> OfPlayers(const ZorvGame& game, const std::vector<std::string>& ids) {
    std::vector<std::string> kept;
    for (const std::string& id : ids) {
        if (PlayerOf(game, id) && !Contains(kept, id)) kept.push_back(id);
    }
    return kept;
}

}  // namespace

// A match without settings counts as one with two teams.
bool IsOneTeamMode(const ZorvGame& game) {
    return game.Config && ShooterOneTeamMode(game.Config->gameMode.Str());
}

std::chrono::seconds LongestMatch(const ZorvRoomConfig& config) {
    using std::chrono::seconds;
    const seconds time{std::max(0, config.time)};
    constexpr std::array<std::string_view, 2> RoundModes = {"DM", "ELIM"};
    const std::string_view mode = config.gameMode.Str();
    // Modes outside the list have no rounds to add up, so the set time is the whole bound.
    if (std::ranges::none_of(RoundModes, [&](std::string_view round) { return EqualsIgnoringCase(mode, round); })) {
        return time;
    }
    // A bomb's count (30 s), the count to the next round (6 s) and the players' spawning.
    constexpr seconds BetweenRounds{45};
    constexpr int Draws = 2;
    // With a goal of 3, one side wins 3 rounds and the other at most 2, so 5, and two draws make
    // 7. At 120 s a round that gives 7 * (120 + 45) = 1155 s. A goal below 1 counts as 1.
    const int rounds = 2 * std::max(1, config.goal) - 1 + Draws;
    return rounds * (time + BetweenRounds);
}

std::vector<ZorvPlayerInfo> SplitTeams(const std::vector<std::string>& playersBySeat) {
    std::vector<ZorvPlayerInfo> players;
    // Rounds down: of five players, seats 0 and 1 form team 1 and the other three team 2.
    const size_t half = playersBySeat.size() / 2;
    for (size_t i = 0; i < playersBySeat.size(); ++i) {
        players.push_back({.UserID = playersBySeat[i], .Team = i < half ? 1 : 2});
    }
    return players;
}

// The pointer leads into `game.Players`, so it lasts only until that list changes; null means no
// such player.
const ZorvPlayerInfo* PlayerOf(const ZorvGame& game, std::string_view userId) {
    const auto found = std::ranges::find_if(game.Players, [&](const ZorvPlayerInfo& p) { return p.UserID == userId; });
    return found == game.Players.end() ? nullptr : &*found;
}

// A team whose players have all exited is no longer in, though `TeamIds` still lists them.
bool TeamIsIn(const ZorvGame& game, int team) {
    return std::ranges::any_of(game.Players, [&](const ZorvPlayerInfo& p) { return p.Team == team && !p.Exited; });
}

std::vector<std::string> TeamIds(const ZorvGame& game, int team) {
    std::vector<std::string> ids;
    for (const ZorvPlayerInfo& player : game.Players) {
        if (player.Team == team) ids.push_back(player.UserID.Str());
    }
    return ids;
}

std::vector<std::string> OthersThan(const ZorvGame& game, const std::vector<std::string>& ids) {
    std::vector<std::string> others;
    for (const ZorvPlayerInfo& player : game.Players) {
        if (!Contains(ids, player.UserID.Str())) others.push_back(player.UserID.Str());
    }
    return others;
}

std::optional<MatchResult> ResolveReportedResult(const ZorvGame& game, const Net_ZorvComplete& report) {
    const std::vector<std::string> winners = OfPlayers(game, report.Winners);
    // Here winners stand for themselves, not for a side: everyone else in the match loses.
    if (IsOneTeamMode(game)) return MatchResult{winners, OthersThan(game, winners)};
    std::vector<int> teams;
    for (const std::string& id : winners) {
        // Needs no null check, since `OfPlayers` kept only ids that `PlayerOf` finds.
        const int team = PlayerOf(game, id)->Team;
        if (std::ranges::find(teams, team) == teams.end()) teams.push_back(team);
    }
    if (teams.size() == 1) {
        // One named winner carries the whole side, exited players included: if a and b face c and
        // d, a report of a alone makes a and b win.
        std::vector<std::string> side = TeamIds(game, teams[0]);
        return MatchResult{side, OthersThan(game, side)};
    }
    // Winners from both sides contradict each other, so there is no result.
    if (!teams.empty()) return std::nullopt;
    // A draw: nobody wins, and those whom the report names lose.
    return MatchResult{{}, OfPlayers(game, report.Losers)};
}

std::string SignResult(std::string_view secret, std::string_view matchId, const std::vector<std::string>& winners,
                       const std::vector<std::string>& losers) {
    return SignMatchResult(secret, matchId, winners, losers);
}

bool SignatureFits(std::string_view secret, const ZorvGame& game, const Net_ZorvComplete& report) {
    if (secret.empty() || game.MatchID.Str().empty() || report.Signature.Str().empty()) return false;
    // Signs the lists as sent, before any filtering, but with the game's own match id; the
    // report's `MatchID` is not read here.
    return SecretsEqual(SignResult(secret, game.MatchID.Str(), report.Winners, report.Losers), report.Signature.Str());
}

}  // namespace pelmix::shooterroom
