/*
 * Draws strokes straight into a picture's pixels: an arrow is three lines, and a line is a row of
 * overlapping dots. DrawDot does all the writing and clipping, so points may lie outside the
 * picture, which must have 32 bits a pixel. Colours replace what was there without blending, so
 * overlaps leave no darker spots.
 */
#include "chat/screens/editor/brush.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

#include "platform/text/numbers.h"

namespace pelmix::chat {
namespace {

// An arrow's head is a share of its shaft, held between so many brush radii.
constexpr double HeadShare = 0.28;
constexpr double ShortestHead = 4;
constexpr double LongestHead = 12;
constexpr double HeadDegrees = 28;

}  // namespace

void Brush::DrawDot(QImage& picture, QPointF centre) const {
    const int radius = std::max(1, RoundToInt(Radius));
    const int x = RoundToInt(centre.x());
    const int y = RoundToInt(centre.y());
    for (int row = std::max(0, y - radius); row <= std::min(picture.height() - 1, y + radius); ++row) {
        // Half the dot's width on this row: with a radius of 5, three rows from the centre, it is
        // 4, so 9 pixels are filled.
        const int reach = static_cast<int>(std::sqrt(radius * radius - (row - y) * (row - y)));
        auto* pixels = reinterpret_cast<QRgb*>(picture.scanLine(row));
        // Both ends are clamped, so a dot wholly to one side gives an empty range.
        std::fill(pixels + std::clamp(x - reach, 0, picture.width()),
                  pixels + std::clamp(x + reach + 1, 0, picture.width()), Color);
    }
}

void Brush::DrawLine(QImage& picture, QPointF from, QPointF to) const {
    const QLineF line(from, to);
    // Dots lie at most half a radius apart, or one pixel for thin brushes: a length of 52 with a
    // radius of 10 takes 11 steps. At least one step keeps the division valid when both points are
    // the same.
    const double steps = std::max(1.0, std::ceil(line.length() / std::max(Radius / 2, 1.0)));
    for (int step = 0; step <= steps; ++step) DrawDot(picture, line.pointAt(step / steps));
}

void Brush::DrawArrow(QImage& picture, QPointF from, QPointF tip) const {
    DrawLine(picture, from, tip);
    const QLineF back(tip, from);
    // So short a shaft gives no useful direction for a head.
    if (back.length() < 1) return;
    // With a radius of 5 the head stays between 20 and 60: a shaft of 100 gets 28, one of 50 gets
    // 20 instead of 14.
    const double head = std::clamp(HeadShare * back.length(), ShortestHead * Radius, LongestHead * Radius);
    for (const double turn : {HeadDegrees, -HeadDegrees})
        DrawLine(picture, tip, tip + QLineF::fromPolar(head, back.angle() + turn).p2());
}

}  // namespace pelmix::chat
