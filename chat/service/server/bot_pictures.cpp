/*
 * Draws small JPEG pictures in memory with libjpeg. Both public functions only choose a size, a
 * quality and a colour for each row; DrawRows does the encoding and hands back the bytes.
 */
#include "chat/service/server/bot_pictures.h"

#include "platform/async/random.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

// It needs <cstdio> before it.
#include <jpeglib.h>

namespace pelmix::chat {
namespace {

// Red, green and blue, each from 0 to 1.
using Colour = std::array<double, 3>;

constexpr std::array<Colour, 6> AvatarPalette{{
    {0.90, 0.49, 0.40},
    {0.40, 0.67, 0.90},
    {0.56, 0.79, 0.45},
    {0.85, 0.64, 0.36},
    {0.67, 0.55, 0.86},
    {0.40, 0.78, 0.78},
}};

// Each row has one colour; rows count from the bottom.
BotPicture DrawRows(int width, int height, int quality, const std::function<Colour(int)>& colourOfRow) {
    jpeg_error_mgr errors{};
    jpeg_compress_struct jpeg{};
    // The error handler must be in place before the compressor is created, as creating it can
    // already report an error.
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates one and enlarges it as needed; the pointer and size
    // are final only after jpeg_finish_compress.
    jpeg_mem_dest(&jpeg, &bytes, &size);
    jpeg.image_width = width;
    jpeg.image_height = height;
    jpeg.input_components = std::tuple_size_v<Colour>;
    jpeg.in_color_space = JCS_RGB;
    // The defaults depend on the colour space set above and would overwrite a quality set earlier.
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, quality, TRUE);

    jpeg_start_compress(&jpeg, TRUE);
    std::vector<JSAMPLE> samples(static_cast<std::size_t>(width * jpeg.input_components));
    // JPEG takes the top row first, so y runs down to 0 at the bottom.
    for (int y = height - 1; y >= 0; --y) {
        const Colour colour = colourOfRow(y);
        // Samples lie as red, green, blue, so i % 3 picks the part; 0.40 becomes 102.
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<JSAMPLE>(std::lround(colour[i % colour.size()] * MAXJSAMPLE));
        JSAMPROW row = samples.data();
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);

    // The bytes are copied before the buffer, which is the caller's to release, is freed.
    BotPicture picture{{bytes, bytes + size}, width, height};
    std::free(bytes);
    return picture;
}

}  // namespace

BotPicture MakeAvatarJpg(int seed) {
    constexpr int Side = 128;
    constexpr int Quality = 85;
    // The remainder keeps the index within the palette: seed 8 takes entry 2.
    return DrawRows(Side, Side, Quality, [&](int) { return AvatarPalette[seed % AvatarPalette.size()]; });
}

BotPicture MakeColorCardJpg(Random& random) {
    constexpr int Width = 480;
    constexpr int Height = 360;
    constexpr int Quality = 80;
    const Colour base{random.Next(40, 90) / 255.0, random.Next(120, 200) / 255.0, random.Next(160, 240) / 255.0};
    return DrawRows(Width, Height, Quality, [&](int y) {
        // From 0.6 in the bottom row to just under 1 in the top one, so no part of the colour can
        // exceed 1.
        const double brightness = 0.6 + 0.4 * y / Height;
        return Colour{base[0] * brightness, base[1] * brightness, base[2] * brightness};
    });
}

}  // namespace pelmix::chat
