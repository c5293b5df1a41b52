/*
 * Tests the editor through its pointer calls and the resulting pixels, and then the whole screen
 * through clicks on its view. The fixture shows a 400 by 200 picture at 200 by 100, so each point
 * in a test stands for two pixels along either axis.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "chat/screens/editor/image_editor_screen.h"
#include "platform/async/virtual_loop.h"
#include "platform/ui/phone_window.h"
#include "platform/ui/testing/ui_driver.h"

namespace pelmix::chat {
namespace {

using Mode = ImageEditor::Mode;

QImage Blank(int width, int height) {
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    return picture;
}

// The picture is shown at half its size.
struct Editing : testing::Test {
    Editing() {
        Editor.Begin(Blank(400, 200));
        Editor.SetFitFrame({200, 200});
    }

    void Drag(std::initializer_list<QPointF> points) {
        Editor.PointerDown(*points.begin());
        // The first point is both pressed and dragged to, so a list of one point makes a tap.
        for (const QPointF& point : points) Editor.Drag(point);
        Editor.PointerUp(*std::rbegin(points));
    }

    bool IsPainted(int x, int y) const { return Editor.ExportTexture().pixel(x, y) == Editor.Color(); }

    ImageEditor Editor;
};

TEST_F(Editing, TheBrushFitsThePictureAndKeepsItsWidthForTheNext) {
    // The shorter side gives 200 * 0.012 = 2.4, which is raised to the smallest radius.
    EXPECT_DOUBLE_EQ(Editor.BrushSize(), 3);
    Editor.SetWidthMultiplier(1.8);
    Editor.Begin(Blank(4000, 3000));
    EXPECT_EQ(Editor.ExportTexture().size(), QSize(1600, 1200));
    // 1200 * 0.012 = 14.4, times 1.8. The result may pass 22, because only the base radius is held
    // to that.
    EXPECT_DOUBLE_EQ(Editor.BrushSize(), 25.92);
}

TEST_F(Editing, AStrokeIsOneUndoStepAndEightAreKept) {
    // The middle point is off the picture and is skipped, so each stroke is a straight vertical
    // line at pixel column 20 * stroke.
    for (int stroke = 1; stroke <= 10; ++stroke) Drag({{stroke * 10., 0}, {-50, 50}, {stroke * 10., 100}});
    EXPECT_TRUE(IsPainted(200, 100) && IsPainted(203, 199) && !IsPainted(204, 100));
    // Ten strokes push ten steps and the first two are dropped. Eight presses go back to the
    // picture with strokes 1 and 2, at columns 20 and 40, and the ninth does nothing.
    for (int press = 0; press < 9; ++press) Editor.Undo();
    EXPECT_TRUE(IsPainted(40, 100));
    EXPECT_FALSE(IsPainted(60, 100));
}

TEST_F(Editing, AnArrowLeavesNoTraceAndGoesWhenLiftedOffThePicture) {
    Editor.SetMode(Mode::Arrow);
    Drag({{10, 50}, {100, 10}, {250, 10}});
    EXPECT_EQ(Editor.ExportTexture(), Blank(400, 200));
    Drag({{10, 50}, {100, 10}, {150, 50}});
    // The earlier tip, (100, 10) in points, must have left nothing behind.
    EXPECT_FALSE(IsPainted(200, 20));
    // The head is twelve radii long, at 28 degrees to either side.
    EXPECT_TRUE(IsPainted(150, 100) && IsPainted(268, 83) && IsPainted(268, 117) && !IsPainted(260, 79));
}

TEST_F(Editing, ACropIsHeldToThePictureAndCanBeUndone) {
    Drag({{160, 30}});
    Editor.SetMode(Mode::Crop);
    Drag({{10, 10}, {100, 17}});
    // The selection is 90 by 7 points, and 7 is below the least height of 8.
    EXPECT_FALSE(Editor.CanApplyCrop());
    Drag({{260, 130}, {150, 20}});
    Editor.ApplyCrop();
    // The drag runs up and to the left past the corner. Held to the picture it is 50 by 80 points
    // from (150, 20), so 100 by 160 pixels from (300, 40).
    EXPECT_EQ(Editor.ExportTexture().size(), QSize(100, 160));
    // The tap at (160, 30) painted pixel (320, 60), which is (20, 20) after the crop.
    EXPECT_TRUE(IsPainted(20, 20));
    Editor.Undo();
    EXPECT_EQ(Editor.ExportTexture().size(), QSize(400, 200));
}

TEST(ImageEditorView, APhotoIsDrawnOnAndCroppedByClicks) {
    VirtualLoop loop;
    ImageEditorScreen screen(loop, loop);
    QImage photo = Blank(1200, 1500);
    QPainter(&photo).fillRect(photo.rect(), QGradient::MalibuBeach);
    QImage edited;
    const auto keep = [&](const QImage& result) { edited = result; };
    screen.Edit(photo, keep);
    PhoneWindow window("Test");
    window.Load(screen.View(), &screen);
    UiDriver ui(window);

    ui.Drag("picture", {-90, 120});
    ui.Click("arrow");
    ui.Click("widths/thick");
    ui.Click("yellow");
    ui.Drag("picture", {120, -150});
    ui.Click("draw");
    ui.SavePicture("image-editor");
    ui.Click("crop");
    EXPECT_FALSE(ui.CanClick("applyCrop"));
    ui.Drag("picture", {150, -190});
    ui.SavePicture("image-editor-crop");
    ui.Click("applyCrop");
    EXPECT_TRUE(ui.Property("draw", "selected").toBool());
    EXPECT_FALSE(ui.Property("crop", "selected").toBool());
    ui.Resize(360, 640);
    ui.SavePicture("image-editor-small");
    ui.Click("done");
    ASSERT_LT(edited.width(), 600);
    EXPECT_EQ(edited.pixelColor(3, edited.height() - 4), QColor("#ffd61a"));

    // Emptied first, so that a picture left from the first edit cannot pass for a result of the
    // second.
    edited = {};
    screen.Edit(photo, keep);
    ui.Back();
    EXPECT_FALSE(screen.IsActive());
    EXPECT_TRUE(edited.isNull());
}

}  // namespace
}  // namespace pelmix::chat
