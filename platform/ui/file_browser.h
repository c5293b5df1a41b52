// A page on which the user picks a file, or a place to save one. Desktop dialogs do not fit a phone-shaped window.
#pragma once

#include <QDir>

#include "platform/files/file_picker.h"
#include "platform/ui/list_model.h"
#include "platform/ui/screen.h"

namespace pelmix {

// Hiding it cancels the request, and so does asking while it is shown.
class FileBrowser : public Screen, public IFilePicker {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString title MEMBER _title NOTIFY changed)
    Q_PROPERTY(QString folderName READ FolderName NOTIFY changed)
    Q_PROPERTY(bool saving MEMBER _saving NOTIFY changed)
    Q_PROPERTY(QString fileName MEMBER _fileName NOTIFY changed)
    Q_PROPERTY(bool nameIsFree READ NameIsFree NOTIFY changed)
    Q_PROPERTY(pelmix::KeyedListModel* entries READ Entries CONSTANT)

public:
    enum Place { Home, Pictures, Music, Downloads };
    Q_ENUM(Place)

    FileBrowser(Clock& clock, Executor& main);

    void PickFile(const std::string& title, const std::vector<std::string>& patterns, Answer answer) override;
    void PickSavePath(const std::string& suggestedName, Answer answer) override;

    QString FolderName() const { return _folder.isRoot() ? _folder.path() : _folder.dirName(); }
    // A file is never saved over another.
    bool NameIsFree() const;
    KeyedListModel* Entries() { return &_entries; }

    // Enters a folder, or picks a file.
    Q_INVOKABLE void Open(const QString& path);
    Q_INVOKABLE void GoTo(Place place);
    Q_INVOKABLE void GoUp();
    Q_INVOKABLE void Save();

signals:
    // Another folder's content stands in the list, which then shows it from its top.
    void folderShown();

private:
    struct Entry {
        QString Path;
        QString Name;
        bool IsFolder = false;
        QUrl Thumbnail;  // Only for a picture.
    };

    void Begin(const QString& title, bool saving, QStringList patterns, Answer answer);
    void ShowFolder(const QString& path);
    void Finish(const QString& path);
    void OnHidden() override;

    QString _title;
    bool _saving = false;
    QString _fileName;
    QStringList _patterns;
    QDir _folder = QDir::home();  // The next request starts where the last one ended.
    Answer _answer;
    ListModel<Entry> _entries{{"path", &Entry::Path},
                              {"name", &Entry::Name},
                              {"isFolder", &Entry::IsFolder},
                              {"thumbnail", &Entry::Thumbnail}};
};

}  // namespace pelmix
