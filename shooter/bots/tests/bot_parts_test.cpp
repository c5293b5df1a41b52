#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "shooter/bots/bot.h"
#include "shooter/bots/cover_points.h"
#include "shooter/bots/diagnostics.h"
#include "shooter/engine/scene.h"

namespace pelmix::shooter {
namespace {

World MakeWorld(VirtualLoop& clock) {
    return World({.Time = &clock, .Seed = 3, .Kind = Role::Server, .ContentFolder = PELMIX_SHOOTER_CONTENT});
}

TEST(CoverPointsTest, ACoverHandedOutIsReservedAndItsNeighbourOfferedInstead) {
    VirtualLoop clock;
    World world = MakeWorld(clock);
    zv_AICovertPointManager covers(world);
    covers.Load("Sangar");
    ASSERT_EQ(covers.AllCovers.size(), 12u);
    // Behind the south low wall, with its neighbours 1 and 9.
    const Vec3 near{-6, 0, -18};
    // Past the time a cover stays reserved.
    for (int i = 0; i < 120; ++i) {
        clock.Advance(std::chrono::milliseconds(100));
        world.Frame();
    }
    EXPECT_EQ(covers.GetCloseCover(near), 0);
    EXPECT_EQ(covers.GetCloseCover(near), 1) << "the first free neighbour";
    EXPECT_EQ(covers.GetCloseCover(near, 0), 8) << "past the first, the nearest is reserved: its free neighbour";
    // Nothing within the search limit.
    EXPECT_EQ(covers.GetCloseCover({0, 0, 500}), std::nullopt);
    EXPECT_TRUE(covers.GetCloseCoverForced({0, 0, 500}).has_value());
    // Within a radius: only those in it; none in it, any.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(covers.GetCoverOnRadius({-6, 0, -17.2f}, 0.5f), 0);
    EXPECT_TRUE(covers.GetCoverOnRadius({0, 0, 500}, 1).has_value());
}

// Every map that a room may name gives its bots covers to take, each standing clear of the map's solids.
TEST(CoverPointsTest, EveryMapHasCoversOutsideItsWalls) {
    VirtualLoop clock;
    World world = MakeWorld(clock);
    for (const std::string map : {"Sangar", "VehicleYard"}) {
        zv_AICovertPointManager covers(world);
        covers.Load(map);
        EXPECT_GE(covers.AllCovers.size(), 8u) << map;
        Level* level = LoadLevel(world, map);
        ASSERT_NE(level, nullptr) << map;
        if (map == "VehicleYard") {
            EXPECT_FALSE(world.Physics().OverlapSphere({-30, 0.9f, 20}, 0.3f, {.Mask = LayerBit(12)}).empty())
                << "the yard's wall itself is found";
        }
        for (const zv_AICoverPoint& cover : covers.AllCovers) {
            const std::vector<Collider*> inside =
                world.Physics().OverlapSphere(cover.Position + Vec3(0, 0.9f, 0), 0.3f, {.Mask = LayerBit(12)});
            EXPECT_TRUE(inside.empty()) << map << " cover at " << cover.Position.x << ", " << cover.Position.z;
        }
    }
}

// A bot fights what it sees within its limit range: no team's spawn may be in the sight of the other's within it, or
// the bots shoot at the others from where they appear, and a person is hit as his spawn's protection ends.
TEST(CoverPointsTest, NoTeamSpawnsInTheOthersSightWithinTheBotsRange) {
    for (const std::string map : {"Sangar", "VehicleYard"}) {
        VirtualLoop clock;
        World world = MakeWorld(clock);
        const float range = BotSettingsOf(world).Soldier.limitRange;
        const Level* level = LoadLevel(world, map);
        ASSERT_NE(level, nullptr) << map;
        for (const SpawnPoint* own : level->SpawnsOf("Team1")) {
            for (const SpawnPoint* other : level->SpawnsOf("Team2")) {
                // Eye to eye, as a standing bot and a person see each other.
                const Vec3 from = own->Position + Vec3(0, 1.6f, 0), to = other->Position + Vec3(0, 1.6f, 0);
                const float apart = Distance(from, to);
                if (apart >= range) continue;
                RaycastHit hit;
                EXPECT_TRUE(world.Physics().Raycast(from, (to - from) / apart, apart, hit, {.Mask = LayerBit(12)}))
                    << map << ": Team1's spawn at " << own->Position.x << ", " << own->Position.z << " sees Team2's at "
                    << other->Position.x << ", " << other->Position.z << ", " << apart << " m away";
            }
        }
    }
}

TEST(CoverPointsTest, ALevelWithoutCoversAnswersNone) {
    VirtualLoop clock;
    World world = MakeWorld(clock);
    zv_AICovertPointManager covers(world);
    covers.Load("DedicatedServer");
    EXPECT_EQ(covers.GetCloseCover({}), std::nullopt);
    EXPECT_EQ(covers.GetCoverOnRadius({}, 30), std::nullopt);
}

TEST(BotAttackTest, AGrenadeFliesTheHighArcToItsTargetOrAFixedThrowOutOfReach) {
    const Vec3 gravity{0, -9.81f, 0};
    for (const Vec3 target : {Vec3{10, 0, 0}, Vec3{0, 2, 18}, Vec3{-12, -1, 5}}) {
        const Vec3 v = zv_AIShooterAttack::GetVelocity({}, target, gravity);
        EXPECT_NEAR(v.Length(), 15, 0.01f);
        // Where the arc is when it is back at the target's distance across.
        const float across = std::sqrt(target.x * target.x + target.z * target.z);
        const float time = across / std::sqrt(v.x * v.x + v.z * v.z);
        const Vec3 at = v * time + gravity * (0.5f * time * time);
        EXPECT_LT(Distance(at, target), 0.05f);
        EXPECT_GT(v.y, std::sqrt(v.x * v.x + v.z * v.z)) << "the higher of the two arcs";
    }
    const Vec3 far = zv_AIShooterAttack::GetVelocity({}, {100, 0, 0}, gravity);
    EXPECT_NEAR(far.x, 15, 1e-4f);
    EXPECT_NEAR(far.y, 10.5f, 1e-4f);
}

TEST(BotSyncTest, ABatchOfThreeBotsFitsADatagram) {
    std::string report;
    EXPECT_TRUE(zv_LiteNetBotSyncDiagnostics::TryValidateBotBatchLimits(report)) << report;
    EXPECT_LE(zv_LiteNetBotSyncDiagnostics::MeasureBotBatchPacketBytes(3),
              zv_LiteNetBotSyncDiagnostics::MaxUdpPayloadBytes);
}

TEST(BotSyncTest, ALostStreamAsksForAResyncOnlyDuringPlayAndOnlyFromTheSecondEmptyInterval) {
    zv_LiteNetBotSyncDiagnostics diagnostics;
    int asked = 0;
    auto ask = [&] { ++asked; };
    double now = 0;
    auto interval = [&](bool received, bool playing) {
        if (received) diagnostics.ClientBatchReceived(1, 1, 0, now);
        diagnostics.Tick(now, false, playing, ask);
        now += zv_LiteNetBotSyncDiagnostics::SummarySeconds;
    };
    interval(true, true);
    interval(false, true);
    EXPECT_EQ(asked, 0);
    interval(false, true);
    interval(false, true);
    EXPECT_EQ(asked, 2) << "every interval from the second";
    interval(true, true);
    interval(false, false);
    interval(false, false);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(diagnostics.Enabled) << "the watch needs no logging";
}

}  // namespace
}  // namespace pelmix::shooter
