/*
 * Ranks players by the scores they earned in each game and turns the weekly places into medals.
 * Medals and weekly leaderboards are read from one cached ranking, which is rebuilt on demand once
 * it is five minutes old. The monthly leaderboard skips the cache and is computed on each call,
 * for one game. Both go through Rank, which sums the entries in the shared state.
 */
#include "server/store/services/medals.h"

#include "server/store/calendar.h"

namespace pelmix::store {
namespace {

constexpr int MedalGameCount = 25;
constexpr int BestMedal = 5;
constexpr int PlacesPerMedal = 10;
constexpr auto MedalCacheLifetime = 5min;

}  // namespace

std::vector<int> Medals::GetMedal(std::string_view userId) {
    // Users without a medal are not in the cache and get 25 zeros, so the result has the same
    // length for everyone.
    const std::vector<int>* medals = Find(GetOrRefreshMedalCache().MedalsByUser, userId);
    return medals ? *medals : std::vector<int>(MedalGameCount);
}

void Medals::CalculateMedalsForProfiles(std::vector<Net_Profile>& profiles) {
    for (Net_Profile& profile : profiles) {
        profile.Medal = GetMedal(profile.UserId);
    }
}

std::vector<std::string> Medals::GetTop25WeeklyPlayers(int gameIndex) {
    const Rankings& weekly = GetOrRefreshMedalCache().WeeklyTop50ByIndex;
    const auto ranking = weekly.find(gameIndex);
    if (ranking == weekly.end()) {
        return {};
    }
    const auto top = ranking->second | std::views::take(LeaderboardSize);
    return {top.begin(), top.end()};
}

std::vector<std::string> Medals::GetTop25MonthlyPlayers(int gameIndex) {
    // Indexing the returned map gives an empty list when nobody has a score in that game.
    return Rank(OneMonthBefore(_state.Now()), LeaderboardSize, gameIndex)[gameIndex];
}

// The reference is into the cache, so do not keep it across another call that may refresh it.
const Medals::MedalCacheEntry& Medals::GetOrRefreshMedalCache() {
    const DateTime now = _state.Now();
    if (_medalCache && now - _medalCache->ComputedAt < MedalCacheLifetime) {
        return *_medalCache;
    }
    _medalCache = {.WeeklyTop50ByIndex = Rank(now - Week, BestMedal * PlacesPerMedal, std::nullopt), .ComputedAt = now};
    for (const auto& [gameIndex, userIds] : _medalCache->WeeklyTop50ByIndex) {
        // Games outside 0 to 24 stay in the ranking but have no slot in the medal list.
        if (gameIndex < 0 || gameIndex >= MedalGameCount) {
            continue;
        }
        for (int place = 0; place < std::ssize(userIds); ++place) {
            std::vector<int>& medals =
                _medalCache->MedalsByUser.try_emplace(userIds[place], MedalGameCount).first->second;
            // Places count from 0: 0 to 9 give 5, 10 to 19 give 4, and 40 to 49 give 1. The
            // ranking stops at 50 places, so the result never falls below 1.
            medals[gameIndex] = BestMedal - place / PlacesPerMedal;
        }
    }
    return *_medalCache;
}

Medals::Rankings Medals::Rank(DateTime since, std::size_t places, std::optional<int> gameIndex) const {
    struct Total {
        const std::string* UserId;
        std::int64_t Score = 0;
    };
    std::map<int, std::vector<Total>> totalsByGame;
    for (const auto& [userId, entries] : _state.WeekMonth) {
        for (const Model_WeekMonthLevel& entry : entries) {
            // Without a `gameIndex` the entry's index is compared with itself, so every game
            // passes.
            if (entry.EndGameTime < since || entry.Index != gameIndex.value_or(entry.Index)) {
                continue;
            }
            std::vector<Total>& totals = totalsByGame[entry.Index];
            // One user's entries are visited together, so his total for a game can only be the
            // last one. Comparing key addresses is enough to tell.
            if (totals.empty() || totals.back().UserId != &userId) {
                totals.push_back({&userId});
            }
            totals.back().Score += entry.Score;
        }
    }
    Rankings rankings;
    for (auto& [index, totals] : totalsByGame) {
        // Players with equal scores keep the order in which WeekMonth was walked.
        std::ranges::stable_sort(totals, std::greater(), &Total::Score);
        for (const Total& total : totals | std::views::take(places)) {
            rankings[index].push_back(*total.UserId);
        }
    }
    return rankings;
}

}  // namespace pelmix::store
