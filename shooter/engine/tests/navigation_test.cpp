/*
 * Checks path finding over the arena's mesh, the links that ladders and jump pads add to it, and
 * the agents that walk it. The fixture builds the world's Navigation service from the loaded
 * level, and agents added to objects then move as the world steps. Path tests ask the service
 * directly, while agent tests set a destination, run steps and read back position, path and
 * velocity. The last test replays a whole crowd and compares the final positions bit by bit, so
 * anything that depends on frame length or on other than the seed shows up.
 */
#include "shooter/engine/navigation.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "shooter/engine/tests/arena.h"

namespace pelmix::shooter {
namespace {

using testing::Arena;

class NavigationTest : public ::testing::Test {
protected:
    // Every test gets its own arena and mesh. ASSERT stops a test here if the build fails, before
    // it asks for paths.
    void SetUp() override { ASSERT_TRUE(arena.world.Service<Navigation>().Build(*arena.level)); }
    Navigation& navigation() { return arena.world.Service<Navigation>(); }
    Arena arena;
};

TEST_F(NavigationTest, EverySpawnReachesEveryOtherAndBothFlagBases) {
    const Level& level = *arena.level;
    std::vector<Vec3> goals;
    for (const SpawnPoint& spawn : level.Spawns) goals.push_back(spawn.Position);
    // The base markers sit a metre above the floor, so the goal is taken down to it.
    for (const LevelMarker& base : level.FlagBases) goals.push_back(base.Position - Vec3{0, 1, 0});
    // Makes sure that both bases were loaded; with an empty list the loops below would check less
    // and still pass.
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
    // Start, end and at least one bend between them.
    ASSERT_GE(path.size(), 3u);
    float length = 0;
    for (size_t i = 1; i < path.size(); ++i) length += Distance(path[i - 1], path[i]);
    // The straight line is 6 m, so a path through the crate would fall short of this.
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
    // The floor is 5 m below, outside the radius of 4; from 3 m up, above, it was inside.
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
    ASSERT_EQ(agent.SetDestination({8, 0, 25}), PathStatus::Complete);
    // 25 seconds for some 52 m of straight line, so the agent has to average a little over 2 m/s.
    arena.Steps(50 * 25);
    EXPECT_LT(Distance(bot.Position(), {8, 0, 25}), 0.5f);
    EXPECT_FALSE(agent.HasPath());

    // The mesh lies a little above the floor it was traced from.
    ASSERT_TRUE(agent.Warp({0, 0, -12}));
    EXPECT_LT(Distance(bot.Position(), {0, 0, -12}), 0.25f);
    agent.SetDestination({0, 0, 12});
    agent.SetEnabled(false);
    arena.Steps(10);
    // Switched off with a destination set, it must stay where the warp put it.
    EXPECT_LT(Distance(bot.Position(), {0, 0, -12}), 0.25f);
}

// Path length through the corners.
float Length(const std::vector<Vec3>& corners) {
    // Fewer than two corners give 0, so an empty path looks like the shortest one.
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += Distance(corners[i - 1], corners[i]);
    return length;
}

float Flat(Vec3 a, Vec3 b) {
    // Heights are dropped because the mesh lies a little off the floor that the tests' points are
    // given on.
    return Distance(Vec3{a.x, 0, a.z}, Vec3{b.x, 0, b.z});
}

// Whether the way takes the link: a corner at its start followed by one at its end.
bool Takes(const std::vector<Vec3>& corners, Vec3 start, Vec3 end) {
    for (size_t i = 1; i < corners.size(); ++i) {
        // The order counts: a path that goes from the end to the start does not match, which lets
        // the test tell a one-way link from a two-way one.
        if (Flat(corners[i - 1], start) < 0.5f && Flat(corners[i], end) < 0.5f) return true;
    }
    return false;
}

TEST_F(NavigationTest, LaddersLinkBothWaysAndJumpPadsOnlyToWhereTheyLand) {
    // The ladder's foot to the low tower's top: some 12 m up the ladder, against some 40 m round by the ramp.
    Vec3 foot{22, 0, -9}, ledge{22, 8, -15};
    auto up = navigation().FindPath(foot, ledge);
    // An empty path would measure 0 and pass the bound below, so it is ruled out first.
    ASSERT_FALSE(up.empty());
    EXPECT_LT(Length(up), 16.f);
    EXPECT_LT(Length(navigation().FindPath(ledge, foot)), 16.f);
    // A second mesh from the same solids but without the level's ladders and pads. It shows that
    // the short ways above come from the links and not from the floor plan.
    Navigation plain;
    ASSERT_TRUE(plain.Build(arena.level->Solids, arena.level->BoundsMin, arena.level->BoundsMax));
    EXPECT_GT(Length(plain.FindPath(foot, ledge)), 30.f);

    const JumpPadInfo& pad = arena.level->JumpPads.at(0);
    ASSERT_TRUE(pad.Landing);
    Vec3 before{-12, 0, -6}, after{-12, 0, 9};
    EXPECT_TRUE(Takes(navigation().FindPath(before, after), pad.Position, *pad.Landing));
    auto back = navigation().FindPath(after, before);
    ASSERT_FALSE(back.empty());
    // Asks for the pad's link backwards, from landing to pad, which a walker could not take.
    EXPECT_FALSE(Takes(back, *pad.Landing, pad.Position));
    EXPECT_FALSE(Takes(plain.FindPath(before, after), pad.Position, *pad.Landing));

    // A crowd agent climbs the ladder.
    GameObject& bot = arena.world.CreateObject("Bot");
    bot.SetPosition(foot);
    auto& agent = bot.AddComponent<NavAgent>();
    arena.Steps(1);
    ASSERT_EQ(agent.SetDestination(ledge), PathStatus::Complete);
    // Eight seconds are enough for some 12 m by the ladder; the ramp's way of about 40 m would
    // need 5 m/s.
    arena.Steps(50 * 8);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_LT(Distance(bot.Position(), ledge), 0.5f);
}

class NavAgentTest : public NavigationTest {
protected:
    // The object belongs to the world, so the reference holds until the test destroys it. One step
    // runs before the agent is handed over.
    NavAgent& Spawn(Vec3 at) {
        GameObject& bot = arena.world.CreateObject("Bot");
        bot.SetPosition(at);
        auto& agent = bot.AddComponent<NavAgent>();
        arena.Steps(1);
        return agent;
    }
};

TEST_F(NavAgentTest, StopsWithinItsStoppingDistanceMeasuredAlongThePath) {
    for (float stopping : {0.1f, 1.f, 3.f, 5.f}) {
        SCOPED_TRACE(stopping);
        NavAgent& agent = Spawn({0, 0, -12});
        agent.StoppingDistance = stopping;
        ASSERT_EQ(agent.SetDestination({0, 0, 0}), PathStatus::Complete);
        // Six seconds for at most 12 m. The way is straight and clear, so the distance left along
        // the path is also the flat distance measured below.
        arena.Steps(50 * 6);
        EXPECT_FALSE(agent.HasPath());
        EXPECT_LT(agent.Velocity().Length(), 0.01f);
        float left = Flat(agent.Object().Position(), {0, 0, 0});
        EXPECT_LE(left, stopping + 0.06f);
        // Bounds it from both sides: with a stopping distance of 3 the agent must rest between
        // 2.75 and 3.06 m away, so one that walks right up to the goal fails too.
        EXPECT_GE(left, stopping - 0.25f);
        // Removed before the next case spawns at the same point, so that the agents do not stand
        // in each other's way.
        arena.world.Destroy(agent.Object());
    }
}

TEST_F(NavAgentTest, ReportsItsCornersAndTheRestOfTheWayAlongThem) {
    // Round the concrete crate: the second corner is off the straight line, and the rest is longer than it.
    NavAgent& agent = Spawn({-15, 0, 4});
    ASSERT_EQ(agent.SetDestination({-9, 0, 4}), PathStatus::Complete);
    auto corners = agent.Corners();
    ASSERT_GE(corners.size(), 3u);
    // The first corner is the agent's own place, so the sum over the corners is the whole way
    // left.
    EXPECT_LT(Flat(corners[0], agent.Object().Position()), 0.05f);
    // The second corner is the bend, which has to clear the crate's side.
    EXPECT_GT(std::abs(corners[1].z - 4), 0.9f);
    float whole = agent.RemainingDistance();
    EXPECT_GT(whole, 6.3f);
    arena.Steps(50);
    EXPECT_TRUE(agent.HasPath());
    float rest = agent.RemainingDistance();
    // More than 2 m walked in one second, measured along the path and not as the crow flies.
    EXPECT_LT(rest, whole - 2);
    EXPECT_NEAR(rest, Length(agent.Corners()), 1e-4);
}

TEST_F(NavAgentTest, APartialPathEndsWhereTheMeshComesNearestAndAPointFarOffHasNone) {
    // The high tower's top is reached by nothing.
    NavAgent& agent = Spawn({-22, 0, 5});
    Vec3 top{-22, 16, 16};
    ASSERT_EQ(agent.SetDestination(top), PathStatus::Partial);
    EXPECT_EQ(agent.Status(), PathStatus::Partial);
    // The last corner is where the walkable part ends, and it has to be plainly short of the
    // tower's top.
    EXPECT_GT(Distance(agent.Corners().back(), top), 5.f);
    arena.Steps(50 * 8);
    // Reaching the end of a partial path finishes it as reaching a goal does, so HasPath alone
    // does not tell that the goal was reached.
    EXPECT_FALSE(agent.HasPath());
    EXPECT_GT(Distance(agent.Object().Position(), top), 5.f);

    // Too far above any mesh to have a nearest point, so there is not even a partial path.
    EXPECT_EQ(agent.SetDestination({0, 30, 0}), PathStatus::None);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_TRUE(agent.Corners().empty());
}

TEST_F(NavAgentTest, WalksAtTheSpeedSetWhileUnderWay) {
    for (float speed : {2.f, 4.f, 8.f}) {
        SCOPED_TRACE(speed);
        NavAgent& agent = Spawn({0, 0, -25});
        ASSERT_EQ(agent.SetDestination({0, 0, 25}), PathStatus::Complete);
        arena.Steps(25);
        agent.SetSpeed(speed);
        // A second to settle at the new speed before measuring. The goal is 50 m off, so even at 8
        // m/s the agent is still under way when the measuring ends.
        arena.Steps(50);
        Vec3 from = agent.Object().Position();
        arena.Steps(50);
        // Measured over one second, so the metres moved equal the speed.
        EXPECT_NEAR(Distance(agent.Object().Position(), from), speed, 0.1f * speed);
        EXPECT_NEAR(agent.Velocity().Length(), speed, 0.05f * speed);
        arena.world.Destroy(agent.Object());
    }
}

TEST_F(NavAgentTest, StopAndResumeKeepTheDestination) {
    NavAgent& agent = Spawn({0, 0, -12});
    agent.SetDestination({0, 0, 0});
    arena.Steps(25);
    agent.Stop();
    // Taken straight after Stop, with no step between, so even a short coast would break the bound
    // of 1e-4.
    Vec3 held = agent.Object().Position();
    arena.Steps(25);
    EXPECT_TRUE(agent.IsStopped());
    EXPECT_TRUE(agent.HasPath());
    EXPECT_LT(Distance(agent.Object().Position(), held), 1e-4f);
    // Of 12 m only half a second has been walked, so more than 9 m must still be counted while it
    // stands.
    EXPECT_GT(agent.RemainingDistance(), 9.f);
    agent.Resume();
    EXPECT_FALSE(agent.IsStopped());
    arena.Steps(50 * 5);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_LT(Flat(agent.Object().Position(), {0, 0, 0}), 0.1f);
}

TEST_F(NavAgentTest, WarpsOntoTheNearestMeshPointWithinReachAndWalksOn) {
    struct Case {
        Vec3 to;
        float reach;
        bool lands;
    };
    const Case cases[] = {
        {{0, 3, -12}, 4, true},                           // above the floor
        {{0, 5, -12}, 4, false},                          // too high for 4 m: the agent stays
        {{0, 5, -12}, 8, true},  {{-12, 1, 4}, 4, true},  // inside the concrete crate: to its side
        {{0, 0, 60}, 8, false},                           // outside the walls
    };
    for (const Case& warp : cases) {
        SCOPED_TRACE(::testing::Message() << warp.to.y << "," << warp.to.z << " within " << warp.reach);
        NavAgent& agent = Spawn({8, 0, -20});
        agent.SetDestination({8, 0, 0});
        // Lets the agent get under way, so that the warp happens in the middle of a path.
        arena.Steps(10);
        Vec3 before = agent.Object().Position();
        // The same point, 5 m up, fails with a reach of 4 and lands with 8, so the result follows
        // from the reach and not from the place.
        EXPECT_EQ(agent.Warp(warp.to, warp.reach), warp.lands);
        EXPECT_TRUE(agent.IsOnNavMesh());
        if (warp.lands) {
            // The reach is a distance in space, height included, unlike the flat check at the end.
            EXPECT_LE(Distance(agent.Object().Position(), warp.to), warp.reach);
        } else {
            EXPECT_LT(Distance(agent.Object().Position(), before), 1e-4f);
        }
        // The agent is the same one, so it walks on to where it was going.
        EXPECT_TRUE(agent.HasPath());
        // Long enough from any landing place: from (0, -12) to the goal at (8, 0) is some 14 m, or
        // 1.2 m/s over 12 s.
        arena.Steps(50 * 12);
        EXPECT_LT(Flat(agent.Object().Position(), {8, 0, 0}), 0.1f);
        arena.world.Destroy(agent.Object());
        arena.Steps(1);
    }
}

TEST_F(NavAgentTest, IsOnTheMeshOnlyWhileEnabled) {
    NavAgent& agent = Spawn({0, 0, -12});
    EXPECT_TRUE(agent.IsOnNavMesh());
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.IsOnNavMesh());
    // While off it takes no destination, even one that the mesh can reach.
    EXPECT_EQ(agent.SetDestination({0, 0, 0}), PathStatus::None);
}

// Picks a new random destination whenever it gets where it was going, as a wandering bot would.
class Wanderer : public Component {
public:
    // Done in the physics step and not in the frame, so the number and order of draws from the
    // world's random source do not depend on the frame rate.
    void OnFixedUpdate() override {
        auto* agent = Object().GetComponent<NavAgent>();
        if (agent->HasPath()) return;
        // If no point is found the agent stays without a path, and the next step tries again.
        if (auto goal = GetWorld().Service<Navigation>().RandomPoint(GetWorld().Chance())) {
            agent->StoppingDistance = 1;
            agent->SetDestination(*goal);
        }
    }
};

// The poses, as bits, of eight wanderers after ten seconds of frames that follow one another as given.
std::vector<uint32_t> Wander(uint64_t seed, std::vector<int> frameMilliseconds) {
    Arena arena(Role::Server, seed);
    // EXPECT and not ASSERT, since ASSERT returns from the function without a value and this one
    // returns a vector.
    EXPECT_TRUE(arena.world.Service<Navigation>().Build(*arena.level));
    std::vector<GameObject*> bots;
    for (int i = 0; i < 8; ++i) {
        GameObject& bot = arena.world.CreateObject("Bot");
        // Needs at least eight spawns in the level. Each bot starts at its own.
        bot.SetPosition(arena.level->Spawns[i].Position);
        bot.AddComponent<NavAgent>();
        bot.AddComponent<Wanderer>();
        bots.push_back(&bot);
    }
    int elapsed = 0;
    for (size_t frame = 0; elapsed < 10000; ++frame) {
        // The lengths repeat in turn: 33, 33, 34 make 100 ms in three frames, and 17, 17, 16 make
        // 50 ms.
        int length = frameMilliseconds[frame % frameMilliseconds.size()];
        elapsed += length;
        arena.loop.Advance(std::chrono::milliseconds(length));
        arena.world.Frame();
    }
    // Both patterns divide ten seconds exactly, into 300 and 600 frames. One that overran would
    // give more time to walk and make the comparison meaningless.
    EXPECT_EQ(elapsed, 10000);
    std::vector<uint32_t> bits;
    for (GameObject* bot : bots) {
        Vec3 at = bot->Position();
        // Bits instead of floats, so that the smallest rounding difference counts.
        for (float value : {at.x, at.y, at.z}) bits.push_back(std::bit_cast<uint32_t>(value));
    }
    return bits;
}

TEST(NavigationCrowd, WalksAlikeAtThirtyAndSixtyFramesASecondAndASeedReplays) {
    auto thirty = Wander(11, {33, 33, 34});
    // These frames are shorter than a 20 ms physics step, so some run none, while the 33 ms ones
    // run one or two; the poses must still agree.
    EXPECT_EQ(thirty, Wander(11, {17, 17, 16}));
    EXPECT_EQ(thirty, Wander(11, {33, 33, 34}));
    // Another seed must lead elsewhere, or the equal results above could come from bots that never
    // moved.
    EXPECT_NE(thirty, Wander(12, {33, 33, 34}));
}

}  // namespace
}  // namespace pelmix::shooter
