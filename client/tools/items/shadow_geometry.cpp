/*
 * Builds a drop shadow by doubling the vertex list: the first half becomes the shadow, the second
 * keeps the graphic. The shadow is scaled about the graphic's centre, shifted, flattened to Z 0
 * and tinted.
 */
#include "client/tools/items/shadow_geometry.h"

#include <algorithm>
#include <cmath>

namespace pelmix {
namespace {

constexpr int Opaque = 255;

/// `nearbyint` rounds halves to the even neighbour.
std::uint8_t ToChannel(float value) {
    // Clamping keeps the product within 0 to 255. An opacity of 0.5 gives 127.5, which rounds to
    // 128.
    return static_cast<std::uint8_t>(std::nearbyint(std::clamp(value, 0.0f, 1.0f) * Opaque));
}

// The mean of all vertices, so a corner shared by two triangles counts twice. The list must not be
// empty, as its size is the divisor.
Point2 CentreOf(const std::vector<UiVertex>& vertices) {
    Point2 sum;
    for (const UiVertex& vertex : vertices) {
        sum.X += vertex.Position.X;
        sum.Y += vertex.Position.Y;
    }
    const auto count = static_cast<float>(vertices.size());
    return {sum.X / count, sum.Y / count};
}

}  // namespace

void ApplyShadowWithScale(const ShadowEffect& effect, std::vector<UiVertex>& vertices) {
    if (vertices.empty()) return;
    const Point2 centre = CentreOf(vertices);
    const auto [red, green, blue, alpha] = effect.Color;
    const Color32 tint = {ToChannel(red), ToChannel(green), ToChannel(blue), ToChannel(alpha)};

    const std::size_t count = vertices.size();
    // Resizing comes before any reference is taken, since it may move the vertices.
    vertices.resize(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        UiVertex& shadow = vertices[i];
        // The original is copied to the second half first, so the shadow is worked out from
        // untouched values.
        const UiVertex& graphic = vertices[count + i] = shadow;
        // With centre 10, vertex 14, scale 1.5 and distance 1, X becomes 10 + 4 * 1.5 + 1 = 17.
        shadow.Position = {centre.X + (graphic.Position.X - centre.X) * effect.Scale.X + effect.Distance.X,
                           centre.Y + (graphic.Position.Y - centre.Y) * effect.Scale.Y + effect.Distance.Y};
        shadow.Z = 0;
        shadow.Color = tint;
        // Multiplies the two opacities as ints and drops the fraction: 128 * 128 / 255 gives 64.
        if (effect.UseGraphicAlpha) shadow.Color.A = static_cast<std::uint8_t>(tint.A * graphic.Color.A / Opaque);
    }
}

}  // namespace pelmix
