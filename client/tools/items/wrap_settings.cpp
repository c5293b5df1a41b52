/*
 * Saves the labels that wrap as a list of item paths in a JSON file, and sets the switch again on
 * the labels those paths lead to. GetFullPath and FindObjectByPath are the two directions of one
 * naming scheme resting on NameOf, so a change there must suit both and stops older files from
 * matching. OnEnable hands the window's content item and the file's path to Run, which the
 * exporter and the importer fill in.
 */
#include "client/tools/items/wrap_settings.h"

#include <QQuickWindow>

#include "platform/files/files.h"
#include "platform/json/json.h"
#include "platform/log/log.h"
#include "platform/ui/qt_text.h"

namespace pelmix {

struct TextWrapItem {
    std::string hierarchyPath;
    bool enableWordWrapping = false;
};
PELMIX_RECORD(TextWrapItem, "TextWrapItem", hierarchyPath, enableWordWrapping);

struct TextWrapSettings {
    std::vector<TextWrapItem> textItems;
};
PELMIX_RECORD(TextWrapSettings, "TextWrapSettings", textItems);

namespace {

QString NameOf(const QQuickItem& item) {
    // The place counts named siblings too, so adding or reordering items changes it. An item with
    // neither name nor parent gives an empty name.
    if (!item.objectName().isEmpty() || !item.parentItem()) return item.objectName();
    return "#" + QString::number(item.parentItem()->childItems().indexOf(&item));
}

QQuickItem* ChildNamed(const QQuickItem& parent, const QString& name) {
    for (QQuickItem* child : parent.childItems()) {
        // Among siblings of the same name the first one wins.
        if (NameOf(*child) == name) return child;
    }
    return nullptr;
}

}  // namespace

QString GetFullPath(const QQuickItem& item) {
    const QQuickItem* parent = item.parentItem();
    // The recursion ends at the item whose parent has no parent, so the window's content item is
    // not part of the path.
    return parent && parent->parentItem() ? GetFullPath(*parent) + "/" + NameOf(item) : NameOf(item);
}

QQuickItem* FindObjectByPath(QQuickItem& root, const QString& path) {
    const QStringList names = path.split('/');
    QQuickItem* found = nullptr;
    ForEachItem(root, [&](QQuickItem& item) {
        // Only the first name asks for a visible item; the items below it may be hidden.
        if (!found && item.isVisible() && NameOf(item) == names.first()) found = &item;
    });
    for (const QString& name : names.mid(1)) {
        // Once a name is missing, `found` stays null, so a broken path never yields its deepest
        // match.
        if (found) found = ChildNamed(*found, name);
    }
    return found;
}

void WrapSettingsTool::OnEnable() {
    if (_enable && window())
        Run(*window()->contentItem(), std::filesystem::path(ToStd(_dataFolder)) / ToStd(_fileName));
}

void WrapSettingsExporter::ExportWrapSettings(QQuickItem& scene, const std::filesystem::path& file) {
    TextWrapSettings settings;
    ForEachItem(scene, [&settings](QQuickItem& item) {
        // Labels that do not wrap are left out, so importing the file does not switch them off.
        if (IsLabel(item) && item.property("wrap").toBool())
            settings.textItems.push_back({ToStd(GetFullPath(item)), true});
    });
    try {
        WriteFileAtomically(file, IndentJson(WriteJson(settings, Dialect::Plain)));
        Log::Info("Successfully exported {0} text settings to:\n{1}", settings.textItems.size(), file.string());
    } catch (const std::exception& error) {
        Log::Error("Failed to save settings: {}", error.what());
    }
}

void WrapSettingsImporter::ApplyWrapSettings(QQuickItem& scene, const std::filesystem::path& file) {
    const auto text = ReadFile(file);
    if (!text) {
        Log::Error("File not found: {}", file.string());
        return;
    }
    try {
        int applied = 0;
        // The whole text is parsed before the first label is touched, so broken JSON changes
        // nothing.
        for (const TextWrapItem& entry : ReadJson<TextWrapSettings>(*text, Dialect::Plain).textItems) {
            QQuickItem* label = FindObjectByPath(scene, ToQt(entry.hierarchyPath));
            if (!label || !IsLabel(*label)) continue;
            label->setProperty("wrap", entry.enableWordWrapping);
            ++applied;
        }
        Log::Info("Successfully applied settings to {0} text objects", applied);
    } catch (const JsonError& error) {
        Log::Error("Failed to load settings: {}", error.what());
    }
}

}  // namespace pelmix
