// The saved arrangement of the HUD's editable controls: a setup a key, each control's placement by its layout key,
// kept as "LayoutSetups/KEY.json" in the app's data folder and, as before, as a copy in the preferences, which is
// read when no file exists. A file of a schema this build does not know gives the defaults.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shooter/engine/input.h"

namespace pelmix::shooter {

struct LayoutVector2 {
    float x = 0, y = 0;
    bool operator==(const LayoutVector2&) const = default;
};
struct LayoutVector3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const LayoutVector3&) const = default;
};

// One control's placement.
struct LayoutRectData {
    LayoutVector2 AnchorPosition, SizeDelta, AnchorMin, AnchorMax, Pivot;
    LayoutVector3 Rotation;
    LayoutVector3 Scale{1, 1, 1};
    float Opacity = 1;
    bool operator==(const LayoutRectData&) const = default;
};

// What the editor may change of one element, and within which limits: its size as a factor of its first size, and
// its opacity. Values outside them, set by a hand or read from a file, are brought back inside.
struct zv_ModifiableLayout {
    // Its key in the setup.
    std::string layoutKey;
    bool allowModifySize = true;
    LayoutVector2 allowedSizeRange{0.5f, 1.7f};
    bool allowModifyOpacity = true;
    LayoutVector2 allowedOpacity{0.02f, 1};

    // The factor or the opacity the editor may give; without the right, what the element had.
    float ClampSize(float factor, float current = 1) const;
    float ClampOpacity(float opacity, float current = 1) const;
};

// An element's stable name, which keys its placement in place of its own key when given.
struct zv_ModifiableLayoutWrapper {
    std::string stableId;
};

std::string LayoutKeyOf(const zv_ModifiableLayout& element, const zv_ModifiableLayoutWrapper* wrapper);

struct LayoutData {
    std::string Key;
    LayoutRectData Data;
};

class LayoutStorage;

struct LayoutSetupData {
    static constexpr int CurrentSchemaVersion = 1;
    int schemaVersion = CurrentSchemaVersion;
    std::vector<LayoutData> Layouts;

    const LayoutRectData* GetDataFor(const std::string& key) const;
    // A control's placement: its entry's, or a new entry after the others.
    void SetData(const std::string& key, const LayoutRectData& data);
    std::string ToJson() const;
    // Nothing for empty text; a warning and nothing for text that is no layout.
    static std::optional<LayoutSetupData> LoadSetupFromJson(std::string_view text);
    // The setup kept under a key, and a setup kept (false when its file could not be written).
    static std::optional<LayoutSetupData> LoadSetup(LayoutStorage& storage, const std::string& key);
    static bool SaveFor(LayoutStorage& storage, const std::string& key, const LayoutSetupData& data);
};

class LayoutStorage {
public:
    LayoutStorage(std::filesystem::path dataFolder, Preferences& preferences, std::string productName = "Pelmix");

    // Whether the file was written; the preferences' copy is written either way.
    bool Save(const std::string& key, LayoutSetupData data);
    std::optional<LayoutSetupData> Load(const std::string& key);
    std::filesystem::path PathFor(const std::string& key) const;
    // Later saves and loads in another data folder.
    void SetFolder(std::filesystem::path dataFolder);
    static std::string Sanitize(const std::string& key);
    std::string LegacyPrefsKey(const std::string& key) const;
    // Schema 0 and 1 are read as 1; any other is refused with a warning.
    static std::optional<LayoutSetupData> Migrate(LayoutSetupData data);

private:
    bool WriteFile(const std::string& key, const std::string& text);
    std::optional<LayoutSetupData> ReadFile(const std::string& key) const;

    std::filesystem::path _folder;
    Preferences& _preferences;
    std::string _product;
};

}  // namespace pelmix::shooter
