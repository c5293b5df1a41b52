/*
 * Draws the whole table of robot profiles in the constructor and afterwards only hands out
 * pointers into it. Boys are added before girls, so `_boyCount` alone tells where one group ends
 * and the other begins. Later picks filter the table by user id and shuffle pointers with the
 * caller's `Random`, leaving the profiles untouched. The pointers are good for as long as the
 * factory lives.
 */
#include "server/rooms/robot_profile_factory.h"

#include <algorithm>

#include "platform/text/strings.h"
#include "server/rooms/robot_names.h"

namespace pelmix {
namespace {

constexpr int SATH_LIST_SIZE = 50;
// The two maxima are never drawn themselves.
constexpr int MIN_SATH_VALUE = 20;
constexpr int MAX_SATH_VALUE = 400;
constexpr int MAX_EXIST_GAME = 123;

Net_Profile CreateRobotProfile(std::string userId, std::string name, std::span<const std::string> favourites,
                               Random& random) {
    Net_Profile robot{.Name = std::move(name), .UserId = std::move(userId)};
    // The number and order of the draws are part of the result: an extra draw anywhere in here
    // changes every later robot of the same seed.
    robot.ExsitGame = random.Next(MAX_EXIST_GAME);
    // Drawn even where no hosted game is a favourite, so that a seed gives the same robots whatever is hosted.
    const int favourite = random.Next(std::max(static_cast<int>(favourites.size()), 1));
    // With three favourites the index is 0, 1 or 2. With none the draw above can only give 0,
    // which is not used.
    if (!favourites.empty()) robot.FavoritesGame = {favourites[static_cast<std::size_t>(favourite)]};
    // Fifty values, each from 20 to 399.
    for (int game = 0; game < SATH_LIST_SIZE; ++game) robot.Sath.push_back(random.Next(MIN_SATH_VALUE, MAX_SATH_VALUE));
    return robot;
}

}  // namespace

RobotProfileFactory::RobotProfileFactory(Random random, std::span<const std::string> favourites, int boyCount,
                                         int girlCount)
    : _boyCount(boyCount) {
    // The index makes the id unique within its prefix. Names are picked afresh for each robot, so
    // two robots may share one.
    const auto add = [&](const std::string& idPrefix, int count, const std::vector<std::string>& names) {
        for (int index = 0; index < count; ++index) {
            _allRobots.push_back(
                CreateRobotProfile(idPrefix + std::to_string(index), random.Pick(names), favourites, random));
        }
    };
    add("robotboy", boyCount, Split(BoyRobotNames, " "));
    add("robotgirl", girlCount, Split(GirlRobotNames, " "));
}

std::vector<const Net_Profile*> RobotProfileFactory::GetRandomRobotsExcluding(
    int count, std::span<const std::string> excludeUserIds, Random& random) const {
    std::vector<const Net_Profile*> candidates;
    for (const Net_Profile& robot : _allRobots) {
        if (std::ranges::count(excludeUserIds, robot.UserId.Str()) == 0) candidates.push_back(&robot);
    }
    // When all candidates are needed they come back in table order, and nothing is drawn from
    // `random`.
    if (count >= std::ssize(candidates)) return candidates;
    random.Shuffle(candidates);
    // A negative count gives an empty list. With 286 robots, 3 of them excluded and a count of 4,
    // 283 pointers are shuffled and the first 4 kept.
    candidates.resize(std::max(count, 0));
    return candidates;
}

const Net_Profile* RobotProfileFactory::GetRandomRobotExcluding(std::span<const std::string> excludeUserIds,
                                                                Random& random) const {
    const std::vector<const Net_Profile*> drawn = GetRandomRobotsExcluding(1, excludeUserIds, random);
    return drawn.empty() ? nullptr : drawn.front();
}

}  // namespace pelmix
