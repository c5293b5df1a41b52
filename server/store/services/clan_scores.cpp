/*
 * Turns the games a clan has played into its weekly score, stars and stability. ClanLevelUpdater
 * records a game and recounts; SetHalfClanScore takes games back. Both rely on new games being
 * appended at the end.
 */
#include "server/store/services/clan_scores.h"

#include <algorithm>

#include "server/store/calendar.h"

namespace pelmix::store {
namespace {

constexpr int PointsPerStar = 200;
constexpr int MaxStars = 10;
constexpr int DaysPerStabilityStep = 2;

// Whole steps only: 450 points give 2 stars, 2000 or more give 10, and a negative score gives 0.
int StarsOf(int weekScore) {
    return std::clamp(weekScore / PointsPerStar, 0, MaxStars);
}

int RecentGains(const Model_Clan& clan) {
    int total = 0;
    for (const Clan_GameTime& game : clan.Clan_GameTimes) {
        total += game.Level;
    }
    return total;
}

}  // namespace

int CalculateWeeklyScore(Model_Clan& clan, DateTime now) {
    std::erase_if(clan.Clan_GameTimes, [&](const Clan_GameTime& game) { return game.EndGameTime < now - Week; });
    return RecentGains(clan);
}

void AssignStarsByClanLevel(Model_Clan& clan, DateTime now) {
    clan.WeekScore = CalculateWeeklyScore(clan, now);
    clan.Star = std::max(clan.Star, StarsOf(clan.WeekScore));
}

void ClanLevelUpdater(Model_Clan& clan, int points, DateTime now) {
    clan.ClanLevel += points;
    clan.Clan_GameTimes.push_back({.Level = points, .EndGameTime = now});
    AssignStarsByClanLevel(clan, now);
    if (clan.Star < MaxStars) {
        // Below ten stars the waiting time starts afresh with each game.
        clan.Stability = 0;
        clan.LastSetStability = now;
    } else if (CalculateDayDifference(clan.LastSetStability, now) >= DaysPerStabilityStep) {
        ++clan.Stability;
        clan.LastSetStability = now;
    }
}

void SetHalfClanScore(Model_Clan& clan, DateTime now) {
    std::vector<Clan_GameTime>& games = clan.Clan_GameTimes;
    // Whole games go, so more than half may be lost: of 100, 80 and 60, 120 is owed; 60 and 80 go,
    // and 100 stays.
    for (int owed = RecentGains(clan) / 2; owed > 0 && !games.empty(); games.pop_back()) {
        owed -= games.back().Level;
    }
    clan.WeekScore = CalculateWeeklyScore(clan, now);
    clan.Star = StarsOf(clan.WeekScore);
}

}  // namespace pelmix::store
