/*
 * Plays simulated seconds on the arena's ladder and checks what the controller, the ladder, the
 * prompt and the damage list show at each stage. The first two tests begin with WalkOn and then
 * wait on the ladder's own Status, because the controller already reports climbing during the
 * glide on and still does during the glide off. The last two load a pair of worlds and look at one
 * side's player through the copy that the other side holds: first his climb, then the commands
 * sent for him.
 */
#include <gtest/gtest.h>

#include "shooter/core/utility.h"
#include "shooter/player/tests/player_world.h"

namespace pelmix::shooter {
namespace {

using testing::PlayerWorld;

// In front of the low tower's ladder, facing it.
constexpr Vec3 BeforeLadder{22, 0, -8};
// Yaw in degrees: at 180 he looks along -z, so W carries him from z = -8 to the tower.
constexpr float FacingLadder = 180;

// Returns with W still pressed, so the caller goes on climbing until it lets the key go. A failed
// ASSERT ends only this helper, not the test that called it.
void WalkOn(PlayerWorld& arena) {
    arena.Seconds(0.3);
    arena.Hold(KeyCode::W);
    ASSERT_TRUE(arena.Until([&] { return arena.controller->IsClimbing(); }, 3));
}

TEST(Ladder, ClimbsToTheTopAndGlidesOffUnhurt) {
    PlayerWorld arena(BeforeLadder, FacingLadder);
    WalkOn(arena);
    zv_Ladder* ladder = arena.controller->CurrentLadder();
    ASSERT_NE(ladder, nullptr);
    EXPECT_EQ(arena.controller->State, PlayerState::Climbing);
    EXPECT_TRUE(arena.player->WeaponsBlocked());
    const auto& prompt = arena.world.Service<zv_InputInteractionIndicator>();
    EXPECT_TRUE(prompt.Visible);
    EXPECT_EQ(prompt.descriptionText, "Jump off of ladder");
    // The glide on lasts about half a second and leaves the player 0.1 m above the bottom trigger.
    ASSERT_TRUE(arena.Until([&] { return ladder->Status == LadderStatus::Climbing; }, 1));
    EXPECT_NEAR(arena.Position().y, ladder->BottomCollider->Position().y + zv_Ladder::BOUND_OFFSET, 0.05f);
    // The W held since WalkOn carries him up; 10 s is only the limit of the wait.
    ASSERT_TRUE(arena.Until([&] { return ladder->Status == LadderStatus::Detaching; }, 10));
    // The rungs sound as the ladder's own surface.
    EXPECT_EQ(arena.player->Object().GetComponent<zv_Footstep>()->lastSurface, "Generic");
    // The glide off is timed on the world's clock, from Detaching to the moment the controller
    // lets go; the tolerance of 0.1 s is five frames of 20 ms.
    const double detached = arena.world.Time().Time;
    ASSERT_TRUE(arena.Until([&] { return !arena.controller->IsClimbing(); }, 2));
    EXPECT_NEAR(arena.world.Time().Time - detached, 0.5, 0.1);
    EXPECT_FALSE(prompt.Visible);
    arena.Let(KeyCode::W);
    ASSERT_TRUE(arena.Until([&] { return arena.controller->isGrounded(); }, 2));
    arena.Seconds(0.3);
    EXPECT_NEAR(arena.Position().y, 8, 0.1f);
    EXPECT_EQ(arena.health->GetHealth(), 100);
    // The list keeps each damage event since the world was built, so it would also show a hurt
    // that had healed before the health was read.
    EXPECT_TRUE(arena.damages.empty());
    EXPECT_FALSE(arena.player->WeaponsBlocked());
}

// By the jump key, or by the prompt pressed as a touch screen does.
TEST(Ladder, JumpPushesOffBackwardsAndTheLadderWaitsBeforeTakingHimAgain) {
    // Each way gets a world of its own, so the ladder's wait after the first jump cannot reach the
    // second round.
    for (const bool byPrompt : {false, true}) {
        SCOPED_TRACE(byPrompt ? "the prompt" : "the key");
        PlayerWorld arena(BeforeLadder, FacingLadder);
        WalkOn(arena);
        zv_Ladder* ladder = arena.controller->CurrentLadder();
        ASSERT_TRUE(arena.Until([&] { return ladder->Status == LadderStatus::Climbing; }, 1));
        arena.Seconds(1);
        arena.Let(KeyCode::W);
        // Taken on the ladder just before the jump, as the landing is measured against it.
        const Vec3 on = arena.Position();
        if (byPrompt) {
            ASSERT_TRUE(arena.world.Service<zv_InputInteractionIndicator>().Press());
        } else {
            arena.Tap(KeyCode::Space);
        }
        arena.Seconds(0.1);
        EXPECT_FALSE(arena.controller->IsClimbing());
        EXPECT_EQ(ladder->Status, LadderStatus::None);
        EXPECT_FALSE(arena.world.Service<zv_InputInteractionIndicator>().Press()) << "hidden, it does nothing";
        ASSERT_TRUE(arena.Until([&] { return arena.controller->isGrounded(); }, 3));
        // Backwards is away from the tower, toward +z.
        EXPECT_GT(arena.Position().z, on.z + 0.5f);
        EXPECT_TRUE(arena.damages.empty());
        // Straight back onto it within a second and a half: nothing.
        arena.Hold(KeyCode::W);
        arena.Seconds(0.6);
        EXPECT_FALSE(arena.controller->IsClimbing());
        arena.Let(KeyCode::W);
    }
}

}  // namespace
}  // namespace pelmix::shooter

#include "shooter/player/player_network.h"
#include "shooter/player/player_pair.h"

namespace pelmix::shooter {
namespace {

TEST(PlayerPair, OneSideSeesTheOtherClimbAndThePoseFollows) {
    zv_PlayerPair pair;
    ASSERT_TRUE(pair.Load(PELMIX_SHOOTER_CONTENT, "Sangar", {0, 0, -20}, 0, BeforeLadder, FacingLadder));
    pair.Second.GameWorld->Service<Input>().Press(KeyCode::W);
    zv_PlayerReferences* copy = pair.First.Copy();
    bool climbing = false;
    // At most 300 steps of 0.02 s, which is 6 s. State and height must hold in the same step: the
    // state alone could come while the copy still stands at the foot.
    for (int i = 0; i < 300 && !climbing; ++i) {
        pair.Advance(0.02);
        climbing = copy->playerNetwork->NetworkBodyState == PlayerState::Climbing && copy->Position().y > 2;
    }
    EXPECT_TRUE(climbing);
    EXPECT_LT(Distance(copy->Position(), pair.Second.Player()->Position()), 0.5f);
    // The copy shows the body, the climber's own screen does not.
    EXPECT_TRUE(copy->Object().Find("Torso", true)->ActiveSelf());
    EXPECT_FALSE(pair.Second.Player()->Object().Find("Torso", true)->ActiveInHierarchy());
    EXPECT_TRUE(copy->WeaponsBlocked());
}

}  // namespace
}  // namespace pelmix::shooter

namespace pelmix::shooter {
namespace {

TEST(PlayerPair, TheOwnersCommandsReachTheOthersCopyInTheirEnvelope) {
    zv_PlayerPair pair;
    ASSERT_TRUE(pair.Load(PELMIX_SHOOTER_CONTENT, "Sangar", {0, 0, -20}, 0, {4, 0, -20}, 0));
    std::vector<PropertyTable> shots;
    pair.Second.Copy()->playerNetwork->SetCommandReceiver(PlayerCommand::Fire,
                                                          [&](const PropertyTable& table) { shots.push_back(table); });
    zv_PlayerNetwork& shooter = *pair.First.Player()->playerNetwork;
    shooter.ReplicateFire(GunType::Machinegun, -1, {1, 2, 3}, {0, 0, 1}, {});
    shooter.ReplicateFire(GunType::Pistol, 1, {1, 2, 3}, {0, 0, 1}, {0, 1.6f, 0});
    // No Advance comes between sending and checking, so the pair has to hand a command over within
    // the call that sends it.
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].ReadInt32("viewId", 0), pair.First.Player()->ViewId());
    EXPECT_EQ(shots[0].ReadInt32("cmd", -1), 0);
    // No gun id below 0, no origin at the world's origin.
    EXPECT_FALSE(shots[0].Has("gunId") || shots[0].Has("ox"));
    EXPECT_EQ(shots[1].ReadInt32("gunId", -1), 1);
    // Compared without a tolerance: the float has to come through the table unchanged.
    EXPECT_EQ(shots[1].ReadFloat("oy"), 1.6f);
    shooter.SetWeaponBlocked(true);
    EXPECT_TRUE(pair.Second.Copy()->WeaponsBlocked());
    shooter.SetWeaponBlocked(false);
    EXPECT_FALSE(pair.Second.Copy()->WeaponsBlocked());
}

}  // namespace
}  // namespace pelmix::shooter
