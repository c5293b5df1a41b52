/*
 * Visits item trees depth first and runs a ShownTool's OnEnable whenever the tool becomes visible.
 */
#include "client/tools/items/item_tree.h"

namespace pelmix {

void ForEachItem(QQuickItem& root, const std::function<void(QQuickItem&)>& visit) {
    visit(root);
    for (QQuickItem* child : root.childItems()) ForEachItem(*child, visit);
}

bool IsLabel(const QQuickItem& item) {
    // Qt's own text has no `wrap` property, so its presence tells a label from a plain text.
    return item.inherits("QQuickText") && item.property("wrap").isValid();
}

void ShownTool::componentComplete() {
    QQuickItem::componentComplete();
    // Checks visibility when it runs, so a queued first run does nothing if the tool was hidden
    // meanwhile.
    const auto runIfShown = [this] {
        if (isVisible()) OnEnable();
    };
    connect(this, &QQuickItem::visibleChanged, this, runIfShown);
    // The rest of the tree is not complete yet.
    if (isVisible()) QMetaObject::invokeMethod(this, runIfShown, Qt::QueuedConnection);
}

}  // namespace pelmix
