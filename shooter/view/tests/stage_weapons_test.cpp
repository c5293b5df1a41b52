// The set of guns that the stage draws, as the world around it changes.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace pelmix::shooter
