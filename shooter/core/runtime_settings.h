// The player's options by name, each with a type and a default, stored one preference entry each, and applied to
// the sound, the drawing and whoever listens for settings changes.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/json/json_value.h"
#include "shooter/engine/input.h"

namespace pelmix::shooter {

enum class SettingValueType { Float = 0, String = 1, Bool = 2, Integer = 3 };
using SettingData = std::variant<float, std::string, bool, int>;

struct SettingValue {
    std::string Name;
    SettingValueType valueType = SettingValueType::String;
    // The default from the asset, replaced by each change.
    std::string Value;
    bool hasBeenModified = false;

    // "Zorv.msetting.NAME".
    std::string StorageKey() const;
    SettingData GetValue(Preferences& preferences) const;
    void SetSettingValue(Preferences& preferences, const SettingData& value, bool save);
};

// What the view draws with, as the settings last set it.
struct GraphicsSettings {
    int Quality = 2;
    int Anisotropic = 0;
    int Antialiasing = 0;
};

class zv_RuntimeSettingsProfile {
public:
    std::vector<SettingValue> settingValues;
    std::vector<int> RefreshRates{30, 60, 90};

    // Null, with a warning, for a name the profile lacks; names are compared ignoring case.
    std::optional<SettingData> GetSettingOf(Preferences& preferences, std::string_view name) const;
    void SetSettingOf(Preferences& preferences, std::string_view name, const SettingData& value, bool save = false);
    bool HasSettingDefinedFor(std::string_view name) const;
    void SaveSettings(Preferences& preferences);
    void DeleteSavedSettings(Preferences& preferences);
    // Quality, filtering, anti-aliasing, audio, volume and the effects, then the settings-change news when asked.
    void ApplySettings(World& world, int resolutionMode, bool dispatch);

    template <class T>
    T Get(Preferences& preferences, std::string_view name, T fallback) const {
        auto value = GetSettingOf(preferences, name);
        if (value && std::holds_alternative<T>(*value)) return std::get<T>(*value);
        return fallback;
    }

    static zv_RuntimeSettingsProfile FromJson(const JsonValue& value);

private:
    const SettingValue* Find(std::string_view name) const;
};

// Eastern Arabic and Persian digits become ASCII ones, and ",", "/", the Arabic decimal sign and the Arabic comma
// become ".".
std::string NormaliseNumber(std::string_view text);

}  // namespace pelmix::shooter
