// Walks over a tree of items, and the base of the tools that do so each time they are shown.
#pragma once

#include <QQuickItem>
#include <functional>

namespace pelmix {

/// The item first, then each of its children in order, the same way. Hidden items are visited too.
void ForEachItem(QQuickItem& root, const std::function<void(QQuickItem&)>& visit);

/// Whether the item is one of the app's `Label`s.
bool IsLabel(const QQuickItem& item);

class ShownTool : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit ShownTool(QQuickItem* parent = nullptr) : QQuickItem(parent) {}

signals:
    void changed();

protected:
    virtual void OnEnable() = 0;

private:
    void componentComplete() override;
};

}  // namespace pelmix
