// The base of every presenter: a page, panel or pop-up that is shown and hidden. Its QML view only lays it out.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QUrl>
#include <functional>
#include <vector>

#include "platform/async/scope.h"
#include "platform/ui/qt_text.h"

namespace pelmix {

// The address of a QML file: ViewUrl("Pelmix.Lobby", "RoomList").
QUrl ViewUrl(const char* module, const char* type);

// What others want done, in order, each time a screen is shown or hidden.
struct OnEnableOnDisableActionScript {
    std::vector<std::function<void()>> OnEnableActions;
    std::vector<std::function<void()>> OnDisableActions;
};

// QML knows it as `Presenter`, because Qt Quick has a `Screen` of its own.
class Screen : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Presenter)
    QML_UNCREATABLE("Screens are made in C++")
    Q_PROPERTY(QString name READ Name CONSTANT)
    Q_PROPERTY(QUrl view READ View CONSTANT)
    Q_PROPERTY(bool active READ IsActive NOTIFY activeChanged)
    Q_PROPERTY(int viewGeneration READ ViewGeneration NOTIFY viewRenewed)

public:
    // The name is also the objectName of the loaded view. A screen starts hidden.
    Screen(Clock& clock, Executor& executor, QString name, QUrl view = {});

    const QString& Name() const { return _name; }
    const QUrl& View() const { return _view; }
    bool IsActive() const { return _active; }

    // Runs the hooks at once, and only on a real change.
    void SetActive(bool active);
    Q_INVOKABLE void Show() { SetActive(true); }
    Q_INVOKABLE void Hide() { SetActive(false); }

    // The Back key while the screen is the top page or pop-up: true when the screen took it itself (a menu of its own
    // opened or closed), false to let the page go back or the pop-up close.
    virtual bool TakeBack() { return false; }

    // The view is made anew, with every field and choice of it as it starts: at once while the screen shows, else at
    // its next showing.
    void RenewView();
    int ViewGeneration() const { return _viewGeneration; }

    // Tasks and delayed actions that end when the screen is hidden.
    Scope& ShownScope() { return _scope; }
    OnEnableOnDisableActionScript& Actions() { return _actions; }

signals:
    void activeChanged();
    void viewRenewed();
    // For subclasses: one NOTIFY signal is enough for all the properties of most screens.
    void changed();

protected:
    virtual void OnShown() {}
    virtual void OnHidden() {}

private:
    QString _name;
    QUrl _view;
    bool _active = false;
    int _viewGeneration = 0;
    Scope _scope;
    OnEnableOnDisableActionScript _actions;
};

}  // namespace pelmix
