// The file dialogs of a window: the desktop's own, or Qt Quick's where it has none.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include "platform/files/file_picker.h"

namespace pelmix {

class PhoneWindow;

class QuickFilePicker : public QObject, public IFilePicker {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    // Without a window, and while a dialog is open, every request counts as cancelled.
    void AttachTo(PhoneWindow& window);

    void PickFile(const std::string& title, const std::vector<std::string>& patterns, Answer answer) override;
    void PickSavePath(const std::string& suggestedName, Answer answer) override;

    // For the dialog; an empty address means that it was cancelled.
    Q_INVOKABLE void Finish(const QUrl& file);

private:
    void Open(QVariantMap properties, Answer answer);

    QPointer<QObject> _window;
    Answer _answer;
};

}  // namespace pelmix
