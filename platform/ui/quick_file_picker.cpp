/*
 * Turns a request for a file into a QML dialog and its outcome into one call of the callback. Both
 * kinds of request go through Open, which keeps the callback until Finish takes it out again; a
 * kept callback is also what marks the picker as busy.
 */
#include "platform/ui/quick_file_picker.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "platform/ui/phone_window.h"

namespace pelmix {

void QuickFilePicker::AttachTo(PhoneWindow& window) {
    _window = &window;
}

void QuickFilePicker::PickFile(const std::string& title, const std::vector<std::string>& patterns, Answer answer) {
    // The patterns *.png and *.jpg end up as (*.png *.jpg), and an empty list as (*), which lets
    // every file through.
    const std::string filter = "پرونده‌ها (" + (patterns.empty() ? "*" : Join(patterns, " ")) + ")";
    Open({{"title", ToQt(title)}, {"nameFilters", QStringList(ToQt(filter))}}, std::move(answer));
}

void QuickFilePicker::PickSavePath(const std::string& suggestedName, Answer answer) {
    const QUrl suggestion = QUrl::fromLocalFile(QDir::home().filePath(ToQt(suggestedName)));
    Open({{"title", "ذخیره"}, {"suggestion", suggestion}}, std::move(answer));
}

void QuickFilePicker::Finish(const QUrl& file) {
    // The callback is taken out before it runs, so it may ask for another file at once, and a
    // second Finish finds nothing to call. An address that is not a local file counts as
    // cancelled.
    if (const Answer answer = std::exchange(_answer, nullptr))
        answer(file.isLocalFile() ? std::optional<std::filesystem::path>(ToStd(file.toLocalFile())) : std::nullopt);
}

void QuickFilePicker::Open(QVariantMap properties, Answer answer) {
    auto* window = qobject_cast<PhoneWindow*>(_window);
    // A request made while a dialog is open is answered here and leaves the waiting callback
    // alone.
    if (!window || _answer) return answer(std::nullopt);
    properties["picker"] = QVariant::fromValue(this);
    properties["parentWindow"] = QVariant::fromValue<QWindow*>(&window->Window());
    properties["currentFolder"] = QUrl::fromLocalFile(QDir::homePath());

    // Stored before the dialog is made, so that the failure below can answer through Finish and
    // free the picker.
    _answer = std::move(answer);
    QQmlComponent component(&window->Engine(), ViewUrl("Pelmix.Ui", "FilePickerDialog"));
    QObject* dialog = component.createWithInitialProperties(properties);
    if (!dialog) {
        Log::Error("[FilePicker] {}", ToStd(component.errorString()));
        return Finish({});
    }
    // The dialog deletes itself once accepted or rejected; as a child of the window it also goes
    // when the window does.
    dialog->setParent(&window->Window());
    for (const char* closed : {SIGNAL(accepted()), SIGNAL(rejected())})
        connect(dialog, closed, dialog, SLOT(deleteLater()));
}

}  // namespace pelmix
