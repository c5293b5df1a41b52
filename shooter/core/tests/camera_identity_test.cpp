/*
 * Checks which camera the match is drawn through as cameras are made, shown, hidden and destroyed.
 * An enabled camera registers with RenderedCamera after a wait of half a second, and a deeper one
 * that still draws keeps its place. CurrentCamera also answers when nothing is stored. Run moves
 * the clock and the world together in steps of 20 ms, so the waits pass without real time.
 */
#include "shooter/core/camera_identity.h"

#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"

namespace pelmix::shooter {
namespace {

using namespace std::chrono_literals;

class CameraIdentityTest : public ::testing::Test {
protected:
    void Run(std::chrono::milliseconds time) {
        for (auto left = time; left > 0ms; left -= 20ms) {
            loop.Advance(20ms);
            world.Frame();
        }
    }
    Camera& Make(const char* name, float depth) { return zv_CameraIdentity::Identify(world.CreateObject(name), depth); }

    VirtualLoop loop;
    World world{{&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT}};
    // Bound after the world is built, from which it comes; the order of these members matters.
    RenderedCamera& rendered = world.Service<RenderedCamera>();
};

TEST_F(CameraIdentityTest, ACameraRegistersHalfASecondAfterItIsEnabledAndADeeperOneThatDrawsIsKept) {
    Camera& room = Make("Room", CameraDepth::Room);
    world.Frame();
    // Until one registers, the match is drawn through the engine's current camera, the deepest that draws.
    EXPECT_EQ(rendered.Stored(), nullptr);
    EXPECT_EQ(zv_CameraIdentity::CurrentCamera(world), &room);
    Camera& kill = Make("Kill", CameraDepth::KillCam);
    EXPECT_EQ(zv_CameraIdentity::CurrentCamera(world), &kill);
    // 400 ms is short of the half second and 600 ms in all is past it, for both cameras.
    Run(400ms);
    EXPECT_EQ(rendered.Stored(), nullptr);
    Run(200ms);
    EXPECT_EQ(rendered.Stored(), &kill);

    // A shallower camera enabled later is refused while the deeper one draws, and taken once it no longer does.
    zv_CameraIdentity::Show(room.Object(), false);
    // Hiding and showing the camera starts a new wait, so it tries to register again.
    zv_CameraIdentity::Show(room.Object(), true);
    Run(600ms);
    EXPECT_EQ(rendered.Stored(), &kill);
    zv_CameraIdentity::Show(kill.Object(), false);
    EXPECT_EQ(zv_CameraIdentity::CurrentCamera(world), &room);
    // Room was refused earlier, so it is enabled anew to register now that Kill no longer draws.
    zv_CameraIdentity::Show(room.Object(), false);
    zv_CameraIdentity::Show(room.Object(), true);
    Run(600ms);
    EXPECT_EQ(rendered.Stored(), &room);
}

TEST_F(CameraIdentityTest, ACameraDisabledWithinItsWaitNeverRegistersAndOneDestroyedIsForgotten) {
    Camera& player = Make("Player", CameraDepth::Player);
    Run(200ms);
    // Hidden 200 ms into its wait; the second that follows covers the rest, yet only Room is
    // stored.
    zv_CameraIdentity::Show(player.Object(), false);
    Camera& room = Make("Room", CameraDepth::Room);
    Run(1000ms);
    EXPECT_EQ(rendered.Stored(), &room);

    zv_CameraIdentity::Show(player.Object(), true);
    Run(600ms);
    EXPECT_EQ(rendered.Stored(), &player);
    world.Destroy(player.Object());
    // The frame lets the destruction take effect. Room is not put back in the store, but
    // CurrentCamera still finds it.
    world.Frame();
    EXPECT_EQ(rendered.Stored(), nullptr);
    EXPECT_EQ(zv_CameraIdentity::CurrentCamera(world), &room);
}

}  // namespace
}  // namespace pelmix::shooter
