/*
 * Turns HUD setups into JSON text and back, and keeps that text both in a file and in the
 * preferences. Saving stamps the current schema, serialises once and writes the same text to both
 * places. Loading goes file first, then preferences, and either text passes through the parser and
 * then the schema check before a caller sees it. A setup recovered from the preferences is written
 * out as a file on the way. The limits on size and opacity are separate helpers, which neither
 * saving nor loading calls.
 */
#include "shooter/hud/layout_storage.h"

#include <algorithm>
#include <cmath>

#include "platform/files/files.h"
#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "platform/log/log_helper.h"

namespace pelmix::shooter {
namespace {

// Joined to the data folder by both the constructor and SetFolder, so callers pass the data folder
// itself.
constexpr std::string_view FolderName = "LayoutSetups";

JsonValue Write(LayoutVector2 value) {
    return JsonValue::Object({{"x", value.x}, {"y", value.y}});
}
JsonValue Write(LayoutVector3 value) {
    return JsonValue::Object({{"x", value.x}, {"y", value.y}, {"z", value.z}});
}
// Members that are missing keep their defaults.
void Read(const JsonValue& json, LayoutVector2& value) {
    // The current value is passed as the fallback, so the target must be initialised first: a
    // missing Scale member stays 1, a missing Pivot member 0.
    value = {static_cast<float>(json["x"].AsDouble(value.x)), static_cast<float>(json["y"].AsDouble(value.y))};
}
void Read(const JsonValue& json, LayoutVector3& value) {
    value = {static_cast<float>(json["x"].AsDouble(value.x)), static_cast<float>(json["y"].AsDouble(value.y)),
             static_cast<float>(json["z"].AsDouble(value.z))};
}

}  // namespace

namespace {

// A NaN or infinite value gives way to the fallback, since std::clamp would hand a NaN straight
// back. The range must have x no greater than y, as std::clamp requires.
float Within(float value, LayoutVector2 range, float fallback) {
    if (!std::isfinite(value)) return std::clamp(fallback, range.x, range.y);
    return std::clamp(value, range.x, range.y);
}

}  // namespace

// With the default range 0.5 to 1.7, a factor of 2 gives 1.7. Without the right to resize, the
// factor is ignored, but the current size is still brought into the range.
float zv_ModifiableLayout::ClampSize(float factor, float current) const {
    return Within(allowModifySize ? factor : current, allowedSizeRange, current);
}

float zv_ModifiableLayout::ClampOpacity(float opacity, float current) const {
    return Within(allowModifyOpacity ? opacity : current, allowedOpacity, current);
}

// A null wrapper or an empty stableId falls back to the element's own layoutKey.
std::string LayoutKeyOf(const zv_ModifiableLayout& element, const zv_ModifiableLayoutWrapper* wrapper) {
    return wrapper && !wrapper->stableId.empty() ? wrapper->stableId : element.layoutKey;
}

// The pointer aims into the Layouts vector, so adding an entry through SetData can invalidate it.
// If a key occurs twice, the first entry answers.
const LayoutRectData* LayoutSetupData::GetDataFor(const std::string& key) const {
    const auto found = std::ranges::find(Layouts, key, &LayoutData::Key);
    return found == Layouts.end() ? nullptr : &found->Data;
}

void LayoutSetupData::SetData(const std::string& key, const LayoutRectData& data) {
    // An empty key is dropped silently, so a control without a key never gets an entry here.
    if (key.empty()) return;
    const auto found = std::ranges::find(Layouts, key, &LayoutData::Key);
    if (found != Layouts.end()) {
        found->Data = data;
    } else {
        Layouts.push_back({key, data});
    }
}

std::string LayoutSetupData::ToJson() const {
    JsonValue layouts = JsonValue::List();
    for (const LayoutData& layout : Layouts) {
        const LayoutRectData& data = layout.Data;
        layouts.Add(JsonValue::Object({{"Key", layout.Key},
                                       {"Data", JsonValue::Object({{"AnchorPosition", Write(data.AnchorPosition)},
                                                                   {"SizeDelta", Write(data.SizeDelta)},
                                                                   {"AnchorMin", Write(data.AnchorMin)},
                                                                   {"AnchorMax", Write(data.AnchorMax)},
                                                                   {"Pivot", Write(data.Pivot)},
                                                                   {"Rotation", Write(data.Rotation)},
                                                                   {"Scale", Write(data.Scale)},
                                                                   {"Opacity", data.Opacity}})}}));
    }
    return JsonValue::Object({{"schemaVersion", schemaVersion}, {"Layouts", std::move(layouts)}}).ToString();
}

std::optional<LayoutSetupData> LayoutSetupData::LoadSetupFromJson(std::string_view text) {
    if (text.empty()) return std::nullopt;
    try {
        const JsonValue json = JsonValue::Parse(text);
        LayoutSetupData setup;
        // Text without a version reads as schema 0, which Migrate accepts.
        setup.schemaVersion = static_cast<int>(json["schemaVersion"].AsInt(0));
        for (const JsonValue& entry : json["Layouts"].AsList()) {
            // Data starts from its defaults, which the reads below use as fallbacks, so a partly
            // filled entry is still kept.
            LayoutData layout{entry["Key"].AsString(), {}};
            const JsonValue& data = entry["Data"];
            Read(data["AnchorPosition"], layout.Data.AnchorPosition);
            Read(data["SizeDelta"], layout.Data.SizeDelta);
            Read(data["AnchorMin"], layout.Data.AnchorMin);
            Read(data["AnchorMax"], layout.Data.AnchorMax);
            Read(data["Pivot"], layout.Data.Pivot);
            Read(data["Rotation"], layout.Data.Rotation);
            Read(data["Scale"], layout.Data.Scale);
            layout.Data.Opacity = static_cast<float>(data["Opacity"].AsDouble(layout.Data.Opacity));
            setup.Layouts.push_back(std::move(layout));
        }
        return setup;
    } catch (const std::exception& error) {
        Log::Warning("[LayoutCustomizer] Couldn't parse the saved layout: {}", error.what());
        return std::nullopt;
    }
}

LayoutStorage::LayoutStorage(std::filesystem::path dataFolder, Preferences& preferences, std::string productName)
    : _folder(std::move(dataFolder) / FolderName), _preferences(preferences), _product(std::move(productName)) {}

// Files already written stay where they are. The preferences key does not depend on the folder, so
// a load in a new folder without a file can still find the preferences copy.
void LayoutStorage::SetFolder(std::filesystem::path dataFolder) {
    _folder = std::move(dataFolder) / FolderName;
}

// Makes a key usable as a single file name: "a/b" becomes "a_b" and cannot lead into a subfolder.
std::string LayoutStorage::Sanitize(const std::string& key) {
    if (key.empty()) return "default";
    std::string safe = key;
    for (char& c : safe) {
        // The cast keeps bytes above 127, such as those of UTF-8 letters, from counting as
        // negative and so as control characters where char is signed.
        const bool forbidden = c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
                               c == '>' || c == '|' || static_cast<unsigned char>(c) < 32;
        if (forbidden) c = '_';
    }
    if (safe == "." || safe == "..") safe = std::string(safe.size(), '_');
    return safe;
}

std::filesystem::path LayoutStorage::PathFor(const std::string& key) const {
    return _folder / (Sanitize(key) + ".json");
}

// Uses the key as given, not its sanitised form, so a change here would leave existing preferences
// entries unfound.
std::string LayoutStorage::LegacyPrefsKey(const std::string& key) const {
    return _product + ".layoutsetup." + key;
}

// Schemas 0 and 1 differ here by number alone, so no field is converted.
std::optional<LayoutSetupData> LayoutStorage::Migrate(LayoutSetupData data) {
    if (data.schemaVersion == 0 || data.schemaVersion == 1) {
        data.schemaVersion = LayoutSetupData::CurrentSchemaVersion;
        return data;
    }
    Log::Warning("[LayoutCustomizer] Saved layout has unknown schema {}, using defaults.", data.schemaVersion);
    return std::nullopt;
}

bool LayoutStorage::WriteFile(const std::string& key, const std::string& text) {
    const auto path = PathFor(key);
    try {
        // A temporary file beside it, renamed over it: a failed write leaves the old file whole.
        WriteFileAtomically(path, text);
        return true;
    } catch (const std::exception& error) {
        Log::Warning("[LayoutCustomizer] Couldn't write the layout to '{}': {}", path.string(), error.what());
        return false;
    }
}

std::optional<LayoutSetupData> LayoutStorage::ReadFile(const std::string& key) const {
    // The qualifier is needed because the member of the same name hides the free function.
    const auto text = pelmix::ReadFile(PathFor(key));
    if (!text) return std::nullopt;
    return LayoutSetupData::LoadSetupFromJson(*text);
}

// The setup is taken by value, so stamping the version leaves the caller's copy alone.
bool LayoutStorage::Save(const std::string& key, LayoutSetupData data) {
    data.schemaVersion = LayoutSetupData::CurrentSchemaVersion;
    const std::string text = data.ToJson();
    const bool written = WriteFile(key, text);
    _preferences.SetString(LegacyPrefsKey(key), text);
    _preferences.Save();
    return written;
}

std::optional<LayoutSetupData> LayoutSetupData::LoadSetup(LayoutStorage& storage, const std::string& key) {
    return storage.Load(key);
}

bool LayoutSetupData::SaveFor(LayoutStorage& storage, const std::string& key, const LayoutSetupData& data) {
    return storage.Save(key, data);
}

std::optional<LayoutSetupData> LayoutStorage::Load(const std::string& key) {
    if (auto file = ReadFile(key)) {
        // A file that fails to parse or has an unknown schema does not end the load; the
        // preferences are tried next.
        if (auto setup = Migrate(std::move(*file))) return setup;
    }
    const std::string legacy = LegacyPrefsKey(key);
    if (!_preferences.Has(legacy)) return std::nullopt;
    auto stored = LayoutSetupData::LoadSetupFromJson(_preferences.GetString(legacy));
    // Migration comes before the write below, so the new file carries the current schema. That
    // write's result is ignored: the setup is returned even if no file could be made.
    auto setup = stored ? Migrate(std::move(*stored)) : std::nullopt;
    // The next load finds the file.
    if (setup) WriteFile(key, setup->ToJson());
    return setup;
}

}  // namespace pelmix::shooter
