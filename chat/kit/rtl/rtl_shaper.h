// Turns logical Persian text into what a plain left-to-right renderer must draw: joined letters in visual order.
// Qt's own text items shape by themselves, so never hand them a Display text.
#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace pelmix::rtl {

// Carets count UTF-16 units; each map has one more entry than its text has units.
struct RtlShapeResult {
    QString Logical;
    QString Display;
    std::vector<int> LogicalToDisplay;
    std::vector<int> DisplayToLogical;
};

using MeasureWidth = std::function<float(const QString&)>;

namespace RtlShaper {

// Lines break at spaces, and only with a measure and a width above 1. An unpaired surrogate is drawn as U+FFFD.
RtlShapeResult Shape(const QString& logical, float wrapWidth = 0, const MeasureWidth& measureWidth = {});
QString ShapeDisplayOnly(const QString& logical);

}  // namespace RtlShaper
}  // namespace pelmix::rtl
