/*
 * Walks the tree of Qt Quick items to find them by path, to pick a point where a click would land
 * on them, and to scroll them into view. Searching and hit testing share one order of children,
 * topmost first, so the first item found is the one a user would meet first. Nothing here waits or
 * sends events; each answer holds for the tree as it is at the call.
 */
#include "platform/ui/testing/item_search.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>

namespace pelmix {
namespace {

// The opacities of an item and its ancestors are multiplied before the comparison: two levels at
// 0.4 make 0.16, which is too faint.
constexpr qreal LeastOpacity = 0.2;

QList<QQuickItem*> ChildrenTopmostFirst(const QQuickItem& item) {
    QList<QQuickItem*> children;
    for (QQuickItem* child : item.childItems()) {
        // The new child goes before the first one whose z is not greater, so among equals the
        // later sibling comes first, as it is drawn on top. Children with z 0, 1, 0 come out as
        // second, third, first.
        children.insert(std::ranges::lower_bound(children, child->z(), std::greater(), &QQuickItem::z), child);
    }
    return children;
}

void Collect(const QQuickItem& parent, const std::function<bool(const QQuickItem&)>& matches,
             QList<QQuickItem*>& found) {
    for (QQuickItem* child : ChildrenTopmostFirst(parent)) {
        if (!child->isVisible()) {
            // Skips everything below the hidden item too.
            continue;
        }
        // Two parents found by an earlier step may lie inside each other and lead to the same item
        // twice.
        if (matches(*child) && !found.contains(child)) {
            found.append(child);
        }
        Collect(*child, matches, found);
    }
}

// A step is an object name, or the text of a label: =Play must match all of it, ~Play any part.
bool Matches(const QQuickItem& item, const QString& step) {
    if (!step.startsWith(u'=') && !step.startsWith(u'~')) {
        return item.objectName() == step;
    }
    if (!item.inherits("QQuickText")) {
        return false;
    }
    const QString wanted = step.mid(1);
    return std::ranges::any_of(std::array{"text", "drawnText"}, [&](const char* property) {
        // As a reader sees it, without the marks that keep a name as typed.
        const QString text = item.property(property).toString().remove(QChar(0x2068)).remove(QChar(0x2069));
        return step.startsWith(u'=') ? text == wanted : text.contains(wanted);
    });
}

// Walks the tree as a press would, and gives the first item that is the target or would take the press.
QQuickItem* FirstHit(QQuickItem& item, const QPointF& point, const QQuickItem& target) {
    // An item that does not clip may have children outside its own bounds, so being outside ends
    // the walk only for one that clips.
    const bool inside = item.contains(item.mapFromScene(point));
    if (!item.isVisible() || (item.clip() && !inside)) {
        return nullptr;
    }
    // Tested before the children, so whatever lies inside the target does not count as covering
    // it.
    if (&item == &target) {
        return &item;
    }
    for (QQuickItem* child : ChildrenTopmostFirst(item)) {
        if (QQuickItem* hit = FirstHit(*child, point, target)) {
            return hit;
        }
    }
    // Text declares the left button for its links, yet lets every other press through.
    const bool takesPress = item.acceptedMouseButtons().testFlag(Qt::LeftButton) && !item.inherits("QQuickText");
    return inside && takesPress && item.isEnabled() && item.property("enabled").toBool() ? &item : nullptr;
}

// An ancestor that is disabled or nearly transparent makes the item unusable as well.
bool IsUsable(const QQuickItem& item) {
    qreal opacity = 1;
    for (const QQuickItem* level = &item; level; level = level->parentItem()) {
        opacity *= level->opacity();
        // A MouseArea has an `enabled` property of its own.
        if (!level->property("enabled").toBool()) {
            return false;
        }
    }
    return opacity >= LeastOpacity && item.width() > 0 && item.height() > 0;
}

void ScrollAxis(QQuickItem& flickable, qreal place, bool vertical) {
    const qreal extent = vertical ? flickable.height() : flickable.width();
    const auto read = [&](const char* ifVertical, const char* ifHorizontal) {
        return flickable.property(vertical ? ifVertical : ifHorizontal).toReal();
    };
    // The place is the item's centre in the area's own coordinates. Nothing moves when it is
    // already more than a pixel inside, or when the area does not let the user scroll.
    if ((place > 1 && place < extent - 1) || !flickable.property("interactive").toBool()) {
        return;
    }
    // The origin of a list can move away from 0 as its rows come and go, so both limits are
    // counted from it.
    const qreal origin = read("originY", "originX");
    const qreal least = origin - read("topMargin", "leftMargin");
    const qreal most = origin + read("contentHeight", "contentWidth") + read("bottomMargin", "rightMargin") - extent;
    if (most > least) {
        // Brings the centre to the middle as far as the limits allow: an extent of 400, a position
        // of 100 and a place of 700 give 100 + 700 - 200 = 600.
        flickable.setProperty(vertical ? "contentY" : "contentX",
                              std::clamp(read("contentY", "contentX") + place - extent / 2, least, most));
    }
}

}  // namespace

QList<QQuickItem*> FindItems(QQuickItem& root, const QString& path) {
    QList<QQuickItem*> found{&root};
    for (const QString& step : path.split(u'/')) {
        // Each step searches at any depth below what the step before it found. The exchange
        // empties the list for the new finds while the loop runs over the old ones.
        for (const QQuickItem* parent : std::exchange(found, {})) {
            Collect(*parent, [&](const QQuickItem& item) { return Matches(item, step); }, found);
        }
    }
    return found;
}

QList<QQuickItem*> FindFlickables(QQuickItem& root) {
    QList<QQuickItem*> found;
    Collect(root, [](const QQuickItem& item) { return item.inherits("QQuickFlickable"); }, found);
    return found;
}

std::optional<QPoint> FindClickPoint(QQuickItem& item) {
    if (!IsUsable(item)) {
        return std::nullopt;
    }
    // The centre first; a card in a fan shows only an edge.
    static constexpr qreal Shares[] = {0.5, 0.25, 0.75, 0.1, 0.9};
    // The item must belong to a window.
    QQuickWindow& window = *item.window();
    for (const qreal down : Shares) {
        for (const qreal across : Shares) {
            // An item of 100×40 is tried at (50, 20), then at (25, 20), going through all shares
            // across before the next one down.
            const QPoint point = item.mapToScene({item.width() * across, item.height() * down}).toPoint();
            if (QRect({}, window.size()).contains(point) && FirstHit(*window.contentItem(), point, item) == &item) {
                return point;
            }
        }
    }
    return std::nullopt;
}

void ScrollIntoView(QQuickItem& item) {
    // Goes from the innermost area outwards and measures the centre anew for each, since the
    // scrolling before it has moved the item.
    for (QQuickItem* area = item.parentItem(); area; area = area->parentItem()) {
        if (area->inherits("QQuickFlickable")) {
            const QPointF centre = item.mapToItem(area, item.boundingRect().center());
            ScrollAxis(*area, centre.y(), true);
            ScrollAxis(*area, centre.x(), false);
        }
    }
    // A sideways window scrolls its upright page as a whole.
    QQuickWindow* window = item.window();
    const double range = window ? window->property("scrollRange").toDouble() : 0;
    // A window without the property reads as 0 and is left alone.
    if (range <= 0) return;
    const double scrolled = window->property("scrolled").toDouble();
    const double centre = item.mapToScene(item.boundingRect().center()).y();
    if (centre >= 0 && centre <= window->height()) return;
    // In a window 800 high, a centre at 1000 with nothing scrolled yet asks for 0 + 1000 - 400 =
    // 600, held between 0 and the range.
    window->setProperty("scrolled", std::clamp(scrolled + centre - window->height() / 2.0, 0.0, range));
}

}  // namespace pelmix
