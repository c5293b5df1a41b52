// The keys as the stage hands them to the match's input: a held key is one hold whatever its auto-repeat brings, and a
// tap between two frames still counts.
#include <gtest/gtest.h>

#include <functional>

#include "shooter/match/game_manager.h"
#include "shooter/net/lobby_controller.h"
#include "shooter/view/shooter_stage.h"

namespace pelmix::shooter {
namespace {

constexpr double Frame = 1.0 / 60;

struct StageKeys : testing::Test {
    void SetUp() override {
        ZORVRoomInfo room = zv_Lobby::OfflineRoom(LobbySettings{});
        room.gameMode = GameMode::TDM;
        ASSERT_TRUE(stage.host(room, "Dara", PELMIX_SHOOTER_CONTENT));
        for (double spent = 0; spent < 60 && !(world && world->Service<zv_GameManager>().LocalPlayer); spent += 0.1) {
            stage.advance(0.1);
            world = stage.world();
        }
        ASSERT_TRUE(world && world->Service<zv_GameManager>().LocalPlayer);
    }

    // Runs a frame and tells whether it saw E held, and whether as newly pressed.
    std::pair<bool, bool> FrameSeesE() {
        stage.advance(Frame);
        Input& input = world->Service<Input>();
        return {input.Held(KeyCode::E), input.Down(KeyCode::E)};
    }

    ShooterStage stage;
    World* world = nullptr;
};

// The X server repeats a held key as a release and a press at one moment; a busy client may take the press a frame
// or two after the release, or hand over both as plain events. The match sees one press and the key held throughout.
TEST_F(StageKeys, AHeldKeyIsOneHoldWhateverItsAutoRepeatBrings) {
    stage.keyPressed(Qt::Key_E);
    int presses = 0, framesUp = 0;
    const auto count = [&](std::pair<bool, bool> seen) {
        presses += seen.second;
        framesUp += !seen.first;
    };
    for (int repeat = 0; repeat < 30; ++repeat) {
        count(FrameSeesE());
        stage.keyReleased(Qt::Key_E);
        // None, one or two frames between the repeat's release and its press.
        for (int between = 0; between < repeat % 3; ++between) count(FrameSeesE());
        stage.keyPressed(Qt::Key_E);
    }
    count(FrameSeesE());
    EXPECT_EQ(presses, 1) << "one press for the whole hold";
    EXPECT_EQ(framesUp, 0) << "no frame of the hold saw the key let go";

    // Let go for good, the key is up a few frames later.
    stage.keyReleased(Qt::Key_E);
    bool up = false;
    for (int frame = 0; frame < 6 && !up; ++frame) up = !FrameSeesE().first;
    EXPECT_TRUE(up) << "the release comes to the match within a tenth of a second";

    // A tap of 12 ms, pressed and let go between two frames, is a press that the next frame sees.
    stage.keyPressed(Qt::Key_E);
    stage.keyReleased(Qt::Key_E);
    EXPECT_EQ(FrameSeesE(), std::pair(true, true));
    up = false;
    for (int frame = 0; frame < 6 && !up; ++frame) up = !FrameSeesE().first;
    EXPECT_TRUE(up);
}

}  // namespace
}  // namespace pelmix::shooter
