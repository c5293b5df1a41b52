/*
 * Decides visibility in steps, from cheap flags to geometry. An item that is hidden, has no window
 * or sits in a faded item is rejected first. What remains is measured in scene coordinates,
 * against the nearest flickable around it or, without one, against the window. Both paths end in
 * the same overlap test, and both accept a target that has no size.
 */
#include "platform/ui/visibility_checker.h"

#include <QQuickItem>
#include <QQuickWindow>

#include "platform/log/log.h"
#include "platform/ui/qt_text.h"

namespace pelmix::VisibilityChecker {
namespace {

// Compared with each item's own opacity, not the product along the chain: 0.1 inside 0.1 still
// passes.
constexpr qreal FadedOut = 0.01;

QRectF SceneRect(const QQuickItem& item) {
    // Item and viewport must both go through this mapping, or their rectangles would not be
    // comparable.
    return item.mapRectToScene({0, 0, item.width(), item.height()});
}

std::string Corners(const QRectF& rect) {
    return fmt::format("({},{})-({},{})", rect.left(), rect.top(), rect.right(), rect.bottom());
}

bool HasNoSize(const QRectF& rect) {
    return qFuzzyIsNull(rect.width()) || qFuzzyIsNull(rect.height());
}

bool Touches(const QRectF& target, const QRectF& area) {
    // The comparisons include equality, so a target spanning 100 to 200 touches an area that
    // starts at 200.
    return target.right() >= area.left() && target.left() <= area.right() && target.bottom() >= area.top() &&
           target.top() <= area.bottom();
}

// The item itself or the nearest one around it for which the test holds.
const QQuickItem* Nearest(const QQuickItem* item, bool (*test)(const QQuickItem&)) {
    while (item && !test(*item)) item = item->parentItem();
    return item;
}

}  // namespace

bool IsVisible(const QQuickItem* item, bool showDebug) {
    // The window is needed below for its size, and isVisible() already takes hidden parents into
    // account.
    if (!item || !item->isVisible() || !item->window()) return false;
    if (Nearest(item, [](const QQuickItem& around) { return around.opacity() <= FadedOut; })) {
        if (showDebug) Log::Info("[Visibility] {} is hidden by a faded item", ToStd(item->objectName()));
        return false;
    }
    // The test goes by class name along the meta-object chain, so types derived from Flickable,
    // such as ListView, match too.
    const QQuickItem* viewport =
        Nearest(item, [](const QQuickItem& around) { return around.inherits("QQuickFlickable"); });
    if (!viewport) return IsInsideScreen(SceneRect(*item), item->window()->size(), showDebug);

    const bool inside = IsInsideViewport(SceneRect(*item), SceneRect(*viewport), showDebug);
    if (showDebug) Log::Info("[Visibility] {0} inside viewport: {1}", ToStd(item->objectName()), inside);
    return inside;
}

bool IsInsideViewport(const QRectF& target, const QRectF& viewport, bool showDebug) {
    if (showDebug) {
        Log::Info("[Visibility] Target: {}", Corners(target));
        Log::Info("[Visibility] Viewport: {}", Corners(viewport));
        if (HasNoSize(target)) Log::Info("[Visibility] Target has zero size - assuming visible (layout not ready)");
    }
    return HasNoSize(target) || Touches(target, viewport);
}

bool IsInsideScreen(const QRectF& target, QSizeF screen, bool showDebug) {
    // The scene's origin is the window's top left corner, so the area starts at (0,0).
    const QRectF area({}, screen);
    const bool inside = HasNoSize(target) || Touches(target, area);
    if (showDebug) Log::Info("[Visibility] Screen check: {} vs {} = {}", Corners(target), Corners(area), inside);
    return inside;
}

}  // namespace pelmix::VisibilityChecker
