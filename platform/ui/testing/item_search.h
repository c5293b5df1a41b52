// Finds items in a window's tree and works out where a click would reach them.
#pragma once

#include <QList>
#include <QPoint>
#include <optional>

class QQuickItem;

namespace pelmix {

// The visible items below `root` that a UiDriver path names, topmost first.
QList<QQuickItem*> FindItems(QQuickItem& root, const QString& path);

// The visible scrolling areas below `root`.
QList<QQuickItem*> FindFlickables(QQuickItem& root);

// A point of the window at which the item is enabled, drawn, and covered by nothing that takes the mouse.
std::optional<QPoint> FindClickPoint(QQuickItem& item);

// Scrolls the areas around the item until its centre is inside them.
void ScrollIntoView(QQuickItem& item);

}  // namespace pelmix
