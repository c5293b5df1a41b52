/*
 * Checks two sets of picture helpers: a mesh effect that puts a scaled dark copy of the vertices
 * before the originals, and functions that crop an image or encode it. The shadow tests feed one
 * small quad through the effect and look at single vertices. The texture tests compare sizes,
 * signatures and raw bytes, so a change of byte order or layout shows up at once.
 */
#include <gtest/gtest.h>

#include <QtEndian>

#include "client/tools/camera/texture_tools.h"
#include "client/tools/items/shadow_with_scale.h"

namespace pelmix {
namespace {

using namespace Texture2DExtensions;

TEST(Shadow, IsScaledAboutTheCentreAndComesFirst) {
    std::vector<UiVertex> quad;
    for (const Point2 corner : {Point2{0, 0}, {100, 0}, {100, 100}, {100, 100}, {0, 100}, {0, 0}}) {
        quad.push_back({.Position = corner, .Z = 3, .Color = {9, 9, 9, 128}});
    }
    std::vector<UiVertex> mesh = quad;
    ApplyShadowWithScale({.Scale = {1.5, 2}}, mesh);
    EXPECT_EQ(std::vector(mesh.begin() + 6, mesh.end()), quad);
    // The corner (100, 100) scaled about the centre (50, 50) lands at 50 + 50 * 1.5 = 125 and 50 +
    // 50 * 2 = 150. The remaining (1, -1) is an offset that the test leaves at its default.
    EXPECT_EQ(mesh[2], (UiVertex{.Position = {126, 149}, .Color = {0, 0, 0, 64}}));

    mesh = quad;
    ApplyShadowWithScale({.UseGraphicAlpha = false}, mesh);
    // Without the graphic's alpha the shadow keeps its own 128; with it the two halves multiply to
    // the 64 seen above.
    EXPECT_EQ(mesh[0].Color.A, 128);
}

TEST(Shadow, ItsDistanceIsLimitedAndRedrawsOnlyForAChange) {
    ShadowWithScale shadow;
    int changes = 0;
    QObject::connect(&shadow, &ShadowWithScale::effectChanged, [&changes] { ++changes; });
    shadow.SetEffectDistance({1000, -1000});
    shadow.SetEffectDistance({1000, -1000});
    EXPECT_EQ(shadow.EffectDistance(), QPointF(600, -600));
    EXPECT_EQ(changes, 1);
}

TEST(Textures, AreCutToThePicture) {
    const QImage picture(100, 100, QImage::Format_RGB32);
    EXPECT_EQ(GetTextureFromBounds(picture, -10, 0, 50, 50).size(), QSize(40, 50));
    // Columns 90 to 139 are asked for and the picture ends at 100, so 10 remain.
    EXPECT_EQ(GetTextureFromBounds(picture, 90, 0, 50, 50).size(), QSize(10, 50));
    EXPECT_TRUE(GetTextureFromBounds(picture, 120, 0, 50, 50).isNull());
}

TEST(Textures, AreEncodedByExtension) {
    const QRgb pixels[] = {qRgba(255, 0, 0, 255), qRgba(1, 2, 3, 4)};
    const QImage picture = CreateTexture2DFromPixels(2, 1, pixels);
    EXPECT_TRUE(EncodeTexture2D(picture, ".JPG").startsWith("\xff\xd8"));
    // The spelling of the extension decides: ".JPG" gave a JPEG above, while "jpg" gives a PNG,
    // which keeps the pixels exactly.
    EXPECT_EQ(QImage::fromData(EncodeTexture2D(picture, "jpg"), "PNG"), picture);
    EXPECT_EQ(EncodeTexture2D(picture, TGA).toHex(),
              "000002000000000000000000020001002028"
              "0000ffff03020104");

    // The file ends with the offset of its one line, and that line: number, size and four channels of two floats.
    const QByteArray exr = EncodeTexture2D(picture, EXR);
    // Four bytes of number, four of size and 4 * 2 * 4 = 32 of floats make the 40.
    const qsizetype line = exr.size() - 40;
    EXPECT_TRUE(exr.startsWith("v/1\x01"));
    EXPECT_EQ(qFromLittleEndian<qint64>(exr.data() + line - 8), line);
    EXPECT_EQ(qFromLittleEndian<float>(exr.data() + exr.size() - 8), 1.0f);
}

}  // namespace
}  // namespace pelmix
