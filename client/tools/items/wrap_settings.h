// Carries the labels' word-wrapping switch from one build of the screens to another, through a file.
#pragma once

#include <filesystem>

#include "client/tools/items/item_tree.h"

namespace pelmix {

/// The names from the window's top item down to this one, joined by "/". An item without a name goes by its place
/// among its siblings: "#2".
QString GetFullPath(const QQuickItem& item);

/// The path's first name is looked for among the shown items at and below `root`, each further one among the children.
QQuickItem* FindObjectByPath(QQuickItem& root, const QString& path);

/// Acts when it is shown while `enable` is on.
class WrapSettingsTool : public ShownTool {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool enable MEMBER _enable NOTIFY changed)
    Q_PROPERTY(QString dataFolder MEMBER _dataFolder NOTIFY changed)
    Q_PROPERTY(QString fileName MEMBER _fileName NOTIFY changed)

protected:
    virtual void Run(QQuickItem& scene, const std::filesystem::path& file) = 0;

private:
    void OnEnable() override;

    bool _enable = false;
    QString _dataFolder;
    QString _fileName = "TextWrapSettings.json";
};

/// Writes the path of every label of the window that wraps, shown or not.
class WrapSettingsExporter : public WrapSettingsTool {
    Q_OBJECT
    QML_ELEMENT

public:
    static void ExportWrapSettings(QQuickItem& scene, const std::filesystem::path& file);

private:
    void Run(QQuickItem& scene, const std::filesystem::path& file) override { ExportWrapSettings(scene, file); }
};

class WrapSettingsImporter : public WrapSettingsTool {
    Q_OBJECT
    QML_ELEMENT

public:
    static void ApplyWrapSettings(QQuickItem& scene, const std::filesystem::path& file);

private:
    void Run(QQuickItem& scene, const std::filesystem::path& file) override { ApplyWrapSettings(scene, file); }
};

}  // namespace pelmix
