/*
 * Feeds raw key, mouse and axis changes into a client world and checks which actions come out of
 * them. A test changes the raw input, runs a frame and then asks the game's input, since what is
 * pressed before a frame is what the questions after it see. Input, gate and bindings are services
 * of one world per test, so a key stays held from step to step until it is released. The last test
 * does without the fixture and lets a timeline inside the world do the pressing.
 */
#include "shooter/core/game_input.h"

#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "platform/log/log_capture.h"
#include "shooter/engine/scene.h"

namespace pelmix::shooter {
namespace {

class GameInputTest : public ::testing::Test {
protected:
    // The clock moves before the world's frame, so each call is one game step of 20 ms. An
    // assertion on new input needs one call between the change and the question.
    void Frame() {
        loop.Advance(20ms);
        world.Frame();
    }
    Input& raw() { return world.Service<Input>(); }
    zv_GameInput& game() { return world.Service<zv_GameInput>(); }

    VirtualLoop loop;
    // Built with the loop's address, so the loop has to be declared above it: members are
    // constructed in that order and destroyed in the reverse.
    World world{{&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT}};
};

TEST_F(GameInputTest, AKeyIsDownInTheFrameItWentDownHeldAfterAndUpWhenReleased) {
    raw().Press(KeyCode::Mouse0);
    Frame();
    EXPECT_TRUE(game().Fire(GameInputType::Down));
    // Down does not exclude Hold: in the first frame both are true, and from the second on only
    // Hold is.
    EXPECT_TRUE(game().Fire(GameInputType::Hold));
    Frame();
    EXPECT_FALSE(game().Fire(GameInputType::Down));
    EXPECT_TRUE(game().Fire(GameInputType::Hold));
    raw().Release(KeyCode::Mouse0);
    Frame();
    EXPECT_TRUE(game().Fire(GameInputType::Up));
    EXPECT_FALSE(game().Fire(GameInputType::Hold));
    // The alternative key serves as well.
    raw().Press(KeyCode::LeftControl);
    Frame();
    EXPECT_TRUE(game().Crouch(GameInputType::Down));
    // A tap shorter than a frame is still a press.
    raw().Tap(KeyCode::Space);
    Frame();
    EXPECT_TRUE(game().Jump(GameInputType::Down));
    Frame();
    EXPECT_FALSE(game().Jump(GameInputType::Hold));
    // A press is a press to whoever asks first, also when nobody asked in the frames since the last one: the one who
    // took a gun with the interact key walks on to a car's door, which asks from the frame he comes to it.
    for (int tap = 0; tap < 2; ++tap) {
        raw().Tap(KeyCode::E);
        Frame();
        EXPECT_TRUE(game().Interact(GameInputType::Down)) << "tap " << tap + 1;
        for (int frame = 0; frame < 3; ++frame) {
            // Only Jump is asked in these three frames, so Interact goes unasked between the taps.
            // The second tap must still read as Down, which would fail if an old answer were kept
            // until the next question.
            Frame();
            (void)game().Jump(GameInputType::Hold);
        }
    }
}

TEST_F(GameInputTest, AxesFromOpposingKeys) {
    struct Case {
        std::vector<KeyCode> Held;
        float Vertical, Horizontal;
    };
    // Opposing keys do not cancel out: W with S is expected at 0.5, not 0, and so is A with D. D
    // with the up arrow gives 1 on both axes, so the arrow serves as W does.
    std::vector<Case> cases{{{}, 0, 0},
                            {{KeyCode::W}, 1, 0},
                            {{KeyCode::S}, -1, 0},
                            {{KeyCode::W, KeyCode::S}, 0.5f, 0},
                            {{KeyCode::D, KeyCode::UpArrow}, 1, 1},
                            {{KeyCode::A, KeyCode::D}, 0, 0.5f}};
    for (const Case& test : cases) {
        for (KeyCode key : test.Held) raw().Press(key);
        Frame();
        EXPECT_EQ(game().Vertical(), test.Vertical);
        EXPECT_EQ(game().Horizontal(), test.Horizontal);
        // All cases share one world, so keys left down here would add to the next case's axes. The
        // release shows from that case's own frame on.
        for (KeyCode key : test.Held) raw().Release(key);
    }
}

TEST_F(GameInputTest, ChatAndAFreeCursorBlockPlayButNotPause) {
    raw().Press(KeyCode::Mouse0);
    raw().Press(KeyCode::D);
    raw().Press(KeyCode::Escape);
    raw().MoveMouse(3, 0);
    world.Service<InputGate>().isChating = true;
    Frame();
    EXPECT_FALSE(game().Fire(GameInputType::Hold));
    EXPECT_EQ(game().Horizontal(), 0);
    EXPECT_EQ(game().MouseX(), 0);
    EXPECT_TRUE(game().Pause(GameInputType::Down));
    // With true as its last argument the question passes the chat's block: D reads as held here,
    // while Horizontal, which D drives, is 0 above.
    EXPECT_TRUE(game().GetButton(KeyCode::D, GameInputType::Hold, true));
    world.Service<InputGate>().isChating = false;
    world.Service<InputGate>().isCursorLocked = false;
    // No frame runs between these changes of the gate, so it has to be looked at when the question
    // is asked. The button and the mouse's 3 units were read in the one frame above and show again
    // as soon as the gate opens.
    EXPECT_FALSE(game().Fire(GameInputType::Hold));
    world.Service<InputGate>().isCursorLocked = true;
    EXPECT_TRUE(game().Fire(GameInputType::Hold));
    EXPECT_EQ(game().MouseX(), 3);
}

TEST_F(GameInputTest, WithoutARunButtonRunningIsAFullForwardStick) {
    world.Service<zv_InputData>().runWithButton = false;
    // Chat is on throughout, yet the run below is still expected: this way of running is not held
    // back by the gate.
    world.Service<InputGate>().isChating = true;
    raw().SetAxis("Vertical", 0.9f);
    Frame();
    EXPECT_FALSE(game().Run(GameInputType::Hold));
    // Only the full 1 counts, as 0.9 gave no run above. Down is asked in the very frame the stick
    // gets there.
    raw().SetAxis("Vertical", 1);
    Frame();
    EXPECT_TRUE(game().Run(GameInputType::Down));
}

TEST_F(GameInputTest, AnAxisBindingIsDownOnlyInThePressesFirstFrame) {
    auto& data = world.Service<zv_InputData>();
    data.ChangeMapped(1);
    raw().SetAxis("Pad Vertical", 1);
    std::vector<bool> downs;
    for (int i = 0; i < 3; ++i) {
        Frame();
        // Asked in every frame, the held axis gives true, false, false. Back at 0 it gives false,
        // and the second push gives true again, so an axis has to return before it can count as a
        // new press.
        downs.push_back(game().WeaponSlot(1, GameInputType::Down));
    }
    raw().SetAxis("Pad Vertical", 0);
    Frame();
    downs.push_back(game().WeaponSlot(1, GameInputType::Down));
    raw().SetAxis("Pad Vertical", 1);
    Frame();
    downs.push_back(game().WeaponSlot(1, GameInputType::Down));
    EXPECT_EQ(downs, (std::vector<bool>{true, false, false, false, true}));
}

TEST_F(GameInputTest, WeaponCyclingIsBoundToTheWheelAndASideButton) {
    auto& input = world.Service<zv_Input>();
    // Scrolling by -1 means the next weapon, and only for one frame: the wheel has no held state,
    // so the frame after reads nothing.
    raw().Scroll(-1);
    Frame();
    EXPECT_TRUE(input.isButtonDown("NextWeapon"));
    EXPECT_FALSE(input.isButtonDown("PreviousWeapon"));
    Frame();
    EXPECT_FALSE(input.isButtonDown("NextWeapon"));
    raw().Tap(KeyCode::Mouse3);
    Frame();
    EXPECT_TRUE(input.isButtonDown("PreviousWeapon"));
    // The name shown is the wheel's axis, although the side button has just triggered the same
    // action.
    EXPECT_EQ(input.GetButtonName("PreviousWeapon"), "Mouse ScrollWheel");
    EXPECT_EQ(input.GetButtonName("Jump"), "space");
}

TEST_F(GameInputTest, AMissingActionReadsReleasedAndIsLoggedOnce) {
    LogCapture log;
    raw().Press(KeyCode::Mouse0);
    // The unknown action is asked five times with a mouse button down, then once more for its
    // name. It must neither pick up the foreign press nor write a second log line.
    for (int i = 0; i < 5; ++i) {
        Frame();
        EXPECT_FALSE(world.Service<zv_Input>().isButton("Teleport"));
    }
    EXPECT_EQ(world.Service<zv_Input>().GetButtonName("Teleport"), "None");
    EXPECT_EQ(log.Count("Key Teleport has not been mapped in the InputManager."), 1);
}

TEST_F(GameInputTest, OwnBindingsAreStoredPerDeviceAndVersion) {
    auto& data = world.Service<zv_InputData>();
    data.Initialize();
    EXPECT_EQ(data.MappedBindingKey(), "zorv.input.bindings.0.1.0.0");
    for (ButtonData& button : data.mappedInstance->mapped.ButtonMap) {
        if (button.KeyName == "Jump") button.PrimaryKey = KeyCode::J;
    }
    data.SaveMappedInstance();
    // Initializing again has to bring back the saved binding: J works afterwards only because the
    // change went through the store.
    data.Initialize();
    raw().Press(KeyCode::J);
    Frame();
    EXPECT_TRUE(game().Jump(GameInputType::Down));

    // A gamepad mapping reads its own key, not the keyboard's.
    data.ChangeMapped(1);
    EXPECT_EQ(data.MappedBindingKey(), "zorv.input.bindings.1.1.0.0");
    EXPECT_EQ(data.GetButtonName("Jump"), "joystick button 0");
    data.ChangeMapped(0);
    EXPECT_EQ(data.GetButtonName("Jump"), "j");
    // Reverting goes back to what is stored, not to the defaults, so Jump stays on J. Only once
    // the stored entry is removed does the same call give space.
    data.RevertMappedInstance();
    EXPECT_EQ(data.GetButtonName("Jump"), "j");
    PreferencesOf(world).Remove(data.MappedBindingKey());
    data.RevertMappedInstance();
    EXPECT_EQ(data.GetButtonName("Jump"), "space");
}

TEST(ScriptedInput, PlaysItsTimelineOnGameTime) {
    VirtualLoop loop;
    World world{{&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT}};
    auto& script = world.CreateObject("Script").AddComponent<ScriptedInput>();
    script.Press(0.1, KeyCode::W);
    script.Mouse(0.1, 5, -2);
    script.Release(0.3, KeyCode::W);
    std::vector<bool> held;
    float mouse = 0;
    for (int i = 0; i < 20; ++i) {
        loop.Advance(20ms);
        world.Frame();
        held.push_back(world.Service<Input>().Held(KeyCode::W));
        mouse += world.Service<Input>().Axis("Mouse X");
    }
    // What the script sets in one frame is read from the next.
    EXPECT_EQ(std::count(held.begin(), held.end(), true), 10);
    // The sum over all 20 frames equals the single movement of 5, so a mouse movement lasts one
    // frame and is not repeated.
    EXPECT_EQ(mouse, 5);
    EXPECT_TRUE(script.Finished());
}

}  // namespace
}  // namespace pelmix::shooter
