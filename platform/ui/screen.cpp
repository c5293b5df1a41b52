/*
 * Keeps the shown state of a presenter and tells subclasses, registered actions and QML, in that
 * order, when it changes.
 */
#include "platform/ui/screen.h"

#include <QJSEngine>

namespace pelmix {

QUrl ViewUrl(const char* module, const char* type) {
    // Pelmix.Ui and FilePickerDialog give qrc:/qml/Pelmix/Ui/FilePickerDialog.qml.
    return QUrl("qrc:/qml/" + QString(module).replace(u'.', u'/') + "/" + type + ".qml");
}

Screen::Screen(Clock& clock, Executor& executor, QString name, QUrl view)
    : _name(std::move(name)), _view(std::move(view)), _scope(clock, executor) {
    // Otherwise the QML engine may delete a parentless screen that an invokable method returned to
    // it.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

void Screen::RenewView() {
    ++_viewGeneration;
    emit viewRenewed();
}

void Screen::SetActive(bool active) {
    // The new state is set before any hook runs, so a hook that asks sees it.
    if (std::exchange(_active, active) == active) return;
    if (active) {
        OnShown();
    } else {
        // Work tied to the showing is cancelled before OnHidden clears up.
        _scope.Cancel();
        OnHidden();
    }
    // A copy, so that an action may refill the lists.
    for (const auto& action : std::vector(active ? _actions.OnEnableActions : _actions.OnDisableActions)) action();
    emit activeChanged();
}

}  // namespace pelmix
