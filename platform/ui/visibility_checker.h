// Whether an item can be seen right now: shown, not faded out, and inside its scrolling area or its window.
#pragma once

#include <QRectF>

class QQuickItem;

namespace pelmix::VisibilityChecker {

// With `showDebug` each step of the decision is logged.
bool IsVisible(const QQuickItem* item, bool showDebug = false);

// Touching edges count. So does a target without width or height, whose layout is not ready yet.
bool IsInsideViewport(const QRectF& target, const QRectF& viewport, bool showDebug = false);
bool IsInsideScreen(const QRectF& target, QSizeF screen, bool showDebug = false);

}  // namespace pelmix::VisibilityChecker
