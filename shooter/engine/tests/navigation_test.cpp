#include "shooter/engine/navigation.h"

#include <gtest/gtest.h>

#include "shooter/engine/tests/arena.h"

namespace pelmix::shooter {
namespace {

using testing::Arena;

class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(arena.world.Service<Navigation>().Build(*arena.level)); }
    Navigation& navigation() { return arena.world.Service<Navigation>(); }
    Arena arena;
};

TEST_F(NavigationTest, EverySpawnReachesEveryOtherAndBothFlagBases) {
    const Level& level = *arena.level;
    std::vector<Vec3> goals;
    for (const SpawnPoint& spawn : level.Spawns) goals.push_back(spawn.Position);
    for (const LevelMarker& base : level.FlagBases) goals.push_back(base.Position - Vec3{0, 1, 0});
    ASSERT_EQ(goals.size(), level.Spawns.size() + 2);
    for (const SpawnPoint& spawn : level.Spawns) {
        for (Vec3 goal : goals) {
            SCOPED_TRACE(::testing::Message()
                         << spawn.Position.x << "," << spawn.Position.z << " to " << goal.x << "," << goal.z);
            EXPECT_TRUE(navigation().Reaches(spawn.Position, goal));
        }
    }
}

TEST_F(NavigationTest, PathsGoRoundObstaclesAndUpTheRampButNotTheSlope) {
    // From one side of the concrete crate to the other: round it, so longer than the straight line.
    auto path = navigation().FindPath({-15, 0, 4}, {-9, 0, 4});
    ASSERT_GE(path.size(), 3u);
    float length = 0;
    for (size_t i = 1; i < path.size(); ++i) length += Distance(path[i - 1], path[i]);
    EXPECT_GT(length, 6.3f);

    // The low tower's top is reached by its ramp; the high tower's by nothing.
    EXPECT_TRUE(navigation().Reaches({0, 0, -16}, {22, 8, -16}));
    EXPECT_FALSE(navigation().Reaches({-22, 0, 5}, {-22, 16, 16}));
}

TEST_F(NavigationTest, FindsTheNearestPointWithinARadius) {
    auto onFloor = navigation().NearestPoint({0, 3, -12}, 4);
    ASSERT_TRUE(onFloor);
    EXPECT_NEAR(onFloor->x, 0, 0.3);
    EXPECT_NEAR(onFloor->y, 0, 0.2);
    EXPECT_NEAR(onFloor->z, -12, 0.3);
    EXPECT_FALSE(navigation().NearestPoint({0, 5, -12}, 4));
    // Inside the concrete crate the nearest walkable point lies round its side or on its top.
    auto beside = navigation().NearestPoint({-12, 1, 4}, 4);
    ASSERT_TRUE(beside);
    EXPECT_GT(Distance(*beside, {-12, 1, 4}), 0.9f);
}

TEST_F(NavigationTest, CrowdAgentsWalkToTheirDestinationsAndCanBeWarpedAndSwitchedOff) {
    GameObject& bot = arena.world.CreateObject("Bot");
    bot.SetPosition({-8, 0, -25});
    auto& agent = bot.AddComponent<NavAgent>();
    ASSERT_TRUE(agent.SetDestination({8, 0, 25}));
    arena.Steps(50 * 25);
    EXPECT_LT(Distance(bot.Position(), {8, 0, 25}), 0.5f);
    EXPECT_FALSE(agent.HasPath());

    // The mesh lies a little above the floor it was traced from.
    ASSERT_TRUE(agent.Warp({0, 0, -12}));
    EXPECT_LT(Distance(bot.Position(), {0, 0, -12}), 0.25f);
    agent.SetDestination({0, 0, 12});
    agent.SetEnabled(false);
    arena.Steps(10);
    EXPECT_LT(Distance(bot.Position(), {0, 0, -12}), 0.25f);
}

}  // namespace
}  // namespace pelmix::shooter
