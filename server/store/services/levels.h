// Users' levels ("sath"), one for each game, and the leaderboards.
#pragma once

#include "server/store/services/profiles.h"

namespace pelmix::store {

/// The sum (jam) of a list of levels.
std::int64_t IntListJam(const std::vector<int>& levels);

class Levels {
public:
    Levels(StoreState& state, Profiles& profiles, Medals& medals)
        : _state(state), _profiles(profiles), _medals(medals) {}

    /// Credits a finished game's winners; their room shows the gain.
    void SathUpdaterGroup(const std::vector<std::string>& winners, int gameIndex, int points);
    // These two broadcast the new profile.
    void SathUpdaterList(const std::vector<std::string>& userIds, int gameIndex, int points);
    void SathUpdaterDuel(std::string_view userId, int gameIndex, int points);
    void SetLevel(const Net_FriendMsg& msg, int gameIndex, int level);

    /// The users whose levels add up to 50 or more.
    std::vector<std::string> GetTopPlayerUserId() const;
    void GetBestGamerProfile(Net_BestGamer request);

private:
    struct CachedBoard {
        std::vector<Net_Profile> Best;
        DateTime MadeAt;
    };

    /// Null for an id of no account or an index of no game.
    Account* AddPoints(std::string_view userId, int gameIndex, int points);
    std::vector<Net_Profile> AllTimeBoard(int gameIndex);

    StoreState& _state;
    Profiles& _profiles;
    Medals& _medals;
    std::map<int, CachedBoard> _alltimeLeaderboardCache;
};

}  // namespace pelmix::store
