// The player's options by name, each with a type and a default, stored one preference entry each, and applied to
// the sound, the drawing and whoever listens for settings changes.
#pragma once

#include <functional>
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
    // Quality, filtering, anti-aliasing, audio, volume and the effects, the screen's mode and size off a phone, then
    // the settings-change news when asked.
    void ApplySettings(World& world, int resolutionMode, bool dispatch);
    // The screen's mode and size from "Display Mode" and the chosen resolution: mode 0 leaves them, mode 1 takes the
    // platform's resolution at the absolute place (the list rebuilt first), mode 2 the list's at the relative one.
    void ApplyResolutionSettings(World& world, int resolutionMode);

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

// A screen size with its refresh rate.
struct ScreenResolution {
    int width = 0, height = 0, refreshRate = 0;
};

// The platform's full-screen modes, in their order.
enum class FullScreenMode { ExclusiveFullScreen = 0, FullScreenWindow = 1, MaximizedWindow = 2, Windowed = 3 };

// The platform's screen as the settings see it: the sizes it offers, how it shows now and the call that changes it.
// A phone, or a platform without a screen to change, keeps the values and changes nothing.
struct zv_ScreenPlatform {
    zv_ScreenPlatform() = default;
    explicit zv_ScreenPlatform(World&) {}
    bool IsMobile = true;
    std::vector<ScreenResolution> Resolutions;
    ScreenResolution Current;
    // The screen's own size; none when unknown.
    ScreenResolution Screen;
    FullScreenMode Mode = FullScreenMode::Windowed;
    std::function<void(int width, int height, FullScreenMode mode)> SetResolution;
};

// The resolutions offered, one a size: its place in the platform's list and its name ("1280 X 720").
struct ResolutionData {
    int Index = 0;
    std::string Name;
    ScreenResolution resolution;
};

struct ResolutionHandlerData {
    explicit ResolutionHandlerData(World&) {}
    std::vector<ResolutionData> resolutions;
    int CurrentResolutionAbsoluteID = -1;
    int CurrentResolutionRelativeID = -1;
};

// The offered resolutions rebuilt from the platform's: one a size (refresh rates merged), and the places of the one
// in use, the chosen "Resolution" when it is one of the platform's, else the screen's.
void FetchResolutions(World& world);

// The screen's mode and size that the settings keep, for a program that starts again.
struct KeptDisplay {
    FullScreenMode Mode = FullScreenMode::Windowed;
    ScreenResolution Size;
};

// None on a phone, or while no mode is kept ("Display Mode" stored, one of the platform's modes). The size is the
// platform's at the kept "Resolution" place; the window's own (`Current`) where no place is kept, the place is none of
// the platform's list, or its size is larger than the screen.
std::optional<KeptDisplay> KeptDisplayOf(Preferences& preferences, const zv_ScreenPlatform& platform);

// Eastern Arabic and Persian digits become ASCII ones, and ",", "/", the Arabic decimal sign and the Arabic comma
// become ".".
std::string NormaliseNumber(std::string_view text);

}  // namespace pelmix::shooter
