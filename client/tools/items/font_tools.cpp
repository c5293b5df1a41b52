/*
 * Walks the item tree to force a font family on texts or to gather labels. FontChanger repeats its
 * walk on every frame, so texts created later are caught too.
 */
#include "client/tools/items/font_tools.h"

#include <QQuickWindow>

namespace pelmix {

FontChanger::FontChanger(QQuickItem* parent) : QQuickItem(parent) {
    connect(this, &FontChanger::newFontChanged, this, &FontChanger::ChangeFontRecursive);
    connect(this, &QQuickItem::windowChanged, this, [this](QQuickWindow* window) {
        // An item can move to another window or to none; without this the old window would go on
        // triggering the walk.
        disconnect(_eachFrame);
        if (window)
            _eachFrame = connect(window, &QQuickWindow::afterAnimating, this, &FontChanger::ChangeFontRecursive);
    });
}

void FontChanger::ChangeFontRecursive() {
    if (_newFont.isEmpty()) return;
    ForEachItem(*this, [this](QQuickItem& item) {
        if (!item.inherits("QQuickText")) return;
        QFont font = item.property("font").value<QFont>();
        // Leaves texts that already match alone, so the walk on each frame sets nothing
        // needlessly.
        if (font.family() == _newFont) return;
        font.setFamilies({_newFont});
        item.setProperty("font", font);
    });
}

void FindAllText::OnEnable() {
    if (_stageObject) AddAllTextToList(*_stageObject);
    emit changed();
}

void FindAllText::AddAllTextToList(QQuickItem& root) {
    ForEachItem(root, [this](QQuickItem& item) {
        // Adds to what is there: three labels shown twice make six entries.
        if (IsLabel(item)) _allText.append(QVariant::fromValue(&item));
    });
}

}  // namespace pelmix
