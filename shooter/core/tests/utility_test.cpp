/*
 * Checks the helpers for angles, text, springs, pools, footsteps, easing, update lists and
 * one-shot sounds. The pure functions are compared with worked values. The rest run in a world on
 * a virtual loop, where time moves only when the test advances it. Tests that need templates,
 * levels or sounds give the world the content directory, the others an empty path.
 */
#include "shooter/core/utility.h"

#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "platform/log/log_capture.h"

namespace pelmix::shooter {
namespace {

// Angle helpers are checked on both sides of their limits, text helpers on padding and empty
// input, and the key on its length and its set of characters.
TEST(Utility, AnglesTimesNamesAndKeys) {
    EXPECT_EQ(zv_MathUtility::WrapAngle(540), 180);
    // Only angles above 180 are brought down by a turn, so -190 stays as it is while 270 becomes
    // -90.
    EXPECT_EQ(zv_MathUtility::WrapAngle(-190), -190);
    EXPECT_EQ(zv_MathUtility::WrapAngle(270), -90);
    // One turn is added first, giving -40, which already lies within the range.
    EXPECT_EQ(zv_MathUtility::ClampAngle(-400, -90, 90), -40);
    // A range that wraps round zero sends what lies outside it to the nearer end.
    EXPECT_EQ(zv_MathUtility::Clamp360Angle(100, 300, 60), 60);
    // 250 is 50 away from 300 and 190 away from 60, so it goes to 300.
    EXPECT_EQ(zv_MathUtility::Clamp360Angle(250, 300, 60), 300);
    EXPECT_EQ(zv_MathUtility::Clamp360Angle(20, 300, 60), 20);
    // The target lies to the left of forward, which makes the angle negative.
    EXPECT_NEAR(zv_MathUtility::LookAtAngle({}, Vec3::Forward(), {-1, 0, 1}), -45, 1e-3);
    EXPECT_NEAR(zv_MathUtility::AngleAroundAxis(Vec3::Forward(), Vec3::Right(), Vec3::Up()), 90, 1e-3);
    EXPECT_NEAR(zv_MathUtility::Spring(0, 10, 1), 10, 1e-4);
    EXPECT_EQ(zv_MathUtility::Spring(0, 10, 0), 0);

    EXPECT_EQ(zv_StringUtility::GetTimeFormat(125), "02:05");
    EXPECT_EQ(zv_StringUtility::GetTimeFormat(59), "00:59");
    // The two-number form takes minutes and seconds already split; the one-number form above
    // splits a total itself.
    EXPECT_EQ(zv_StringUtility::GetTimeFormat(3.f, 7.f), "03:07");
    EXPECT_EQ(zv_StringUtility::NicifyVariableName("killFeedWeaponShowMode"), "Kill Feed Weapon Show Mode");
    EXPECT_EQ(zv_StringUtility::NicifyVariableName(""), "");
    Random chance(3);
    std::string key = zv_StringUtility::GenerateKey(chance, 40);
    EXPECT_EQ(key.size(), 40u);
    EXPECT_EQ(key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghlmnopqrustowuvwxyz"),
              std::string::npos);
}

// The three dampings stand for a spring that swings past its end, one at the critical point and
// one that creeps in. With mass times stiffness at 169 the critical damping is 2 * sqrt(169) = 26.
// Three hundred steps of 0.01 s give each spring three seconds to settle.
TEST(Utility, TheSpringSettlesAtItsEndFromEveryDamping) {
    for (float damping : {10.f, 26.f, 40.f}) {
        zv_Spring spring;
        spring.damping = damping;
        spring.SetValues(0, 1);
        float value = 0, highest = 0;
        for (int i = 0; i < 300; ++i) {
            value = spring.Evaluate(0.01f);
            highest = std::max(highest, value);
        }
        EXPECT_NEAR(value, 1, 1e-3) << damping;
        // Only the underdamped one overshoots.
        EXPECT_EQ(highest > 1.001f, damping < 26) << damping;
    }
}

class PoolTest : public ::testing::Test {
protected:
    // Declared before the world, which keeps a pointer to it.
    VirtualLoop loop;
    World world{{&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT}};
};

TEST_F(PoolTest, TheFourthTakeFromAPoolOfThreeIsTheFirstAgain) {
    auto& pool = world.CreateObject("Pool").AddComponent<zv_ObjectPooling>();
    pool.RegisterObject("dummy", "Mannequin", 3);
    GameObject* first = pool.Instantiate("dummy", {1, 0, 0}, {});
    pool.Instantiate("dummy", {}, {});
    pool.Instantiate("dummy", {}, {});
    // Three takes bring the pool's index back to 0, so the fourth hands out the first copy again,
    // moved to the new position although nobody returned it.
    EXPECT_EQ(pool.Instantiate("dummy", {5, 0, 0}, {}), first);
    EXPECT_EQ(first->Position().x, 5);
    EXPECT_TRUE(first->ActiveSelf());
    LogCapture log;
    EXPECT_EQ(pool.Instantiate("crate", {}, {}), nullptr);
    EXPECT_TRUE(log.Contains("Object crate has not been register for pooling."));
    // An empty template name registers nothing and leaves only the warning.
    pool.RegisterObject("nothing", "", 2);
    EXPECT_TRUE(log.Contains("Can't pooled the prefab for: nothing because the prefab has not been assigned."));
}

TEST_F(PoolTest, StepsSoundLikeTheSurfaceUnderThem) {
    ASSERT_NE(LoadLevel(world, "Sangar"), nullptr);
    GameObject& walker = world.CreateObject("Walker");
    auto& steps = walker.AddComponent<zv_Footstep>();
    world.Frame();
    struct Place {
        Vec3 At;
        const char* Surface;
    };
    // Each place lies at the height of its own surface, because the ray starts just 0.1 above the
    // walker. A place set too low would start beneath a raised surface and report whatever is
    // below it.
    for (Place place : {Place{{0, 0, 0}, "Concrete"}, Place{{12, 1.5f, 6}, "Metal"}, Place{{-6, 0.3f, -8}, "Wood"},
                        Place{{10, 0.8f, -2}, "Dirt"}, Place{{-4, 0.01f, 8}, "Water"}}) {
        walker.SetPosition(place.At);
        steps.DetectAndPlaySurface();
        EXPECT_EQ(steps.lastSurface, place.Surface);
        EXPECT_TRUE(walker.GetComponent<SoundSource>()->IsPlaying());
    }
    // A tag without a group of its own gets the library's first group, so the order of the groups
    // in the content matters.
    EXPECT_EQ(steps.footStepsLibrary.GetGroupFor("Glass")->Tag, "Concrete");
}

}  // namespace
}  // namespace pelmix::shooter

#include "shooter/core/behaviour.h"
#include "shooter/core/easing.h"

namespace pelmix::shooter {
namespace {

// Walks through the seven types and four modes by number, so a new enum value needs a wider loop.
// The tolerance leaves room for a curve such as 2^(10(t - 1)), which is about 0.001 at nought and
// not exactly 0.
TEST(Easing, EveryCurveRunsFromNoughtToOne) {
    for (int type = 0; type <= 6; ++type) {
        for (int mode = 0; mode <= 3; ++mode) {
            auto kind = static_cast<EasingType>(type);
            auto how = static_cast<EasingMode>(mode);
            EXPECT_NEAR(Easing::Do(0, kind, how), 0, 2e-3) << type << " " << mode;
            EXPECT_NEAR(Easing::Do(1, kind, how), 1, 2e-3) << type << " " << mode;
        }
    }
    EXPECT_NEAR(Easing::Do(0.5f, EasingType::Exponential, EasingMode::In), std::pow(2.f, -5.f), 1e-6);
    EXPECT_NEAR(Easing::Do(0.5f, EasingType::Quadratic, EasingMode::InOut), 0.5f, 1e-6);
    // The Back curve dips below nought on its way, so users of an eased value can't count on it
    // staying between 0 and 1.
    EXPECT_LT(Easing::Do(0.2f, EasingType::Back, EasingMode::In), 0);
}

class OnlySlow : public zv_KilnBehaviour {
public:
    void OnSlowUpdate() override {}
};

// Adding the component already lists it, so the explicit `AddItem` must not list it twice. The
// last call is made on a behaviour that is no longer listed and must still destroy its object.
TEST(UpdateManager, ListsABehaviourOnceAndOnlyForItsOwnTicks) {
    VirtualLoop loop;
    World world{{&loop, 1, Role::Client, ""}};
    auto& behaviour = world.CreateObject().AddComponent<OnlySlow>();
    auto& manager = world.Service<zv_UpdateManager>();
    EXPECT_EQ(manager.SlowUpdateTime(), 0.5f);
    EXPECT_EQ(manager.slowUpdateArrayCount(), 1u);
    EXPECT_EQ(manager.regularUpdateArrayCount(), 0u);
    zv_UpdateManager::AddItem(behaviour);
    EXPECT_EQ(manager.slowUpdateArrayCount(), 1u);
    zv_UpdateManager::RemoveSpecificItem(behaviour);
    EXPECT_EQ(manager.slowUpdateArrayCount(), 0u);
    zv_UpdateManager::RemoveSpecificItemAndDestroyIt(behaviour);
    world.Frame();
    EXPECT_EQ(world.ObjectCount(), 0u);
}

}  // namespace
}  // namespace pelmix::shooter

#include "shooter/core/sounds.h"
#include "shooter/core/utility_helper.h"
#include "shooter/engine/input.h"

namespace pelmix::shooter {
namespace {

TEST(UtilityHelper, OneShotSoundsGoWhenTheyEndAndTheCursorObeysThePlayer) {
    VirtualLoop loop;
    World world{{&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT}};
    world.Frame();
    GameObject* shot = zv_UtilityHelper::PlayClipAtPoint(world, SynthesiseSound("rifle-shot"), {1, 2, 3}, 0.5f);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Name(), "One shot audio");
    // The sound's object must outlive 0.4 s and be gone by 0.6 s, so a change to the length of
    // this sound can break the test.
    for (int i = 0; i < 20; ++i) {
        loop.Advance(20ms);
        world.Frame();
    }
    EXPECT_EQ(world.Find("One shot audio"), shot);
    for (int i = 0; i < 10; ++i) {
        loop.Advance(20ms);
        world.Frame();
    }
    EXPECT_EQ(world.Find("One shot audio"), nullptr);

    zv_UtilityHelper::LockCursor(world, true);
    EXPECT_TRUE(world.Service<Input>().CursorLocked());
    // While changes are blocked, the request to free the cursor is ignored and the earlier lock
    // stays.
    world.Service<CursorPolicy>().BlockChanges = true;
    zv_UtilityHelper::LockCursor(world, false);
    EXPECT_TRUE(world.Service<Input>().CursorLocked());

    zv_UtilityHelper::LoadLevel(world, "Sangar");
    Vec3 centre = zv_UtilityHelper::CalculateCenter({world.Find("CrateStep"), world.Find("CrateKnee")});
    EXPECT_NEAR(centre.x, 0, 1e-3);
    EXPECT_NEAR(centre.z, -8, 1e-3);
    GameObject& parent = world.CreateObject("Parent");
    GameObject& hidden = world.CreateObject("Hidden", &parent);
    hidden.SetActive(false);
    // The last argument decides whether inactive children are found as well.
    EXPECT_EQ(zv_UtilityHelper::FindInChildren(parent, "Hidden", false), nullptr);
    EXPECT_EQ(zv_UtilityHelper::FindInChildren(parent, "Hidden", true), &hidden);
}

}  // namespace
}  // namespace pelmix::shooter
