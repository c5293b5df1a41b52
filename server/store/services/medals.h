// The weekly and monthly rankings, and the medals that the weekly one gives.
#pragma once

#include "server/store/store_state.h"

namespace pelmix::store {

class Medals {
public:
    explicit Medals(StoreState& state) : _state(state) {}

    /// One medal, 0 to 5, for each of the first 25 games.
    std::vector<int> GetMedal(std::string_view userId);
    void CalculateMedalsForProfiles(std::vector<Net_Profile>& profiles);

    std::vector<std::string> GetTop25WeeklyPlayers(int gameIndex);
    std::vector<std::string> GetTop25MonthlyPlayers(int gameIndex);

    static constexpr std::size_t LeaderboardSize = 25;

private:
    /// User ids by game index, the best first.
    using Rankings = std::map<int, std::vector<std::string>>;

    struct MedalCacheEntry {
        Rankings WeeklyTop50ByIndex;
        HashMap<std::vector<int>> MedalsByUser;  ///< Only of those who have any.
        DateTime ComputedAt;
    };

    const MedalCacheEntry& GetOrRefreshMedalCache();
    /// Ranks one game, or all of them.
    Rankings Rank(DateTime since, std::size_t places, std::optional<int> gameIndex) const;

    StoreState& _state;
    std::optional<MedalCacheEntry> _medalCache;
};

}  // namespace pelmix::store
