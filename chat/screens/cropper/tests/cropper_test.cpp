/*
 * Checks the framing's arithmetic, the baked picture, the colour adjustment and the cropper's
 * whole run through its view. Photos with a different colour in each quarter make a turn, flip or
 * pan readable as four letters.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "chat/screens/cropper/avatar_cropper.h"
#include "testing/client/offline_client.h"

namespace pelmix::chat {
namespace {

// Red, green, blue and white quarters, clockwise from the top left.
QImage Quarters(int width, int height) {
    // Sides must be even for the halves to fill the photo. The bottom left quarter is what remains
    // of the white.
    QImage photo(width, height, QImage::Format_ARGB32);
    photo.fill(Qt::white);
    QPainter painter(&photo);
    painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
    painter.fillRect(width / 2, 0, width / 2, height / 2, Qt::green);
    painter.fillRect(width / 2, height / 2, width / 2, height / 2, Qt::blue);
    return photo;
}

// The initials of the corners' colours, in the same order.
std::string Corners(const QImage& picture) {
    // The picture must be square, as its width serves for both axes. Colours are compared exactly,
    // and whatever is not pure red, green or blue counts as 'w'.
    const int last = picture.width() - 1;
    std::string initials;
    for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(last, last), QPoint(0, last)}) {
        const QColor colour = picture.pixelColor(corner);
        initials += colour == Qt::red ? 'r' : colour == Qt::green ? 'g' : colour == Qt::blue ? 'b' : 'w';
    }
    return initials;
}

TEST(CropFraming, ThePhotoAlwaysCoversTheSquare) {
    // The scale is 900 / 800 = 1.125, so the photo is 1350 by 900 and can move 225 sideways only.
    // After the turn it can move 225 up and down only.
    CropFraming framing({1200, 800}, 900);
    framing.PanBy({1000, 1000});
    EXPECT_EQ(framing.PanOffset(), QPointF(225, 0));
    framing.Rotate();
    EXPECT_EQ(framing.PanOffset(), QPointF());
    framing.PanBy({-1000, -1000});
    EXPECT_EQ(framing.PanOffset(), QPointF(0, -225));

    framing.DragCornerTo({0, 0});
    // The smallest square is 0.4 * 900 = 360, which leaves (900 - 360) / 2 = 270 of room sideways.
    EXPECT_EQ(framing.SquareSide(), 360);
    framing.PanBy({1000, 0});
    EXPECT_EQ(framing.PanOffset(), QPointF(270, -225));
    framing.DragCornerTo({10, -5000});
    EXPECT_EQ(framing.SquareSide(), 900);
    // Back at full size the sideways room is gone, so growing the square pulls the offset from 270
    // to 0, while -225 still fits.
    EXPECT_EQ(framing.PanOffset(), QPointF(0, -225));
}

TEST(CropFraming, BakesWhatIsInTheSquare) {
    const QImage photo = Quarters(120, 80);
    CropFraming framing(photo.size(), 300);
    EXPECT_EQ(Corners(framing.Bake(photo, 40)), "rgbw");
    framing.Flip();
    EXPECT_EQ(Corners(framing.Bake(photo, 40)), "grwb");
    framing.Rotate();
    EXPECT_EQ(Corners(framing.Bake(photo, 40)), "bgrw");

    framing.DragCornerTo({0, 0});
    // The photo goes as far left and down as it can, which puts its top right quarter, now green,
    // under the whole square.
    framing.PanBy({-1000, 1000});
    EXPECT_EQ(Corners(framing.Bake(photo, 40)), "gggg");
    // A smaller stage must not change which part is framed.
    framing.SetSquareMax(90);
    EXPECT_EQ(Corners(framing.Bake(photo, 40)), "gggg");
}

TEST(CropFraming, BrightnessShiftsAndContrastScalesRoundTheMiddleGrey) {
    // With contrast 1 the channels come to -107.5, 72.5 and 312.5, so the case covers both limits
    // and a half rounded to even. The alpha of 77 must pass through unchanged.
    const struct {
        qreal Brightness, Contrast;
        QRgb Expected;
    } cases[] = {{0, 0, qRgba(10, 100, 220, 77)},
                 {1, 0, qRgba(70, 160, 255, 77)},
                 {0, -1, qRgba(128, 128, 128, 77)},
                 {0, 1, qRgba(0, 72, 255, 77)}};
    QImage pixel(1, 1, QImage::Format_ARGB32);
    pixel.setPixel(0, 0, qRgba(10, 100, 220, 77));
    for (const auto& [brightness, contrast, expected] : cases)
        EXPECT_EQ(AdjustBrightnessContrast(pixel, brightness, contrast).pixel(0, 0), expected);
}

TEST(AvatarCropper, IsWorkedByDraggingAndStartsAfreshForEveryPhoto) {
    OfflineClient app;
    AvatarCropper cropper(app.Client);
    app.LogIn();
    ClientWindow ui(app.Client);
    const auto corners = [&] { return Corners(cropper.Framing().Bake(cropper.Preview(), 40)); };

    cropper.OpenPhoto(Quarters(3000, 2000));
    // The longer side is cut to maxEditDim, and the shorter one follows in proportion.
    EXPECT_EQ(cropper.Preview().size(), QSize(1200, 800));
    ASSERT_TRUE(ui.ComesToRest());
    ui.Drag("corner2", {-140, -140});
    // The smaller square leaves room on both axes; pulling the photo right and down brings its red
    // quarter under it.
    ui.Drag("square", {150, 150});
    EXPECT_EQ(corners(), "rrrr");
    ui.Click("reset");
    ui.Click("rotate");
    ui.Click("flip");
    // The same letters as for flip and then rotate in the test above: the flip acts on the photo's
    // own axis, so the order of the clicks does not matter.
    EXPECT_EQ(corners(), "bgrw");
    ui.ClickAt("brightness/slider", {0.99, 0.5});
    // Red falls from 255 by the full 60 levels, so this click gives a brightness of about -1;
    // green and blue are held at 0.
    EXPECT_EQ(cropper.Preview().pixel(0, 0), qRgb(195, 0, 0));

    ui.Back();
    EXPECT_TRUE(cropper.Preview().isNull());
    cropper.OpenPhoto(Quarters(3000, 20));
    // Shows that turn, flip and brightness are all gone: a red of 195 would have read as 'w'.
    EXPECT_EQ(corners(), "rgbw");
    // There is no picture server, and still it closes.
    ui.Click("confirm");
    EXPECT_FALSE(cropper.IsActive());
    // The profile change is announced only once an upload completes.
    EXPECT_TRUE(app.TakeSent<Net_ProfileUpdate>().empty());
}

}  // namespace
}  // namespace pelmix::chat
