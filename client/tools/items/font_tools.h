// Tools for the texts of a screen: one forces a font on them, the other collects them.
#pragma once

#include "client/tools/items/item_tree.h"

namespace pelmix {

/// Gives every text inside it the font family `newFont`, before each frame that is drawn.
class FontChanger : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString newFont MEMBER _newFont NOTIFY newFontChanged)

public:
    explicit FontChanger(QQuickItem* parent = nullptr);

signals:
    void newFontChanged();

private:
    void ChangeFontRecursive();

    QString _newFont;
    QMetaObject::Connection _eachFrame;
};

/// Each time it is shown, adds the labels at and below `stageObject` to `allText`.
class FindAllText : public ShownTool {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* stageObject MEMBER _stageObject NOTIFY changed)
    Q_PROPERTY(QVariantList allText MEMBER _allText NOTIFY changed)

private:
    void OnEnable() override;
    void AddAllTextToList(QQuickItem& root);

    QQuickItem* _stageObject = nullptr;
    QVariantList _allText;
};

}  // namespace pelmix
