#include "platform/ui/file_browser.h"

#include <QStandardPaths>

namespace pelmix {

FileBrowser::FileBrowser(Clock& clock, Executor& main)
    : Screen(clock, main, "files", ViewUrl("Pelmix.Ui", "FileBrowserView")) {}

void FileBrowser::PickFile(const std::string& title, const std::vector<std::string>& patterns, Answer answer) {
    if (IsActive()) return answer(std::nullopt);
    QStringList filters;
    for (const std::string& pattern : patterns) filters.append(ToQt(pattern));
    Begin(ToQt(title), false, filters, std::move(answer));
}

void FileBrowser::PickSavePath(const std::string& suggestedName, Answer answer) {
    if (IsActive()) return answer(std::nullopt);
    _fileName = ToQt(suggestedName);
    Begin("کجا ذخیره شود؟", true, {}, std::move(answer));
}

void FileBrowser::Begin(const QString& title, bool saving, QStringList patterns, Answer answer) {
    _title = title;
    _saving = saving;
    _patterns = std::move(patterns);
    _answer = std::move(answer);
    ShowFolder(_folder.path());
    Show();
}

bool FileBrowser::NameIsFree() const {
    return !_fileName.trimmed().isEmpty() && !_fileName.contains('/') && !_folder.exists(_fileName);
}

void FileBrowser::Open(const QString& path) {
    QFileInfo(path).isDir() ? ShowFolder(path) : Finish(path);
}

void FileBrowser::GoTo(Place place) {
    constexpr QStandardPaths::StandardLocation Locations[] = {
        QStandardPaths::HomeLocation, QStandardPaths::PicturesLocation, QStandardPaths::MusicLocation,
        QStandardPaths::DownloadLocation};
    ShowFolder(QStandardPaths::writableLocation(Locations[place]));
}

void FileBrowser::GoUp() {
    ShowFolder(QFileInfo(_folder.path()).path());
}

void FileBrowser::Save() {
    if (NameIsFree()) Finish(_folder.filePath(_fileName));
}

void FileBrowser::ShowFolder(const QString& path) {
    _folder.setPath(path);
    const QDir::Filters kinds = QDir::AllDirs | QDir::NoDotAndDotDot | (_saving ? QDir::Filters() : QDir::Files);
    std::vector<Entry> entries;
    for (const QFileInfo& file : _folder.entryInfoList(_patterns, kinds, QDir::DirsFirst | QDir::IgnoreCase)) {
        const bool isPicture = file.isFile() && QDir::match({"*.jpg", "*.jpeg", "*.png"}, file.fileName());
        entries.push_back({file.filePath(), file.fileName(), file.isDir(),
                           isPicture ? QUrl::fromLocalFile(file.filePath()) : QUrl()});
    }
    _entries.Assign(std::move(entries));
    emit changed();
    emit folderShown();
}

// The page is gone before the answer comes, so that its handler may ask again.
void FileBrowser::Finish(const QString& path) {
    const Answer answer = std::exchange(_answer, nullptr);
    Hide();
    if (answer) answer(std::filesystem::path(ToStd(path)));
}

void FileBrowser::OnHidden() {
    if (const Answer answer = std::exchange(_answer, nullptr)) answer(std::nullopt);
}

}  // namespace pelmix
