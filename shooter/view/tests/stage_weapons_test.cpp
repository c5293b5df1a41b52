// The set of guns that the stage draws, as the world around it changes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/async/virtual_loop.h"
#include "shooter/view/stage_weapons.h"

namespace pelmix::shooter {
namespace {

// A leave unloads the match's scene, with the loadout strip that the set made in it, before the stage lets the set go:
// the player's body, kept out of that scene, stays. The set tells that it has gone and lets go of nothing freed.
TEST(StageWeapons, AnAdoptedSetWhoseStripWentWithTheMatchsSceneIsGone) {
    VirtualLoop loop;
    World world({&loop, 3, Role::Client, PELMIX_SHOOTER_CONTENT});
    GameObject& body = world.CreateObject("Player");
    GameObject& camera = world.CreateObject("Camera", &body);
    auto& guns = body.AddComponent<zv_GunManager>();
    world.Frame();
    const int match = world.BeginScene("Sangar", /*additive=*/true);
    StageWeapons weapons(world, guns, camera);
    world.Frame();
    ASSERT_NE(world.Find("Loadout"), nullptr);
    EXPECT_FALSE(weapons.Gone());

    world.UnloadScene(match);
    EXPECT_EQ(world.Find("Loadout"), nullptr);
    EXPECT_TRUE(weapons.Gone());
    weapons.Release();
    world.Frame();
    EXPECT_EQ(world.Find("Player"), &body);
}

// The rifle rests by the view's lower edge. All through a reload, whole or round by round, it stays drawn: its middle
// and its muzzle, turned down to the magazine, no lower than at rest, and it is back at rest when the reload ends.
// Drawing brings it up from below the view.
TEST(StageWeapons, AReloadingGunStaysInViewAndComesBackToItsRest) {
    const Vec3 rest{0.18f, -0.22f, 0.32f};
    // The view tilts the gun's nose 2 degrees up at rest, and down by the pose's pitch.
    constexpr float HalfLength = 0.13f, RestTilt = 2;
    const auto muzzleHeight = [](Vec3 middle, float pitch) {
        return middle.y + HalfLength * std::sin((RestTilt - pitch) * std::numbers::pi_v<float> / 180);
    };
    const float restMuzzle = muzzleHeight(rest, 0);
    for (const char* state : {"Reload", "StartReload", "Insert"}) {
        for (int step = 0; step <= 20; ++step) {
            const float progress = static_cast<float>(step) / 20;
            const DrawnGunPose pose = PoseOf(state, progress, rest);
            SCOPED_TRACE(::testing::Message() << state << " at " << progress);
            EXPECT_GE(pose.Offset.y, rest.y - 1e-4f);
            EXPECT_GE(muzzleHeight(pose.Offset, pose.Pitch), restMuzzle - 0.005f);
            EXPECT_LE(pose.Offset.x, rest.x + 1e-4f) << "never further out to the side";
        }
        const DrawnGunPose end = PoseOf(state, 1, rest);
        EXPECT_NEAR(end.Offset.y, rest.y, 1e-4f) << state;
        EXPECT_NEAR(end.Pitch, 0, 1e-3f) << state;
    }
    EXPECT_LT(PoseOf("Draw", 0, rest).Offset.y, rest.y - 0.2f);
    EXPECT_NEAR(PoseOf("Draw", 1, rest).Offset.y, rest.y, 1e-4f);
}

}  // namespace
}  // namespace pelmix::shooter
