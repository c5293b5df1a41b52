// The geometry of a drop shadow that may be larger or smaller than the graphic that casts it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelmix {

struct Point2 {
    float X = 0;
    float Y = 0;
    bool operator==(const Point2&) const = default;
};

struct Color32 {
    std::uint8_t R = 0, G = 0, B = 0, A = 0;
    bool operator==(const Color32&) const = default;
};

struct UiVertex {
    Point2 Position;
    float Z = 0;
    Color32 Color;
    Point2 TextureCoordinate;
    bool operator==(const UiVertex&) const = default;
};

struct ShadowEffect {
    /// Red, green, blue and opacity, each from 0 to 1.
    std::array<float, 4> Color = {0, 0, 0, 0.5f};
    Point2 Distance = {1, -1};
    /// About the graphic's centre.
    Point2 Scale = {1, 1};
    /// The shadow fades where the graphic does.
    bool UseGraphicAlpha = true;
};

/// Rewrites a stream of triangles as its shadow followed by itself, so that the shadow is drawn underneath.
void ApplyShadowWithScale(const ShadowEffect& effect, std::vector<UiVertex>& vertices);

}  // namespace pelmix
