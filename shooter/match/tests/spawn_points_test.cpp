/*
 * Places spawn points in a small server world and checks which one the manager picks and where on
 * it a body is put. Tests either create bare points by hand or load a real level and turn its
 * spawns into points. Two ways of picking are covered: by team alone, and for one person of a
 * match, where rank, deal and the bodies already standing there matter. Because picks and
 * positions may be random, many checks repeat the draw and test a bound that must hold for all the
 * draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "platform/async/virtual_loop.h"
#include "platform/log/log_capture.h"
#include "shooter/engine/scene.h"
#include "shooter/match/spawn_points.h"

namespace pelmix::shooter {
namespace {

class SpawnPointsTest : public ::testing::Test {
protected:
    SpawnPointsTest() : world({&loop, 3, Role::Server, PELMIX_SHOOTER_CONTENT}) { world.Frame(); }

    // The manager can be asked for the point at once; the tests built on this helper run no frame
    // in between.
    zv_SpawnPoint& Point(Team team, Vec3 position) {
        GameObject& object = world.CreateObject("Point");
        object.SetPosition(position);
        auto& point = object.AddComponent<zv_SpawnPoint>();
        point.team = team;
        return point;
    }
    zv_SpawnPointManager& Manager() { return world.Service<zv_SpawnPointManager>(); }

    // The loop must be declared before the world: the world takes its address when it is built and
    // is destroyed first.
    VirtualLoop loop;
    World world;
};

TEST_F(SpawnPointsTest, InTurnOneCounterServesEveryTeam) {
    zv_SpawnPoint* team1[] = {&Point(Team::Team1, {0, 0, 0}), &Point(Team::Team1, {1, 0, 0}),
                              &Point(Team::Team1, {2, 0, 0})};
    zv_SpawnPoint* team2[] = {&Point(Team::Team2, {5, 0, 0}), &Point(Team::Team2, {6, 0, 0})};
    Manager().spawnMode = SpawnMode::Sequential;
    EXPECT_EQ(Manager().GetSpawnPointForTeam(Team::Team1), team1[0]);
    EXPECT_EQ(Manager().GetSpawnPointForTeam(Team::Team1), team1[1]);
    // The counter is at 2 now, which is 0 among Team2's two points.
    EXPECT_EQ(Manager().GetSpawnPointForTeam(Team::Team2), team2[0]);
    // The counter is at 3, and 3 modulo 2 is 1. With a counter for each team the two Team2 picks
    // would look the same, but a further pick would not.
    EXPECT_EQ(Manager().GetSpawnPointForTeam(Team::Team2), team2[1]);
}

TEST_F(SpawnPointsTest, ATeamGetsOnlyItsOwnPointsAndNoneMeansEverybodys) {
    LogCapture log;
    zv_SpawnPoint& shared = Point(Team::All, {0, 0, 0});
    // A point for everybody is not lent to a team that has none of its own.
    EXPECT_EQ(Manager().GetSpawnPointForTeam(Team::Team1), nullptr);
    EXPECT_TRUE(log.Contains("There's not spawnpoints for the team"));
    EXPECT_EQ(Manager().GetSpawnPointForTeam(Team::None), &shared);

    // Values far from the default, so that the zero position below shows that the call really
    // wrote to it.
    Vec3 position(9, 9, 9);
    Quat rotation = Quat::Euler({0, 90, 0});
    Manager().GetPlayerSpawnPosition(Team::Team2, position, rotation);
    EXPECT_EQ(position, Vec3());
    EXPECT_TRUE(log.Contains("Couldn't found spawnpoint for team Team2 in this scene."));
}

TEST_F(SpawnPointsTest, ASceneWithoutPointsSaysSo) {
    LogCapture log;
    // An empty scene gives null like a team without points does, but with a message of its own.
    EXPECT_EQ(Manager().GetSpawnPointForTeam(Team::Team1), nullptr);
    EXPECT_TRUE(log.Contains("There's not spawnpoints in this scene."));
}

TEST_F(SpawnPointsTest, ADomePointOnTheRampStandsOnTheRamp) {
    const Level* level = LoadLevel(world, "Sangar");
    ASSERT_NE(level, nullptr);
    world.Frame();
    // Half way up the 30 degree ramp, whose top face rises from x = 4.1 toward the low tower.
    zv_SpawnPoint& point = Point(Team::Team1, {11.2f, 4.0f, -16});
    point.SpawnSpace = 1.5f;
    // The place within the dome varies from draw to draw, so one draw would say little about the
    // slope.
    for (int i = 0; i < 20; ++i) {
        Vec3 position;
        Quat rotation;
        point.GetSpawnPosition(position, rotation);
        EXPECT_LE(std::abs(position.z + 16), 1.5f);
        // The ramp's top face at that x: its centre line, lifted by half its thickness along its normal.
        const float rampSurface = 3.7835f + (position.x - 11.1968f) * std::tan(30 * 3.14159265f / 180) +
                                  0.25f / std::cos(30 * 3.14159265f / 180);
        EXPECT_NEAR(position.y, rampSurface + 0.01f, 0.06f) << position.x;
    }
}

TEST_F(SpawnPointsTest, TheLevelsSpawnsBecomePointsOfTheirTeams) {
    const Level* level = LoadLevel(world, "Sangar");
    ASSERT_NE(level, nullptr);
    CreateSpawnPoints(world, *level);
    world.Frame();
    EXPECT_EQ(Manager().GetListOfPointsForTeam(Team::Team1).size(), 5u);
    EXPECT_EQ(Manager().GetListOfPointsForTeam(Team::Team2).size(), 5u);
    // Asking for All returns the points marked All, not the sum: the two teams' points alone would
    // already be 10.
    EXPECT_EQ(Manager().GetListOfPointsForTeam(Team::All).size(), 8u);
    Vec3 position;
    Quat rotation;
    Manager().GetPlayerSpawnPosition(Team::Team2, position, rotation);
    EXPECT_GT(position.z, 20);
    EXPECT_NEAR(position.y, 0.01f, 0.02f);
}

TEST_F(SpawnPointsTest, ThePeopleOfAMatchShareThePointsOutAndEachMatchDealsThemAfresh) {
    for (int i = 0; i < 8; ++i) Point(Team::All, {10.f * i, 0, 0});
    // Three people spawning at once, on one deal, for many matches: never two on one point.
    std::set<std::vector<zv_SpawnPointBase*>> deals;
    // The three ranks of one round share a deal, which is what keeps them apart; the next round
    // changes the deal.
    for (uint64_t match = 0; match < 40; ++match) {
        std::vector<zv_SpawnPointBase*> picked;
        for (int rank = 0; rank < 3; ++rank) {
            picked.push_back(Manager().GetPointForPerson(Team::All, {.Rank = rank, .People = 3, .Deal = match}));
        }
        EXPECT_EQ(std::set(picked.begin(), picked.end()).size(), 3u) << match;
        deals.insert(picked);
    }
    // Three different points out of eight can be picked in 8 * 7 * 6 = 336 orders, so 40 deals
    // should seldom repeat. The bound leaves room for a few that do.
    EXPECT_GT(deals.size(), 30u);
    // The deal is the same for the same match's name on every machine.
    EXPECT_EQ(DealOf("match-7"), DealOf(std::string("match-") + "7"));
    EXPECT_NE(DealOf("match-7"), DealOf("match-8"));
}

TEST_F(SpawnPointsTest, APointWithABodyOnItIsPassedOverWhileAnotherIsFree) {
    zv_SpawnPoint& near = Point(Team::Team1, {0, 0, 0});
    zv_SpawnPoint& far = Point(Team::Team1, {20, 0, 0});
    for (int i = 0; i < 20; ++i) {
        // This body stands about 2.2 m from the near point, which is close enough to rule it out.
        // Twenty tries make a lucky random pick unlikely.
        EXPECT_EQ(Manager().GetPointForPerson(Team::Team1, {.Bodies = {{1, 0, 2}}}), &far);
        EXPECT_EQ(Manager().GetPointForPerson(Team::Team1, {.Bodies = {{19, 0, 0}}}), &near);
    }
    // Both taken: the one whose body stands farther off.
    EXPECT_EQ(Manager().GetPointForPerson(Team::Team1, {.Bodies = {{0, 0, 1}, {20, 0, 3}}}), &far);
    // More people than points: each may take any.
    EXPECT_NE(Manager().GetPointForPerson(Team::Team1, {.Rank = 4, .People = 5}), nullptr);
}

TEST_F(SpawnPointsTest, APersonOnAPointNearAnotherDrawsWithinHalfTheWayLessABody) {
    const Level* level = LoadLevel(world, "VehicleYard");
    ASSERT_NE(level, nullptr);
    CreateSpawnPoints(world, *level);
    world.Frame();
    // The yard's side points stand 2 m apart: a person among others draws within half a metre of his; a bot keeps the
    // whole dome.
    std::vector<Vec3> origins;
    for (zv_SpawnPointBase* point : Manager().GetListOfPointsForTeam(Team::Team1)) {
        origins.push_back(point->Object().Position());
    }
    // The largest distance over all the draws, so one draw outside the bound fails the test.
    float farthest = 0;
    for (uint64_t deal = 0; deal < 30; ++deal) {
        Vec3 position;
        Quat rotation;
        Manager().GetPersonSpawnPosition(Team::Team1, {.People = 2, .Deal = deal}, position, rotation);
        // The call does not tell which point was used, so the distance is taken to the nearest
        // origin, on the ground plane and without height.
        float nearest = 1e9f;
        for (const Vec3& origin : origins)
            nearest = std::min(nearest, std::hypot(position.x - origin.x, position.z - origin.z));
        farthest = std::max(farthest, nearest);
    }
    // Points 2 m apart leave 1 m to the half-way line, and half a metre of that is kept for the
    // body. The small addition allows for rounding.
    EXPECT_LE(farthest, 0.5f + 1e-4f);
    float botFarthest = 0;
    for (int i = 0; i < 30; ++i) {
        Vec3 position;
        Quat rotation;
        Manager().GetSpawnPointForTeam(Team::Team1)->GetSpawnPosition(position, rotation);
        float nearest = 1e9f;
        for (const Vec3& origin : origins)
            nearest = std::min(nearest, std::hypot(position.x - origin.x, position.z - origin.z));
        botFarthest = std::max(botFarthest, nearest);
    }
    // One wide draw in thirty is enough here: it shows that the narrower bound belongs to the
    // person's path and not to the points themselves.
    EXPECT_GT(botFarthest, 0.5f);
}

}  // namespace
}  // namespace pelmix::shooter
