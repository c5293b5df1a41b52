/*
 * Plays scripted keys, mouse moves and touch calls into an arena and checks what the player's
 * controller and camera make of them. A test builds its own PlayerWorld, so nothing carries over
 * from one test to the next. A key set by Hold stays down until Let, and input takes effect when
 * Seconds or Until runs the world. Until also tells whether its condition came true within the
 * seconds given, and an ASSERT_TRUE on it ends a test whose later checks would mean nothing.
 */
#include <gtest/gtest.h>

#include "shooter/core/game_texts.h"
#include "shooter/core/utility.h"
#include "shooter/player/tests/player_world.h"

namespace pelmix::shooter {
namespace {

using testing::PlayerWorld;

// The open middle of the arena, clear of crates.
constexpr Vec3 Open{0, 0, -12};

// Ground contact alone is not enough: while the state is still Jumping the player does not count
// as down, so a wait for a landing cannot end on the frame of the take-off.
bool Landed(PlayerWorld& arena) {
    return arena.controller->isGrounded() && arena.controller->State != PlayerState::Jumping;
}

// The expected damage fits the height of the fall over 15 m, as a percentage with the fraction
// dropped: 8 / 15 gives 53 and 16 / 15 gives 106. Three metres would come to 20 by the same rule,
// yet that case expects no damage, so short falls are exempt.
TEST(FirstPersonController, FallsHurtByTheirHeightAfterTheFirstLanding) {
    struct Case {
        const char* Name;
        // Where the player stands and which way he walks off.
        Vec3 Ledge;
        float Yaw;
        // The hits reported over the whole run, in order; an empty list means that no damage event
        // came.
        std::vector<int> Damages;
        int HealthAfter;
        // Loudness of the landing sound, also the height over 15 but capped at 1: 3 / 15 is 0.2,
        // while 16 / 15 becomes 1.
        float LandVolume;
    };
    const std::vector<Case> cases{
        {"3 m is safe", {0, 3, -12}, 0, {}, 100, 0.2f},
        {"off the low tower", {24, 8, -16}, 90, {53}, 47, 8.f / 15},
        {"off the high tower", {-24, 16, 18}, 270, {106}, 0, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // Spawned a metre above the ledge: the first landing never hurts.
        PlayerWorld arena(test.Ledge + Vec3{0, 1, 0}, test.Yaw);
        // The ledge of the 3 m case: a box 3 m high centred at 1.5 m has its top at 3 m. It must
        // exist before the world runs, or the player spawned at 4 m would fall past it. The tower
        // cases stand elsewhere.
        GameObject& block = arena.world.CreateObject("Block");
        block.SetPosition({0, 1.5f, -12});
        Collider::Box(block, {4, 3, 4});
        ASSERT_TRUE(arena.Until([&] { return Landed(arena); }, 3));
        arena.Seconds(0.3);
        // The drop onto the ledge must leave the list empty, since the comparison with Damages
        // below covers both landings.
        EXPECT_TRUE(arena.damages.empty());
        arena.Hold(KeyCode::W);
        ASSERT_TRUE(arena.Until([&] { return !arena.controller->isGrounded(); }, 3));
        arena.Let(KeyCode::W);
        ASSERT_TRUE(arena.Until([&] { return Landed(arena); }, 5));
        arena.Seconds(0.1);
        EXPECT_EQ(arena.damages, test.Damages);
        EXPECT_EQ(arena.health->GetHealth(), test.HealthAfter);
        EXPECT_EQ(arena.controller->LastSound.Name, "land");
        EXPECT_NEAR(arena.controller->LastSound.Volume, test.LandVolume, 0.02f);
        // Damage of 106 leaves health at 0, not at -6. A fatal fall writes one line to the feed
        // and earns the local player no kill.
        if (test.HealthAfter == 0) {
            ASSERT_EQ(arena.feed.size(), 1u);
            EXPECT_EQ(arena.feed[0].Text, zv_GameTexts::DeathByFall);
            EXPECT_EQ(arena.match->LocalKills, 0);
            EXPECT_TRUE(arena.health->IsDeath());
        }
    }
}

TEST(FirstPersonController, AJumpPadLaunchesHighAndLandsUnhurt) {
    PlayerWorld arena({-12, 0, -8});
    arena.Seconds(0.5);
    // Walk north onto the pad.
    arena.Hold(KeyCode::W);
    float highest = 0;
    const bool launched = arena.Until(
        [&] {
            highest = std::max(highest, arena.Position().y);
            // Five metres tells the pad from an ordinary jump, which the next test keeps below 2
            // m.
            return highest > 5;
        },
        4);
    arena.Let(KeyCode::W);
    ASSERT_TRUE(launched);
    EXPECT_GE(arena.controller->LastSound.Count, 1);
    // The height is checked too, so that coming to rest on something tall does not count as the
    // end of the flight.
    ASSERT_TRUE(arena.Until([&] { return Landed(arena) && arena.Position().y < 1; }, 6));
    arena.Seconds(0.2);
    EXPECT_TRUE(arena.damages.empty());
    EXPECT_EQ(arena.health->GetHealth(), 100);
}

TEST(FirstPersonController, AJumpRisesAboutAMetre) {
    PlayerWorld arena(Open);
    arena.Seconds(1);
    const float ground = arena.Position().y;
    float highest = ground;
    arena.Tap(KeyCode::Space);
    // The condition never holds, so Until runs its full 0.6 s and the lambda serves only to record
    // the highest point. The result is ignored for that reason.
    arena.Until(
        [&] {
            highest = std::max(highest, arena.Position().y);
            return false;
        },
        0.6);
    EXPECT_GT(highest - ground, 1.f);
    EXPECT_LT(highest - ground, 2.f);
    EXPECT_EQ(arena.controller->LastSound.Name, "jump");
}

TEST(FirstPersonController, CrouchHoldsUnderALowCeilingUntilThereIsRoom) {
    PlayerWorld arena(Open);
    // A slab whose underside is 1.6 m up, north of the player.
    GameObject& slab = arena.world.CreateObject("Slab");
    // The slab reaches from 2 to 4 m north of the start. A crouched capsule of 1.4 m passes below
    // its underside and a standing one of 1.8 m does not fit.
    slab.SetPosition(Open + Vec3{0, 1.85f, 3});
    Collider::Box(slab, {3, 0.5f, 2});
    arena.Seconds(0.5);
    arena.Hold(KeyCode::C);
    arena.Seconds(0.5);
    EXPECT_EQ(arena.controller->State, PlayerState::Crouching);
    EXPECT_NEAR(arena.player->characterController->CapsuleHeight(), 1.4f, 0.01f);
    arena.Hold(KeyCode::W);
    // Three metres north is the slab's middle, so he is well under it when the crouch key is
    // released.
    ASSERT_TRUE(arena.Until([&] { return arena.Position().z > Open.z + 3; }, 4));
    arena.Let(KeyCode::W);
    arena.Seconds(0.3);
    arena.Let(KeyCode::C);
    arena.Seconds(0.5);
    EXPECT_TRUE(arena.controller->IsCrouchForced());
    EXPECT_EQ(arena.controller->State, PlayerState::Crouching);
    EXPECT_NEAR(arena.player->characterController->CapsuleHeight(), 1.4f, 0.01f);
    auto& hud = arena.world.Service<zv_PlayerHud>();
    EXPECT_EQ(hud.PlayerStateIcon, arena.controller->CrouchIcon);
    // Out from under it, the player stands by himself.
    arena.Hold(KeyCode::W);
    ASSERT_TRUE(arena.Until([&] { return !arena.controller->IsCrouchForced(); }, 4));
    // The far edge is at 4 m; standing up much earlier would put his head into the slab.
    EXPECT_GT(arena.Position().z, Open.z + 3.9f);
    EXPECT_EQ(hud.PlayerStateIcon, arena.controller->StandIcon);
    arena.Let(KeyCode::W);
    arena.Seconds(0.5);
    EXPECT_NEAR(arena.player->characterController->CapsuleHeight(), 1.8f, 0.01f);
}

TEST(FirstPersonController, CrouchingAtARunSlidesAndRollsTheCameraUntilTheSlideEnds) {
    PlayerWorld arena({0, 0, -20});
    // No weapon weight, so that no gun slows the run that the slide needs.
    arena.controller->WeaponWeight = 0;
    arena.Hold(KeyCode::W);
    arena.Hold(KeyCode::LeftShift);
    arena.Seconds(1.5);
    ASSERT_EQ(arena.controller->State, PlayerState::Running);
    arena.Hold(KeyCode::C);
    arena.Seconds(0.1);
    EXPECT_EQ(arena.controller->State, PlayerState::Sliding);
    EXPECT_EQ(arena.controller->LastSound.Name, "slide");
    arena.Seconds(0.3);
    EXPECT_LT(arena.controller->mouseLook.tiltValue, -5);
    EXPECT_NEAR(arena.player->characterController->CapsuleHeight(), 1.4f, 0.01f);
    arena.Seconds(0.5);
    // Still holding crouch when it ends: crouched, and the camera rolls back.
    EXPECT_EQ(arena.controller->State, PlayerState::Crouching);
    // The target is checked, not the value, because the roll eases back and may not have reached 0
    // yet.
    EXPECT_EQ(arena.controller->mouseLook.tiltTarget, 0);
    arena.Let(KeyCode::C);
    arena.Let(KeyCode::LeftShift);
    arena.Let(KeyCode::W);
    arena.Seconds(0.5);
    EXPECT_EQ(arena.controller->State, PlayerState::Idle);
    EXPECT_NEAR(arena.player->characterController->CapsuleHeight(), 1.8f, 0.01f);
}

TEST(FirstPersonController, AHeavyGunLeavesAtLeastTheFloorSpeed) {
    PlayerWorld arena(Open);
    arena.controller->WeaponWeight = 10;
    arena.Seconds(0.2);
    const float start = arena.Position().z;
    arena.Hold(KeyCode::W);
    arena.Seconds(2);
    arena.Let(KeyCode::W);
    // At the floor of 1.75 m/s, two seconds cover 3.5 m. The wider tolerance on the distance
    // leaves room for getting up to speed.
    EXPECT_NEAR(arena.controller->GetCurrentSpeed(), 1.75f, 0.01f);
    EXPECT_NEAR(arena.Position().z - start, 3.5f, 0.4f);
}

TEST(FirstPersonController, MovesOnlyWhileTheMatchPlaysAndTheGateIsOpen) {
    PlayerWorld arena(Open);
    arena.Seconds(0.2);
    const Vec3 start = arena.Position();
    arena.world.Service<InputGate>().isChating = true;
    // W stays down to the end of the test, so whether he moves depends on the gate and the match
    // state alone.
    arena.Hold(KeyCode::W);
    arena.world.Service<Input>().MoveMouse(200, 50);
    arena.Seconds(1);
    EXPECT_NEAR(Distance(arena.Position(), start), 0, 0.01f);
    EXPECT_NEAR(Angle(arena.player->Object().Rotation(), Quat::Identity()), 0, 0.01f);
    arena.world.Service<InputGate>().isChating = false;
    arena.match->State = MatchState::Waiting;
    arena.match->TimeStarted = false;
    // The match fields were written directly, with no event sent, so the controller has to be told
    // to look again. The return to Playing below takes the other way, through the event.
    arena.controller->RefreshLocalControl();
    arena.Seconds(1);
    EXPECT_NEAR(Distance(arena.Position(), start), 0, 0.01f);
    arena.match->State = MatchState::Playing;
    arena.world.Service<zv_EventHandler>().DispatchMatchStateChange(MatchState::Playing);
    arena.Seconds(1);
    EXPECT_GT(Distance(arena.Position(), start), 2);
    // His steps sound like the ground under him.
    EXPECT_EQ(arena.player->Object().GetComponent<zv_Footstep>()->lastSurface, "Concrete");
}

TEST(FirstPersonController, TheTouchJumpHasNoRateLimitButWaitsWhileCrouched) {
    PlayerWorld arena(Open);
    arena.Seconds(0.5);
    int jumps = 0;
    for (int i = 0; i < 2; ++i) {
        arena.controller->OnJump();
        ASSERT_TRUE(arena.Until([&] { return !arena.controller->isGrounded(); }, 1));
        ASSERT_TRUE(arena.Until([&] { return Landed(arena); }, 2));
        ++jumps;
    }
    // Two jumps within the keyboard's 0.82 s.
    EXPECT_EQ(jumps, 2);
    // The touch button needs no holding: one call crouches him and he stays down. The jump asked
    // for next is then ignored, leaving both the ground contact and the state as they were.
    arena.controller->OnCrouch();
    arena.Seconds(0.3);
    ASSERT_EQ(arena.controller->State, PlayerState::Crouching);
    arena.controller->OnJump();
    arena.Seconds(0.5);
    EXPECT_TRUE(arena.controller->isGrounded());
    EXPECT_EQ(arena.controller->State, PlayerState::Crouching);
    // The button toggles: a second press stands him up.
    arena.controller->OnCrouch();
    arena.Seconds(0.3);
    EXPECT_EQ(arena.controller->State, PlayerState::Idle);
    EXPECT_EQ(arena.world.Service<zv_PlayerHud>().PlayerStateIcon, arena.controller->StandIcon);
}

TEST(MouseLook, ThePitchNeverPassesStraightUpOrDown) {
    PlayerWorld arena(Open);
    // The second push is more than twice the first, so it carries the view from one stop all the
    // way to the other.
    for (const float push : {4000.f, -9000.f}) {
        for (int i = 0; i < 30; ++i) {
            arena.world.Service<Input>().MoveMouse(3, push / 30);
            arena.Seconds(0.02);
            const float pitch = arena.controller->mouseLook.Pitch();
            // Checked after each step, since a pitch that overshot and came back would go unseen
            // at the end. The extra 0.01 allows for rounding.
            ASSERT_LE(std::abs(pitch), 90.01f);
        }
        EXPECT_NEAR(std::abs(arena.controller->mouseLook.Pitch()), 90, 0.5f);
    }
    // The mouse turned the body, not the camera's roll.
    EXPECT_GT(Angle(arena.player->Object().Rotation(), Quat::Identity()), 1);
}

TEST(MouseLook, SmoothingSpreadsAFlickOverTheWindowAndKeepsItsTotal) {
    PlayerWorld arena(Open);
    auto& look = arena.controller->mouseLook;
    // With both sensitivities at 1, a mouse move of 40 turns the body by 40 degrees.
    look.sensitivity = look.CurrentSensitivity = 1;
    arena.Seconds(0.2);
    arena.world.Service<Input>().MoveMouse(40, 0);
    arena.Seconds(0.02);
    const float first = arena.player->Object().EulerAngles().y;
    arena.Seconds(0.2);
    // The first step applies a quarter of the flick, 10 of 40 degrees. The rest follows within the
    // next 0.2 s, with nothing lost or added.
    EXPECT_NEAR(first, 10, 0.5f);
    EXPECT_NEAR(arena.player->Object().EulerAngles().y, 40, 0.5f);
}

TEST(MouseLook, ARecoilOffsetCombinedStaysWhereItIsAndBecomesAim) {
    PlayerWorld arena(Open);
    auto& look = arena.controller->mouseLook;
    GameObject& camera = *arena.controller->headRoot;
    arena.Seconds(0.1);
    const float pitch = look.Pitch();
    look.SetVerticalOffset(-6);
    arena.Seconds(0.04);
    const Quat kicked = camera.LocalRotation();
    // The offset turns the camera by 6 degrees while the aim's own pitch stays put, so it could
    // still be taken back.
    EXPECT_NEAR(Angle(kicked, Quat::Identity()), 6, 0.1f);
    EXPECT_NEAR(look.Pitch(), pitch, 0.01f);
    // Combining moves the offset into the pitch: the camera must not jump, and the pitch takes on
    // the -6.
    look.CombineVerticalOffset();
    arena.Seconds(0.04);
    EXPECT_NEAR(Angle(camera.LocalRotation(), kicked), 0, 0.1f);
    EXPECT_NEAR(look.Pitch(), pitch - 6, 0.1f);
}

TEST(MouseLook, LookAtTakesAReferencesHeadingAndANarrowerClampHolds) {
    PlayerWorld arena(Open);
    auto& look = arena.controller->mouseLook;
    arena.Seconds(0.1);
    GameObject& mark = arena.world.CreateObject("Mark");
    mark.SetRotation(Quat::Euler(20, 135, 0));
    look.LookAt(mark, true);
    EXPECT_NEAR(arena.player->Object().EulerAngles().y, 135, 0.1f);
    EXPECT_NEAR(look.Pitch(), 20, 0.1f);
    // Half way from there toward due north, level.
    look.LookAt(Vec3{0, 0, 1}, true, 0.5f);
    // Half of the way from a heading of 135 to 0 is 67.5.
    EXPECT_NEAR(arena.player->Object().EulerAngles().y, 67.5f, 3);
    // A seat that lets him look down 30 degrees at most.
    look.SetVerticalClamp(30, false);
    EXPECT_EQ(look.VerticalLimits().y, 30);
    // The moves add up to 4000, far more than 30 degrees need, so the pitch ends at the limit.
    for (int i = 0; i < 20; ++i) {
        arena.world.Service<Input>().MoveMouse(0, 200);
        arena.Seconds(0.02);
    }
    EXPECT_NEAR(look.Pitch(), 30, 0.5f);
}

TEST(FirstPersonController, DropAndGlideOnlyInTheAirAndNeitherRises) {
    struct Case {
        const char* Name;
        bool Glide;
    };
    for (const Case test : {Case{"drop", false}, Case{"glide", true}}) {
        SCOPED_TRACE(test.Name);
        PlayerWorld arena(Open);
        arena.Seconds(0.3);
        test.Glide ? arena.controller->DoGliding() : arena.controller->DoDrop();
        // On the ground the request must change nothing; the same call is made again in the air,
        // where it has to work.
        EXPECT_NE(arena.controller->State, test.Glide ? PlayerState::Gliding : PlayerState::Dropping);
        arena.Teleport(Open + Vec3{0, 30, 0});
        arena.Seconds(0.1);
        test.Glide ? arena.controller->DoGliding() : arena.controller->DoDrop();
        ASSERT_EQ(arena.controller->State, test.Glide ? PlayerState::Gliding : PlayerState::Dropping);
        // Looking up and pushing forward does not lift him.
        arena.world.Service<Input>().MoveMouse(0, 200);
        arena.Hold(KeyCode::W);
        float last = arena.Position().y;
        for (int i = 0; i < 25; ++i) {
            arena.Seconds(0.02);
            // Compared with the step before, not with the start, so even a brief rise on the way
            // down fails. The margin covers rounding.
            EXPECT_LE(arena.Position().y, last + 1e-4f);
            last = arena.Position().y;
        }
        // Hovering in place would pass the loop above; this demands that he really came down from
        // 30 m.
        EXPECT_LT(last, 30);
    }
}

}  // namespace
}  // namespace pelmix::shooter
