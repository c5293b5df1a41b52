// The minimap: the level's solid boxes read once from above, and the icons' team rules (team-mates always, an enemy
// player while he fires, an enemy bot until 0.25 s after its last shot, none while the map is jammed).
#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "shooter/core/game_data.h"
#include "shooter/engine/scene.h"
#include "shooter/hud/minimap.h"

namespace pelmix::shooter::testing {
namespace {

TEST(MiniMap, TheLevelsSolidBoxesAreReadOnceALevel) {
    VirtualLoop loop;
    World world({&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT});
    ASSERT_NE(LoadLevel(world, "Sangar"), nullptr);
    auto& map = world.Service<zv_MiniMap>();
    const uint32_t level = GameDataOf(world).tagsAndLayersSettings.EnvironmentOnly;
    ASSERT_TRUE(map.ReadLevel(world, level));
    EXPECT_GT(map.Boxes.size(), 10u);
    for (const MiniMapBox& box : map.Boxes) {
        EXPECT_GE(box.Top, zv_MiniMap::FloorHeight) << "the floor is the ground, not a box";
        EXPECT_GE(box.X, map.MinX);
        EXPECT_LE(box.X, map.MaxX);
        EXPECT_GE(box.Z, map.MinZ);
        EXPECT_LE(box.Z, map.MaxZ);
    }
    EXPECT_GT(map.MaxX - map.MinX, 20);
    EXPECT_FALSE(map.ReadLevel(world, level)) << "once";
}

TEST(MiniMap, TeamMatesAlwaysShowAndEnemiesOnlyWhileTheyFire) {
    VirtualLoop loop;
    World world({&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT});
    const auto& settings = world.Service<zv_MiniMapData>();
    zv_MiniMap map;
    EXPECT_FALSE(map.Shown) << "hidden until the spawn";
    map.OnLocalSpawn();
    EXPECT_TRUE(map.Shown);
    EXPECT_TRUE(map.IconShown(settings, true, false, false, "Sara", 0, false));
    EXPECT_TRUE(map.IconShown(settings, true, true, false, "BOT Arash", 0, true)) << "a team-mate bot, even jammed";
    EXPECT_FALSE(map.IconShown(settings, false, false, false, "Kian", 0, false));
    EXPECT_TRUE(map.IconShown(settings, false, false, true, "Kian", 0, false)) << "an enemy while he fires";
    EXPECT_FALSE(map.IconShown(settings, false, false, true, "Kian", 0, true)) << "but not on a jammed map";
    // An enemy bot firing every 0.1 s stays; 0.25 s after its last shot it is gone.
    for (double now = 1; now < 2; now += 0.1) {
        EXPECT_TRUE(map.IconShown(settings, false, true, true, "BOT Cyrus", now, false)) << now;
    }
    EXPECT_TRUE(map.IconShown(settings, false, true, false, "BOT Cyrus", 2.1, false));
    EXPECT_FALSE(map.IconShown(settings, false, true, false, "BOT Cyrus", 2.3, false));
    // A bot's shots are told by its count of them.
    EXPECT_FALSE(map.BotFired("BOT Cyrus", 4)) << "the first look only counts";
    EXPECT_FALSE(map.BotFired("BOT Cyrus", 4));
    EXPECT_TRUE(map.BotFired("BOT Cyrus", 5));
    zv_MiniMapData quiet = settings;
    quiet.showEnemysWhenFire = false;
    EXPECT_FALSE(map.IconShown(quiet, false, false, true, "Kian", 3, false));
    map.OnLocalDeath();
    EXPECT_FALSE(map.Shown) << "dead, the map hides until the next spawn";
}

}  // namespace
}  // namespace pelmix::shooter::testing
