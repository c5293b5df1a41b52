// Cuts, builds and encodes pictures.
#pragma once

#include <QByteArray>
#include <QImage>
#include <span>
#include <string_view>

namespace pelmix::Texture2DExtensions {

inline constexpr std::string_view PNG = ".png";
inline constexpr std::string_view JPG = ".jpg";
inline constexpr std::string_view TGA = ".tga";
inline constexpr std::string_view EXR = ".exr";

/// The part of the rectangle that lies on the picture; a null picture if there is none.
QImage GetTextureFromBounds(const QImage& texture, int x, int y, int width, int height);

/// `pixelData` runs row by row; a null picture if it does not hold `width` × `height` colours.
QImage CreateTexture2DFromPixels(int width, int height, std::span<const QRgb> pixelData);

/// `format` is a file extension with its dot, in any letter case. One that is not listed above gives PNG.
QByteArray EncodeTexture2D(const QImage& texture, std::string_view format);

}  // namespace pelmix::Texture2DExtensions
