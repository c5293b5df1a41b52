// The shared pieces that templates name: the pooled copies' way back to their pool, and the sound pieces as a
// template's description makes them.
#include "shooter/core/scene_components.h"

#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "shooter/core/audio.h"
#include "shooter/core/utility.h"
#include "shooter/engine/scene.h"

namespace pelmix::shooter {
namespace {

class SceneComponentsTest : public ::testing::Test {
protected:
    SceneComponentsTest() { RegisterSceneComponents(world); }
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 50); ++i) {
            loop.Advance(20ms);
            world.Frame();
        }
    }
    GameObject& Built(const char* description) { return Build(world, JsonValue::Parse(description)); }

    VirtualLoop loop;
    World world{{&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT}};
};

// A pooled copy goes back below its pool after its life, also when it was carried by another object meanwhile, as
// blood is by the body it struck; a copy that is no pool's goes for good.
TEST_F(SceneComponentsTest, APooledCopyGoesBackBelowItsPoolAfterItsLifeAndAnUnpooledOneIsDestroyed) {
    ObjectPool pool(world, "Blood", 2, &world.CreateObject("WeaponPools"));
    GameObject* blood = pool.Take({1, 2, 3}, {});
    ASSERT_NE(blood, nullptr);
    GameObject& body = world.CreateObject("Body");
    blood->SetParent(&body);
    Seconds(4.9);
    EXPECT_TRUE(blood->ActiveSelf());
    Seconds(0.2);
    EXPECT_FALSE(blood->ActiveSelf());
    ASSERT_NE(blood->Parent(), nullptr);
    EXPECT_EQ(blood->Parent()->Name(), "WeaponPools");

    // Taken again, the copy lives its whole life anew.
    pool.Take({}, {});
    EXPECT_EQ(pool.Take({}, {}), blood);
    Seconds(4.9);
    EXPECT_TRUE(blood->ActiveSelf());

    GameObject& lone = Built(R"({"name": "Lone", "components": [{"type": "zv_PoolObjectDeactivator",
                                  "Pooled": false, "lifeTime": 1}]})");
    Seconds(1.1);
    EXPECT_EQ(world.Find("Lone"), nullptr) << &lone;
}

// A template's sound fades in after its delay at the volume it names, and the random player plays one of its clips
// at a pitch within its range.
TEST_F(SceneComponentsTest, ATemplatesFaderWaitsItsDelayAndItsRandomPlayerPicksAClipAndAPitch) {
    GameObject& fading = Built(R"({"name": "Hum", "components": [
        {"type": "SoundSource", "Sound": "planted loop", "Loop": true},
        {"type": "zv_AudioFader", "TargetVolume": 0.4, "Delay": 0.5, "FadeDutation": 1}]})");
    SoundSource* hum = fading.GetComponent<SoundSource>();
    ASSERT_NE(hum, nullptr);
    ASSERT_NE(fading.GetComponent<zv_AudioFader>(), nullptr);
    Seconds(0.4);
    EXPECT_FALSE(hum->IsPlaying());
    EXPECT_EQ(hum->Volume, 0);
    Seconds(0.3);
    EXPECT_TRUE(hum->IsPlaying());
    EXPECT_FLOAT_EQ(hum->Volume, 0.4f);

    GameObject& random = Built(R"({"name": "Shots", "components": [{"type": "zv_AudioRandomPlayer",
        "clips": ["rifle-shot", "pistol-shot"], "randomPitch": true, "pitchRange": [0.8, 1.2]}]})");
    auto* player = random.GetComponent<zv_AudioRandomPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->clips.size(), 2u);
    ASSERT_NE(player->audioSource, nullptr);
    EXPECT_TRUE(player->audioSource->IsPlaying());
    EXPECT_GE(player->audioSource->Pitch, 0.8f);
    EXPECT_LE(player->audioSource->Pitch, 1.2f);
}

}  // namespace
}  // namespace pelmix::shooter
