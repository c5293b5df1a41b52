// Tools that switch parts of a screen on and off, and one that lists what its buttons do.
#pragma once

#include "client/tools/items/item_tree.h"

namespace pelmix {

/// A stack of windows of which the last is on top.
class MenuManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList windowsList MEMBER _windowsList NOTIFY changed)

public:
    /// Hides the top window and shows the one under it. The bottom one always stays.
    Q_INVOKABLE void Back();

signals:
    void changed();

private:
    QVariantList _windowsList;
};

/// Switches what a scene is seen through, what is drawn on it and what takes its input, all at once.
class ShowScene : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* mainCamera MEMBER _mainCamera)
    Q_PROPERTY(QQuickItem* canvas MEMBER _canvas)
    Q_PROPERTY(QQuickItem* eventSystem MEMBER _eventSystem)

public:
    Q_INVOKABLE void Active() { SetShown(true); }
    Q_INVOKABLE void Disable() { SetShown(false); }

private:
    void SetShown(bool shown);

    QQuickItem* _mainCamera = nullptr;
    QQuickItem* _canvas = nullptr;
    QQuickItem* _eventSystem = nullptr;
};

/// Each time it is shown, writes the methods that the buttons inside it call to GeneratedCode.cpp in `dataFolder`. A
/// script handler has no name, so it sees the buttons that list theirs in `methods`, as MethodButton does.
class ButtonMethodFinder : public ShownTool {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString dataFolder MEMBER _dataFolder NOTIFY changed)
    Q_PROPERTY(QStringList methodNames MEMBER _methodNames NOTIFY changed)
    Q_PROPERTY(QString generatedCode MEMBER _generatedCode NOTIFY changed)

private:
    void OnEnable() override;
    void GetButtonMethods();
    void GenerateCodeForMethods();
    void SaveCodeToFile() const;

    QString _dataFolder;
    QStringList _methodNames;
    QString _generatedCode;
};

}  // namespace pelmix
