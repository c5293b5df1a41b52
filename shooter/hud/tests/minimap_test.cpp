// The minimap: the level's solid boxes read once from above, and the icons' team rules (team-mates always, an enemy
// player while he fires, an enemy bot until 0.25 s after its last shot, nothing toggled while a scan or a jam holds the
// map) and a fallen bot's death mark.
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
    map.OnLocalSpawn(settings);
    EXPECT_TRUE(map.Shown);
    const zv_MiniMapItem& sara = map.Track(settings, "Sara", IconType::Player, true);
    const zv_MiniMapItem& arash = map.Track(settings, "BOT Arash", IconType::Bot, true);
    const zv_MiniMapItem& kian = map.Track(settings, "Kian", IconType::Player, false);
    const zv_MiniMapItem& cyrus = map.Track(settings, "BOT Cyrus", IconType::Bot, false);
    EXPECT_TRUE(sara.isVisible);
    EXPECT_EQ(sara.Icon, settings.TeamMateIcon);
    EXPECT_EQ(kian.Icon, settings.EnemyIcon);
    EXPECT_EQ(kian.IconColor, settings.EnemyIconColor);
    EXPECT_TRUE(arash.isTeamMateBot());
    EXPECT_FALSE(kian.isVisible);
    map.OnPlayerFiring(settings, "Kian", true, false);
    EXPECT_TRUE(kian.isVisible) << "an enemy while he fires";
    map.OnPlayerFiring(settings, "Kian", false, true);
    EXPECT_TRUE(kian.isVisible) << "a scan or a jam leaves the icons as they are";
    map.OnPlayerFiring(settings, "Kian", false, false);
    EXPECT_FALSE(kian.isVisible);
    map.OnBotFire(settings, "BOT Arash", 0, false);
    map.OnPlayerFiring(settings, "Sara", false, false);
    map.Update(5);
    EXPECT_TRUE(arash.isVisible && sara.isVisible) << "team-mates are never hidden by the firing rules";

    // An enemy bot firing every 0.1 s stays; 0.25 s after its last shot it is gone.
    for (double now = 1; now < 2; now += 0.1) {
        map.Update(now);
        map.OnBotFire(settings, "BOT Cyrus", now, false);
        EXPECT_TRUE(cyrus.isVisible) << now;
    }
    map.Update(2.1);
    EXPECT_TRUE(cyrus.isVisible);
    map.Update(2.2);
    EXPECT_FALSE(cyrus.isVisible);
    // A bot's shots are told by its count of them.
    EXPECT_FALSE(map.BotFired("BOT Cyrus", 4)) << "the first look only counts";
    EXPECT_FALSE(map.BotFired("BOT Cyrus", 4));
    EXPECT_TRUE(map.BotFired("BOT Cyrus", 5));
    zv_MiniMapData quiet = settings;
    quiet.showEnemysWhenFire = false;
    map.OnPlayerFiring(quiet, "Kian", true, false);
    EXPECT_FALSE(kian.isVisible);

    // A dying bot turns into its death mark, then goes; back in play it is tracked anew by the team rule.
    map.OnBotFire(settings, "BOT Cyrus", 3, false);
    map.OnBotDeath("BOT Cyrus", 3.1);
    EXPECT_FALSE(cyrus.isVisible);
    EXPECT_TRUE(cyrus.Dying(3.1 + zv_MiniMap::DeathIconSeconds - 0.1));
    EXPECT_FALSE(cyrus.Dying(3.1 + zv_MiniMap::DeathIconSeconds));
    map.Update(4);
    map.OnBotFire(settings, "BOT Cyrus", 4, false);
    EXPECT_FALSE(cyrus.isVisible) << "a dead bot's shots show nothing";
    EXPECT_FALSE(map.Track(settings, "BOT Cyrus", IconType::Bot, false).Destroyed);

    // A team change is the team rule again; each spawn starts the enemies hidden.
    map.OnPlayerFiring(settings, "Kian", true, false);
    map.OnLocalSpawn(settings);
    EXPECT_FALSE(kian.isVisible);
    EXPECT_TRUE(map.Track(settings, "Kian", IconType::Player, true).isVisible);
    map.OnLocalDeath();
    EXPECT_FALSE(map.Shown) << "dead, the map hides until the next spawn";
}

}  // namespace
}  // namespace pelmix::shooter::testing
