// The robots that fill robot rooms and quick matches. A robot has no account: its profile lives only here.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/async/random.h"
#include "protocol/profile_records.h"

namespace pelmix {

// The table never changes once drawn, so any thread may pick from it, with its own `Random`.
class RobotProfileFactory {
public:
    static constexpr int DEFAULT_BOY_COUNT = 130;
    static constexpr int DEFAULT_GIRL_COUNT = 156;

    // Each robot names one of `favourites` as his favourite game: the hosted games' in their places
    // (`RobotFavouritePlace`).
    explicit RobotProfileFactory(Random random, std::span<const std::string> favourites,
                                 int boyCount = DEFAULT_BOY_COUNT, int girlCount = DEFAULT_GIRL_COUNT);

    // The boys, "robotboy0" and on, then the girls.
    std::span<const Net_Profile> AllRobots() const { return _allRobots; }
    std::span<const Net_Profile> BoyRobots() const { return AllRobots().first(_boyCount); }
    std::span<const Net_Profile> GirlRobots() const { return AllRobots().subspan(_boyCount); }

    const Net_Profile& GetRandomBoyRobot(Random& random) const { return random.Pick(BoyRobots()); }
    const Net_Profile& GetRandomGirlRobot(Random& random) const { return random.Pick(GirlRobots()); }
    // Different robots; fewer than `count` when no more are left.
    std::vector<const Net_Profile*> GetRandomRobotsExcluding(int count, std::span<const std::string> excludeUserIds,
                                                             Random& random) const;
    // Null when every robot is excluded.
    const Net_Profile* GetRandomRobotExcluding(std::span<const std::string> excludeUserIds, Random& random) const;

private:
    const size_t _boyCount;
    std::vector<Net_Profile> _allRobots;
};

}  // namespace pelmix
