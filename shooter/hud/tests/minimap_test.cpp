// The minimap: the level's solid boxes read once from above, and the icons' team rules (team-mates always, an enemy
// player while he fires, an enemy bot until 0.25 s after its last shot, nothing toggled while a scan or a jam holds the
// map) and a fallen bot's death mark.
#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "platform/json/json_value.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/game_data.h"
#include "shooter/engine/scene.h"
#include "shooter/hud/minimap.h"
#include "shooter/match/game_manager.h"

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

// The bridge: while enabled the map follows the local body from each spawn (the compass too) and hides at each death;
// disabled, the match's news leave it alone.
TEST(MiniMap, TheBridgeShowsTheMapFromEachSpawnToTheDeath) {
    VirtualLoop loop;
    World world({&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT});
    auto& hub = world.Service<zv_EventHandler>();
    auto& map = world.Service<zv_MiniMap>();
    auto& bridge = world.Service<zv_MiniMapZORV>();
    GameObject& body = world.CreateObject("Dara");
    world.Service<zv_GameManager>().LocalPlayer = &body;
    bridge.OnEnable();
    bridge.OnEnable();
    hub.DispatchPlayerLocalSpawnEvent();
    EXPECT_TRUE(map.Shown);
    EXPECT_EQ(map.m_Target, &body);
    EXPECT_EQ(map.Compass.Target, &body);
    hub.DispatchPlayerLocalDeathEvent();
    EXPECT_FALSE(map.Shown);
    EXPECT_EQ(map.m_Target, nullptr);
    bridge.OnDisable();
    hub.DispatchPlayerLocalSpawnEvent();
    EXPECT_FALSE(map.Shown) << "disabled, the bridge hears nothing";
    bridge.OnEnable();
    hub.DispatchPlayerLocalSpawnEvent();
    EXPECT_TRUE(map.Shown);
}

// Where icons land on a 100 × 100 map that follows the player across 50 m (2 px a metre).
TEST(MiniMap, IconsOutsideTheMapWaitAtItsBorderTowardsTheirObject) {
    VirtualLoop loop;
    World world({&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT});
    zv_MiniMapData settings(world);
    settings.mapType = MapType::Local;
    settings.Span = 50;
    zv_MiniMap map;
    const MiniMapFrame frame = map.Frame(settings, {10, 0, 20}, 100, 100);
    const zv_MiniMapItem kept{.Size = 10, .OffScreen = true, .BorderOffScreen = 4, .OffScreenSize = 6};
    zv_MiniMapItem dropped = kept;
    dropped.OffScreen = false;
    zv_MiniMapItem shifted = kept;
    shifted.OffSet = {5, 0, 0};
    struct Case {
        const char* what;
        const zv_MiniMapItem& item;
        Vec3 at;
        bool drawn, atBorder;
        float x, y;
    } cases[] = {
        {"the centre", kept, {10, 0, 20}, true, false, 50, 50},
        {"north of the centre, north up", kept, {10, 0, 30}, true, false, 50, 30},
        {"its offset moves it", shifted, {10, 0, 20}, true, false, 60, 50},
        {"inside but its half over the edge", kept, {10, 0, 44}, true, true, 50, 7},
        {"far east, on the east border less the inset and its half", kept, {110, 0, 20}, true, true, 93, 50},
        // 100 m east and 50 m south: the line from the centre meets the east border, its slope kept.
        {"south-east, along its line", kept, {110, 0, -30}, true, true, 93, 71.5f},
        {"outside and not kept", dropped, {110, 0, 20}, false, false, 0, 0},
    };
    for (const Case& each : cases) {
        const auto place = zv_MiniMap::Place(frame, each.item, each.at);
        ASSERT_EQ(place.has_value(), each.drawn) << each.what;
        if (!place) continue;
        EXPECT_EQ(place->AtBorder, each.atBorder) << each.what;
        EXPECT_NEAR(place->X, each.x, 0.01) << each.what;
        EXPECT_NEAR(place->Y, each.y, 0.01) << each.what;
        EXPECT_FLOAT_EQ(place->Size, each.atBorder ? 6 : 10) << each.what;
    }

    // A global map fits the whole level and stays put however the player moves.
    map.MinX = -40, map.MaxX = 60, map.MinZ = 0, map.MaxZ = 50;
    settings.mapType = MapType::Global;
    const MiniMapFrame whole = map.Frame(settings, {10, 0, 20}, 100, 100);
    EXPECT_FLOAT_EQ(whole.PixelsPerMetre, 1);
    EXPECT_FLOAT_EQ(whole.ToX(-40), 0);
    EXPECT_FLOAT_EQ(whole.ToX(60), 100);
    EXPECT_FLOAT_EQ(whole.ToY(25), 50);
    EXPECT_FLOAT_EQ(map.Frame(settings, {-30, 0, 5}, 100, 100).CentreX, whole.CentreX);
}

TEST(MiniMap, TheCompassShowsTheMarksAroundTheHeading) {
    EXPECT_NEAR(zv_MiniMapCompass::Heading({0, 0, 1}), 0, 1e-3);
    EXPECT_NEAR(zv_MiniMapCompass::Heading({1, 0, 0}), 90, 1e-3);
    EXPECT_NEAR(zv_MiniMapCompass::Heading({-1, 0, 0}), 270, 1e-3);
    // A view pitched up or down faces where it is turned, straight up and down too, where its forward has no level
    // part left (at the look's clamp a float's rounding leaves it pointing anywhere).
    for (const float yaw : {0.f, 76.5f, 166.5f, 283.f}) {
        for (const float pitch : {0.f, 40.f, -70.f, -89.98f, -90.f, 90.f}) {
            const Quat view = Quat::Euler(pitch, yaw, 0);
            EXPECT_NEAR(zv_MiniMapCompass::Heading(view * Vec3::Forward(), view * Vec3::Up()), yaw, 0.1)
                << "turned " << yaw << ", pitched " << pitch;
        }
    }
    zv_MiniMapCompass compass;
    compass.FieldDegrees = 120;
    const auto at = [](const std::vector<zv_MiniMapCompass::Mark>& marks, const std::string& label) {
        for (const auto& mark : marks)
            if (mark.Label == label) return std::optional<float>(mark.Place);
        return std::optional<float>();
    };
    // Facing a little west of north: north just right of the middle, west on the left, east and south off the bar.
    const auto marks = compass.Marks(345);
    EXPECT_NEAR(*at(marks, "N"), 0.25f, 1e-4);
    EXPECT_NEAR(*at(marks, "300"), -0.75f, 1e-4);
    EXPECT_NEAR(*at(marks, "NW"), -0.5f, 1e-4);
    EXPECT_NEAR(*at(marks, "NE"), 1, 1e-4) << "60 degrees off is the bar's end";
    EXPECT_FALSE(at(marks, "E") || at(marks, "S") || at(marks, "W") || at(marks, "60"));
    EXPECT_NEAR(*at(compass.Marks(300), "W"), -0.5f, 1e-4);
    for (const auto& mark : compass.Marks(10)) EXPECT_LE(std::abs(mark.Place), 1) << mark.Label;
}

TEST(MiniMap, ItemsLeaveWithTheirObjectsAndDrawAfterTheirDelay) {
    VirtualLoop loop;
    World world({&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT});
    zv_MiniMapData settings(world);
    settings.PlayerSetupTemplate.RenderDelay = 0.5;
    zv_MiniMap map;
    map.OnLocalSpawn(settings);
    EXPECT_FALSE(map.Track(settings, "Sara", IconType::Player, true, 10).Draws(10.4)) << "before its delay";
    EXPECT_TRUE(map.Track(settings, "Sara", IconType::Player, true, 10.5).Draws(10.5));
    zv_MiniMapItem site{.Icon = "A", .ShowCircleArea = true, .CircleAreaRadius = 6, .DestroyWithObject = false};
    EXPECT_TRUE(map.TrackMark("zone A", site, 10).Draws(10));
    map.EndFrame();
    // Sara left the match; the zone, kept without its object, stays.
    map.EndFrame();
    EXPECT_EQ(map.Find("Sara"), nullptr);
    ASSERT_NE(map.Find("zone A"), nullptr);
    EXPECT_TRUE(map.Find("zone A")->ShowCircleArea);
    // Back in the match, she is a new item, which waits its delay again.
    EXPECT_FALSE(map.Track(settings, "Sara", IconType::Player, true, 20).Draws(20.1));
}

TEST(MiniMap, ThePlayersIconSetUpAndTheMapsDrawingComeFromTheSettings) {
    VirtualLoop loop;
    World world({&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT});
    world.Service<Resources>().Put(
        std::string(zv_MiniMapData::AssetName),
        JsonValue::Parse(R"({"MapType": 1, "Span": 2, "PlayerSetupTemplate": {"OffScreen": false, "Size": 12,
                            "BorderOffScreen": -3, "isInteractable": true, "InfoItem": "x"}})"));
    const zv_MiniMapData settings(world);
    EXPECT_EQ(settings.mapType, MapType::Global);
    EXPECT_FLOAT_EQ(settings.Span, 5) << "never a map a few metres across";
    EXPECT_FALSE(settings.PlayerSetupTemplate.OffScreen);
    EXPECT_FLOAT_EQ(settings.PlayerSetupTemplate.Size, 12);
    EXPECT_FLOAT_EQ(settings.PlayerSetupTemplate.BorderOffScreen, 0);
    EXPECT_TRUE(settings.PlayerSetupTemplate.isInteractable);
    EXPECT_EQ(settings.renderType, RenderType::Picture);
}

}  // namespace
}  // namespace pelmix::shooter::testing
