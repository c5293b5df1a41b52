// The layout editor over the touch canvas: a press selects a mark and prepares its window, the window's buttons and
// sliders move, size and fade the selected control within its limits, a cancel gives back the opening's places, a
// save keeps them for the next editor, and the match's HUD, canvas, cursor and focus come back as they were.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/async/virtual_loop.h"
#include "platform/files/files.h"
#include "shooter/core/game_input.h"
#include "shooter/engine/scene.h"
#include "shooter/hud/layout_customizer.h"

namespace pelmix::shooter::testing {
namespace {

// Each test gets a fresh client world whose player has spawned, a temporary folder of its own for
// saved layouts and an editor with a mark for every touch control, so what one test saves can't
// reach another.
class LayoutCustomizer : public ::testing::Test {
protected:
    LayoutCustomizer()
        : world({&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT}),
          touch(world.Service<zv_TouchHelper>()),
          canvas(world.Service<zv_TouchCanvas>()),
          storage({folder.Path()}, PreferencesOf(world)),
          editor(canvas, storage) {
        // The size is set before anything is placed, since the tests count in pixels of this
        // canvas, such as the stick's centre at 130.
        canvas.SetSize(800, 450);
        touch.OnLocalSpawn();
        // The marks come before LoadSetup, so that they keep the scene's placement as their first
        // one even where a saved layout then moves the control.
        for (const TouchControl& control : canvas.Controls) editor.AddLayoutMarkInstance(control.Key);
        editor.LoadSetup();
    }
    // This is the control's place in the layout, not where a finger has dragged it. The key must
    // exist, as the result of Find is used unchecked.
    TouchPoint On(std::string_view key) { return canvas.Centre(*canvas.Find(key)); }

    // The members' order matters, as they are built in the order declared and destroyed in
    // reverse: the loop must outlive the world, the folder must exist before the storage, and the
    // canvas and storage before the editor that is handed both.
    VirtualLoop loop;
    World world;
    zv_TouchHelper& touch;
    zv_TouchCanvas& canvas;
    TemporaryFolder folder;
    LayoutStorage storage;
    zv_LayoutCustomizer editor;
};

TEST_F(LayoutCustomizer, OpeningMarksTheGroupsControlsAndAPressSelectsOrLetsGo) {
    // The fixture has already added this mark, so a second call with the same key must not add
    // another.
    editor.AddLayoutMarkInstance("fire");
    EXPECT_EQ(editor.layoutMarks().size(), canvas.Controls.size()) << "registered once";
    editor.ActiveCustomizer();
    ASSERT_TRUE(editor.IsCustomizerOpen());
    // The reference stays in use to the end of the test and shows the mark's state as the editor
    // changes it.
    const zv_LayoutMark& fire = *editor.MarkFor("fire");
    EXPECT_EQ(fire.Name, "fire [Mark]");
    EXPECT_EQ(fire.LayoutEntity(), canvas.Find("fire"));
    EXPECT_TRUE(fire.shown);
    EXPECT_FLOAT_EQ(fire.Size, canvas.Find("fire")->Size + 10) << "the mark's margin";
    EXPECT_FLOAT_EQ(fire.Centre.x, On("fire").x);
    EXPECT_FALSE(editor.MarkFor("exit")->shown) << "a vehicle's button is not in the group on foot";
    EXPECT_FALSE(editor.propertiesWindow().content);

    // The mark's pointer: down selects, a drag moves by its motion.
    zv_MarkInput input(editor, "fire");
    input.OnPointerDown();
    EXPECT_EQ(editor.SelectedLayout(), "fire");
    EXPECT_TRUE(fire.selected);
    const TouchPoint before = On("fire");
    // The arguments are a motion and not a position, so the control's place shifts by exactly
    // these amounts.
    input.OnDrag(-12, 5);
    EXPECT_FLOAT_EQ(On("fire").x, before.x - 12);
    EXPECT_FLOAT_EQ(On("fire").y, before.y + 5);
    EXPECT_FLOAT_EQ(fire.Centre.x, before.x - 12) << "the mark follows";
    // The tint takes 0.1 s to go from white to green: red falls from 1 to 0.5 and then to 0 in two
    // steps of 0.05, while green stays at 1.
    editor.Update(0.05f);
    EXPECT_FLOAT_EQ(fire.tint[0], 0.5f) << "half way to green";
    editor.Update(0.05f);
    EXPECT_FLOAT_EQ(fire.tint[0], 0);
    EXPECT_FLOAT_EQ(fire.tint[1], 1);
    auto& window = editor.propertiesWindow();
    EXPECT_TRUE(window.content);
    EXPECT_EQ(window.currentLayout, "fire");
    EXPECT_TRUE(window.sizeSlider.shown);
    // The window takes the slider limits over when a mark is selected; the size slider is a
    // factor, from half the control's first size to 1.7 times it.
    EXPECT_FLOAT_EQ(window.sizeSlider.min, 0.5f);
    EXPECT_FLOAT_EQ(window.sizeSlider.max, 1.7f);
    EXPECT_FLOAT_EQ(window.opacitySlider.min, 0.02f);

    // Another mark takes the highlight, whose old one fades back to white; pressed again, it lets go.
    editor.OnMarkSelected("jump");
    editor.Update(0.1f);
    EXPECT_FALSE(fire.selected);
    EXPECT_FLOAT_EQ(fire.tint[0], 1);
    EXPECT_TRUE(editor.MarkFor("jump")->selected);
    editor.OnMarkSelected("jump");
    EXPECT_EQ(editor.SelectedLayout(), "");
    EXPECT_FALSE(editor.MarkFor("jump")->selected);

    // A control whose size is locked has no size slider.
    const_cast<TouchControl&>(*canvas.Find("aim")).Modifiable.allowModifySize = false;
    // The lock is set before this selection because the window is prepared as a mark is selected.
    // Only the size slider goes; opacity has its own permission.
    editor.OnMarkSelected("aim");
    EXPECT_FALSE(window.sizeSlider.shown);
    EXPECT_TRUE(window.opacitySlider.shown);
}

TEST_F(LayoutCustomizer, TheWindowMovesSizesAndFadesTheSelectedControl) {
    editor.ActiveCustomizer();
    editor.OnMarkSelected("jump");
    auto& window = editor.propertiesWindow();
    const TouchPoint start = On("jump");
    // A direction's sign gives the way and its number the axis: 1 and -1 are right and left, 2 and
    // -2 up and down, with y growing downwards. A press moves by 2 pixels, and the four cancel
    // out, so the control ends where it began.
    struct {
        int direction;
        float dx, dy;
    } const moves[] = {{1, 2, 0}, {2, 0, -2}, {-1, -2, 0}, {-2, 0, 2}};
    for (const auto& move : moves) {
        const TouchPoint before = On("jump");
        window.Move(move.direction);
        EXPECT_FLOAT_EQ(On("jump").x - before.x, move.dx) << move.direction;
        EXPECT_FLOAT_EQ(On("jump").y - before.y, move.dy) << move.direction;
        EXPECT_FLOAT_EQ(editor.MarkFor("jump")->Centre.x, On("jump").x) << "the mark follows";
    }
    EXPECT_FLOAT_EQ(On("jump").x, start.x);

    // The slider's echo of the value the window set changes nothing; the player's moves do, inside the limits.
    const float size = canvas.Find("jump")->Size;
    // Setting a slider from code can report back as if the player had moved it; the value it
    // already has must therefore leave the control alone.
    window.OnSizeChanged(window.sizeSlider.value);
    EXPECT_FLOAT_EQ(canvas.Find("jump")->Size, size);
    window.OnSizeChanged(1.5f);
    EXPECT_FLOAT_EQ(canvas.Find("jump")->Size, size * 1.5f);
    // The margin of 10 is added after scaling, so it doesn't grow with the control.
    EXPECT_FLOAT_EQ(editor.MarkFor("jump")->Size, size * 1.5f + 10);
    // A factor beyond the limit is cut to the slider's maximum.
    window.OnSizeChanged(9);
    EXPECT_FLOAT_EQ(window.sizeSlider.value, 1.7f);
    window.OnOpacityChanged(0.4f);
    EXPECT_FLOAT_EQ(canvas.Find("jump")->Opacity, 0.4f);

    // A drag moves by the pointer's motion; the canvas keeps the control inside, and the mark over it.
    editor.MoveMark("jump", 5000, 0);
    // The control is still enlarged from the step before, so the expected edge uses its present
    // size: its centre stops half of that from the right side.
    EXPECT_FLOAT_EQ(On("jump").x, 800 - canvas.Find("jump")->Size / 2);
    EXPECT_FLOAT_EQ(editor.MarkFor("jump")->Centre.x, On("jump").x);

    // Reset gives the first placement and opacity 1; the toggle folds the panel and swaps its icon.
    window.Reset();
    // One call undoes everything above: the drag to the edge, the enlarged size and the faded
    // opacity, and the slider goes back to 1 with them.
    EXPECT_FLOAT_EQ(On("jump").x, start.x);
    EXPECT_FLOAT_EQ(canvas.Find("jump")->Size, size);
    EXPECT_FLOAT_EQ(canvas.Find("jump")->Opacity, 1);
    EXPECT_FLOAT_EQ(window.sizeSlider.value, 1);
    window.Toggle();
    EXPECT_FALSE(window.propsWindow);
    EXPECT_EQ(window.visibilityImg, 1);
    EXPECT_EQ(window.VisibilityIcon(), "panel-hidden");
    window.Toggle();
    EXPECT_EQ(window.visibilityImg, 0);
    EXPECT_EQ(window.VisibilityIcon(), "panel-shown");
}

TEST_F(LayoutCustomizer, CancelPutsEveryControlBackAsTheEditorOpened) {
    // The control is moved before the editor opens, so the opening's place differs from the
    // default and a cancel that merely reset the layout would fail.
    canvas.MoveControl("jump", {500, 300});
    editor.ActiveCustomizer();
    editor.MoveMark("jump", -100, -100);
    editor.MoveMark("movement", 170, 0);
    editor.OnMarkSelected("fire");
    // These two act on the selected control, which is why fire is selected first; its size goes
    // from 100 to 150 before the cancel.
    editor.ModifySizeByFactor(1.5f);
    editor.ModifyOpacity(0.3f);
    editor.Cancel();
    EXPECT_FALSE(editor.IsCustomizerOpen());
    EXPECT_FLOAT_EQ(On("jump").x, 500) << "where it stood at the opening, not its default";
    EXPECT_FLOAT_EQ(On("movement").x, 130);
    // The joystick keeps its own area beside the control's place, and both must be put back, or
    // touches would be read where the stick no longer stands.
    EXPECT_FLOAT_EQ(touch.GetJoystick("movement")->Origin.x, 40) << "the stick's area with it";
    EXPECT_FLOAT_EQ(canvas.Find("fire")->Size, 100);
    EXPECT_FLOAT_EQ(canvas.Find("fire")->Opacity, 1);
    EXPECT_FALSE(editor.MarkFor("jump")->shown);
    EXPECT_FALSE(editor.propertiesWindow().content);
}

TEST_F(LayoutCustomizer, SaveKeepsTheSetupForTheNextEditorAndResetAllSavesAtOnce) {
    std::vector<std::string> heard;
    // The listeners write into one list, so the test checks the order as well as the calls: the
    // events of opening, then those of applied changes, and onClose last.
    auto a = editor.onOpen.Add([&] { heard.push_back("onOpen"); });
    auto b = editor.m_onCustomizerOpen.Add([&] { heard.push_back("m_onCustomizerOpen"); });
    auto c = editor.m_onChangesApplied.Add([&] { heard.push_back("m_onChangesApplied"); });
    auto d = editor.onChangesApplied.Add([&] { heard.push_back("onChangesApplied"); });
    auto e = editor.onClose.Add([&] { heard.push_back("onClose"); });
    LayoutRectData data;
    EXPECT_FALSE(editor.LoadLayoutDataFor("movement", data)) << "nothing saved yet";
    zv_CustomizeLayoutButton{&editor}.OnClick();
    editor.MoveMark("movement", 100, -50);
    EXPECT_TRUE(editor.ApplyModifications());
    EXPECT_EQ(heard, (std::vector<std::string>{"onOpen", "m_onCustomizerOpen", "m_onChangesApplied", "onChangesApplied",
                                               "onClose"}));
    EXPECT_FALSE(editor.IsCustomizerOpen());
    ASSERT_TRUE(editor.LoadLayoutDataFor("movement", data));
    // What is saved is the control's offset from its anchor and not its centre in screen pixels.
    EXPECT_FLOAT_EQ(data.AnchorPosition.x, canvas.Find("movement")->OffsetX);

    // Another match: its editor reads the file and places the stick as saved.
    VirtualLoop otherLoop;
    World other({&otherLoop, 1, Role::Client, PELMIX_SHOOTER_CONTENT});
    // The second storage shares the folder but has empty preferences, so the layout can reach the
    // new editor only through the file.
    MemoryPreferences fresh;
    LayoutStorage otherStorage({folder.Path()}, fresh);
    auto& otherCanvas = other.Service<zv_TouchCanvas>();
    otherCanvas.SetSize(800, 450);
    zv_LayoutCustomizer next(otherCanvas, otherStorage);
    for (const TouchControl& control : otherCanvas.Controls) next.AddLayoutMarkInstance(control.Key);
    next.LoadSetup();
    EXPECT_TRUE(next.IsSetupLoaded());
    // The stick stood at 130 and was moved by 100 before the save.
    EXPECT_FLOAT_EQ(otherCanvas.Centre(*otherCanvas.Find("movement")).x, 230);
    EXPECT_FLOAT_EQ(next.MarkFor("movement")->originalRectData.AnchorPosition.x, 130)
        << "its first placement is the scene's, before the saved one";

    // Reset all saves the defaults at once and stays open with them as the start a cancel gives back.
    next.ActiveCustomizer();
    // This move is left unsaved, so the reset has to deal with both a saved and an unsaved change.
    next.MoveMark("fire", -30, 0);
    EXPECT_TRUE(next.SetAllToDefault());
    EXPECT_TRUE(next.IsCustomizerOpen());
    EXPECT_FLOAT_EQ(otherCanvas.Centre(*otherCanvas.Find("movement")).x, 130);
    next.MoveMark("movement", 40, 0);
    // The reset has also replaced the places kept at the opening: this cancel gives 130, not the
    // 230 the stick had when the editor opened.
    next.Cancel();
    EXPECT_FLOAT_EQ(otherCanvas.Centre(*otherCanvas.Find("movement")).x, 130);
    const auto saved = otherStorage.Load("default");
    ASSERT_TRUE(saved);
    EXPECT_FLOAT_EQ(saved->GetDataFor("movement")->AnchorPosition.x, 130) << "the defaults, saved";
}

TEST_F(LayoutCustomizer, AFailedSaveStillClosesAndSaysSo) {
    // A file stands where the layouts' folder should be.
    std::ofstream(folder.Path() / "LayoutSetups") << "x";
    // The stream above was a temporary, closed at the end of its statement, so the file is already
    // there. No folder can be made under a name a file holds, and so the save fails.
    bool applied = false;
    auto token = editor.onChangesApplied.Add([&] { applied = true; });
    editor.ActiveCustomizer();
    editor.MoveMark("jump", 10, 0);
    // The failure is told through the result alone; onChangesApplied stays silent, so its
    // listeners don't act on a layout that was not kept.
    EXPECT_FALSE(editor.ApplyModifications());
    EXPECT_FALSE(editor.IsCustomizerOpen());
    EXPECT_FALSE(applied);
}

TEST_F(LayoutCustomizer, TheMatchGetsItsHudCanvasCursorAndFocusBack) {
    // The glue has to exist before the editor opens, since it captures the match's state at the
    // opening and gives it back at the close.
    zv_LayoutCustomizerZORV glue(editor, world);
    auto& input = world.Service<zv_GameInput>();
    world.Service<Input>().SetCursorLocked(true);
    // A finger holds the stick as the editor opens.
    canvas.Feed({{1, On("movement"), {}, TouchPhase::Began}});
    // The same finger, number 1, drags 200 to the right. The check below makes sure that the stick
    // really is pushed, or its return to 0 would prove nothing.
    canvas.Feed({{1, {On("movement").x + 200, On("movement").y}, {200, 0}, TouchPhase::Moved}});
    ASSERT_GT(touch.GetJoystick("movement")->StickRect->AnchoredPosition.x, 0);
    editor.ActiveCustomizer();
    EXPECT_FALSE(glue.HudShown);
    EXPECT_TRUE(touch.CanvasVisible) << "the controls show under their marks";
    EXPECT_FLOAT_EQ(touch.GetJoystick("movement")->StickRect->AnchoredPosition.x, 0) << "the stick lets go";
    EXPECT_FALSE(world.Service<Input>().CursorLocked());
    EXPECT_EQ(input.InputFocus, ZORVInputFocus::Interface);
    editor.Cancel();
    EXPECT_TRUE(glue.HudShown);
    EXPECT_TRUE(touch.CanvasVisible);
    EXPECT_TRUE(world.Service<Input>().CursorLocked());
    EXPECT_EQ(input.InputFocus, ZORVInputFocus::Player);
    // Closed without a capture, nothing changes.
    touch.SetMobileCanvasVisible(false);
    // The cancel above has used up its capture. If this call restored it again, the canvas hidden
    // just before would come back.
    glue.OnCustomizerClose();
    EXPECT_FALSE(touch.CanvasVisible);
}

TEST_F(LayoutCustomizer, SavedChangesPutADraggedPersistentButtonAtItsPlace) {
    zv_LayoutCustomizerZORV glue(editor, world);
    const TouchControl& fire = *canvas.Find("fire");
    // A persistent button follows the finger that holds it, so its drawn centre can leave its
    // layout place; the drag below makes the two differ.
    ASSERT_TRUE(fire.Persistent);
    canvas.Feed({{1, On("fire"), {}, TouchPhase::Began}});
    canvas.Feed({{1, {On("fire").x - 30, On("fire").y}, {-30, 0}, TouchPhase::Moved}});
    ASSERT_NE(canvas.DrawnCentre(fire).x, canvas.Centre(fire).x);
    // Applying the changes drops that shift and lets go of the button, so that a finger still down
    // can't carry it off again.
    glue.OnChangesApplied();
    EXPECT_FLOAT_EQ(canvas.DrawnCentre(fire).x, canvas.Centre(fire).x);
    EXPECT_FALSE(canvas.Held("fire"));
}

// The mark's outline: its width scaled once by the canvases' scales when asked, its bars at its offset on whole pixels.
TEST(MarkUIFrame, BarsLieOnWholePixelsAtTheOffsetWithTheWidthAdjustedOnce) {
    struct Case {
        bool adjust;
        float editorScale, ownScale, offset, pixels;
        float x, side;
        float barWidth, left, right;
    };
    // In the second row the width is 3 * 2 = 6 and the right edge 10.3 + 50.4 = 60.7 rounds to 61.
    // The last has two pixels to a unit, so edges fall on halves: 0.3 is 0.6 pixels, rounded to 1,
    // which is 0.5; its width is 3 / 2 = 1.5.
    for (const Case& c :
         {Case{true, 1, 1, 0, 1, 0, 50, 3, 0, 50}, Case{true, 2, 1, 0, 1, 10.3f, 50.4f, 6, 10, 61},
          Case{false, 2, 1, 2, 1, 0, 40, 3, 2, 38}, Case{true, 1, 2, 0, 2, 0.3f, 20, 1.5f, 0.5f, 20.5f}}) {
        zv_MarkUIFrame frame;
        frame.adjustWidth = c.adjust;
        frame.offset = c.offset;
        frame.Start(c.editorScale, c.ownScale);
        // The second Start must change nothing: scaling again would make the second row's bars 12
        // wide instead of 6.
        frame.Start(c.editorScale, c.ownScale);
        // The same number serves as x and y and there is one side, so the bottom bar's lower edge
        // can be compared with the right edge.
        const auto bars = frame.Bars(c.x, c.x, c.side, c.pixels);
        const auto [top, bottom, left, right] = bars;
        EXPECT_FLOAT_EQ(top.height, c.barWidth) << "adjusted once: " << c.editorScale << "/" << c.ownScale;
        EXPECT_FLOAT_EQ(left.width, c.barWidth);
        EXPECT_FLOAT_EQ(top.x, c.left);
        EXPECT_FLOAT_EQ(left.x, c.left);
        EXPECT_FLOAT_EQ(right.x + right.width, c.right);
        EXPECT_FLOAT_EQ(bottom.y + bottom.height, c.right) << "a square mark";
        EXPECT_FLOAT_EQ(top.width, c.right - c.left);
    }
}

}  // namespace
}  // namespace pelmix::shooter::testing
