#include "shooter/player/event_invoker.h"

#include <gtest/gtest.h>

#include "platform/json/json_value.h"
#include "shooter/engine/sound.h"
#include "shooter/player/player_setup.h"
#include "shooter/player/tests/player_world.h"

namespace pelmix::shooter {
namespace {

// An animation's marks on an object the player carries, made from its template's settings: each calls what its
// index names, and an index beyond its list does nothing.
TEST(EventInvoker, AnAnimationsMarksRaiseTheirEventsPlayTheirSoundsAndTurnThePlayersCamera) {
    testing::PlayerWorld at({0, 0, 0});
    World& world = at.world;
    RegisterPlayerComponents(world);
    GameObject& held = world.CreateObject("Animated", at.player->playerCamera);
    ASSERT_TRUE(world.Service<ComponentFactory>().Make(
        held, "zv_EventInvoker", JsonValue::Parse(R"({"audioClips": ["rifle-shot"], "vectors": [[10, 20, 0]]})")));
    auto& invoker = *held.GetComponent<zv_EventInvoker>();
    int raised = 0;
    invoker.onEvent.push_back([&] { ++raised; });

    for (int index : {-1, 1, 7}) {
        invoker.InvokeEvent(index);
        invoker.PlayAudio(index);
        invoker.SetCameraRotation(index);
    }
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(held.GetComponent<SoundSource>(), nullptr);

    invoker.InvokeEvent(0);
    EXPECT_EQ(raised, 1);
    invoker.PlayAudio(0);
    ASSERT_NE(held.GetComponent<SoundSource>(), nullptr);
    EXPECT_TRUE(held.GetComponent<SoundSource>()->IsPlaying());
    invoker.SetCameraRotation(0);
    const Vec3 turned = at.player->playerCamera->LocalEulerAngles();
    EXPECT_NEAR(turned.x, 10, 1e-3);
    EXPECT_NEAR(turned.y, 20, 1e-3);
}

}  // namespace
}  // namespace pelmix::shooter
