/*
 * Reads, changes, saves and applies the game's settings, each kept as text in the preferences
 * under a key made from its name. A read takes the stored text first and the profile's own Value
 * as fallback, then parses it by the setting's type. Changes go through SetSettingValue and may
 * wait in memory until SaveSettings writes them. ApplySettings hands the values to graphics,
 * sound, the event hub and, off mobile, the screen. The resolution code works with two indexes:
 * one into the platform's full list and one into a list without repeated sizes.
 */
#include "shooter/core/runtime_settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include <fmt/format.h>

#include "platform/log/log.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/game_data.h"
#include "shooter/core/properties.h"
#include "shooter/engine/sound.h"

namespace pelmix::shooter {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// The whole text must be a number that fits: "12px", "1.5" and an overflowing value all give none.
// The plus is removed by hand because std::from_chars does not accept one.
std::optional<int> ParseInteger(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// std::to_chars writes the shortest text that reads back as the same float, with a point whatever
// the locale, so ParseFloat can restore it exactly: 0.1f gives "0.1".
std::string FloatText(float value) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// A flag must be written as "1" or "0", since GetValue takes only "1" as true.
std::string TextOf(const SettingData& value) {
    if (auto* flag = std::get_if<bool>(&value)) return *flag ? "1" : "0";
    if (auto* number = std::get_if<int>(&value)) return std::to_string(*number);
    if (auto* number = std::get_if<float>(&value)) return FloatText(*number);
    return std::get<std::string>(value);
}

}  // namespace

// Makes number text typed with other separators or digits readable to the parsers: "1,5" becomes
// "1.5". There is no notion of thousands, so "1,234.5" becomes "1.234.5" and fails to parse.
std::string NormaliseNumber(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            out += byte == ',' || byte == '/' ? '.' : static_cast<char>(byte);
            ++i;
            continue;
        }
        // Two-byte letters are all that is mapped; anything longer is copied.
        if ((byte & 0xE0) == 0xC0 && i + 1 < text.size()) {
            // Joins the low five bits of the first byte and the low six of the second. The bytes
            // D9 A5 give 0x640 + 0x25 = 0x665, an Arabic-Indic digit that is written as "5".
            char32_t code = ((byte & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
            if (code >= 0x0660 && code <= 0x0669)
                out += static_cast<char>('0' + (code - 0x0660));
            else if (code >= 0x06F0 && code <= 0x06F9)
                out += static_cast<char>('0' + (code - 0x06F0));
            else if (code == 0x066B || code == 0x060C)
                out += '.';
            else
                out.append(text.substr(i, 2));
            i += 2;
            continue;
        }
        out += text[i++];
    }
    return out;
}

// For example "Zorv.msetting.Volume". The key uses the spelling of Name exactly, although Find
// ignores case, so changing the case of a name in the profile loses the value stored under it.
std::string SettingValue::StorageKey() const {
    return std::string(PropertiesKeys::ProductName) + ".msetting." + Name;
}

// Value is only the fallback for a key with no stored text. Flags and strings are returned at once
// and cannot fail; numbers go through the parsing and repair below.
SettingData SettingValue::GetValue(Preferences& preferences) const {
    std::string text = preferences.GetString(StorageKey(), Value);
    switch (valueType) {
        case SettingValueType::Bool: return text == "1";
        case SettingValueType::String: return text;
        case SettingValueType::Integer:
        case SettingValueType::Float: break;
    }
    bool integer = valueType == SettingValueType::Integer;
    auto parse = [&](const std::string& from) -> std::optional<SettingData> {
        std::string normal = NormaliseNumber(from);
        if (integer) {
            if (auto value = ParseInteger(normal)) return SettingData(*value);
        } else if (auto value = ParseFloat(normal)) {
            return SettingData(*value);
        }
        return std::nullopt;
    };
    if (auto value = parse(text)) return *value;
    Log::Warning("Can't parse the settings '{}' with the value: {}, restoring default '{}'", Name, text, Value);
    // Stored text that cannot be parsed is replaced by the default, so the warning does not return
    // at the next read. Preferences are changed here but not saved.
    if (auto value = parse(Value)) {
        preferences.SetString(StorageKey(), TextOf(*value));
        return *value;
    }
    // Reached when the default is unreadable too, such as an empty Value for a number. Zero is
    // returned and nothing is stored.
    return integer ? SettingData(0) : SettingData(0.f);
}

// Without `save` the new text waits in Value, and hasBeenModified tells SaveSettings to write it
// later. Value is also the fallback of GetValue, so from now on that fallback is the last text
// set, not the one from the profile.
void SettingValue::SetSettingValue(Preferences& preferences, const SettingData& value, bool save) {
    Value = TextOf(value);
    hasBeenModified = true;
    if (!save) return;
    preferences.SetString(StorageKey(), Value);
    preferences.Save();
    hasBeenModified = false;
}

// Names match without regard to case, and the first match wins. The pointer leads into
// settingValues, so it must not be kept across a change of that list.
const SettingValue* zv_RuntimeSettingsProfile::Find(std::string_view name) const {
    for (const SettingValue& setting : settingValues) {
        if (SameIgnoringCase(setting.Name, name)) return &setting;
    }
    return nullptr;
}

std::optional<SettingData> zv_RuntimeSettingsProfile::GetSettingOf(Preferences& preferences,
                                                                   std::string_view name) const {
    const SettingValue* setting = Find(name);
    if (!setting) {
        Log::Warning("The setting {} has not been defined in the current setting profile in GameData.", name);
        return std::nullopt;
    }
    return setting->GetValue(preferences);
}

void zv_RuntimeSettingsProfile::SetSettingOf(Preferences& preferences, std::string_view name, const SettingData& value,
                                             bool save) {
    // Find is const and so returns a const pointer, but the setting belongs to this non-const
    // profile, so writing through it is allowed.
    auto* setting = const_cast<SettingValue*>(Find(name));
    if (!setting) {
        Log::Warning("The setting {} has not been defined in the current setting profile in GameData.", name);
        return;
    }
    setting->SetSettingValue(preferences, value, save);
}

bool zv_RuntimeSettingsProfile::HasSettingDefinedFor(std::string_view name) const {
    return Find(name) != nullptr;
}

// Writes only the settings changed since their last save, then saves the preferences once for all
// of them.
void zv_RuntimeSettingsProfile::SaveSettings(Preferences& preferences) {
    for (SettingValue& setting : settingValues) {
        if (!setting.hasBeenModified) continue;
        preferences.SetString(setting.StorageKey(), setting.Value);
        setting.hasBeenModified = false;
    }
    preferences.Save();
}

// Only the stored texts go. Value stays in memory as it is, so later reads fall back to it.
void zv_RuntimeSettingsProfile::DeleteSavedSettings(Preferences& preferences) {
    for (const SettingValue& setting : settingValues) preferences.Remove(setting.StorageKey());
    preferences.Save();
}

void zv_RuntimeSettingsProfile::ApplySettings(World& world, int resolutionMode, bool dispatch) {
    Preferences& preferences = PreferencesOf(world);
    auto& graphics = world.Service<GraphicsSettings>();
    // The current value is passed as the fallback, here and for the volume, so that a setting
    // without a value of its own leaves the service as it was.
    graphics.Quality = Get(preferences, "Quality", graphics.Quality);
    graphics.Anisotropic = Get(preferences, "Anisotropic", graphics.Anisotropic);
    graphics.Antialiasing = Get(preferences, "Antialiasing", graphics.Antialiasing);
    auto& sound = world.Service<SoundSystem>();
    sound.SetPaused(!Get(preferences, "Audio", true));
    sound.Volume = Get(preferences, "Volume", sound.Volume);
    auto& hub = world.Service<zv_EventHandler>();
    // Antialiasing is taken from the graphics service, so it must have been updated above before
    // this call.
    hub.SetEffectChange(Get(preferences, "CrAberration", false), graphics.Antialiasing != 0,
                        Get(preferences, "Bloom", false), Get(preferences, "SSAO", false),
                        Get(preferences, "MotionBlur", false));
    // Screen modes and resolutions are a phone's own: only elsewhere are they changed.
    if (!world.Service<zv_ScreenPlatform>().IsMobile) ApplyResolutionSettings(world, resolutionMode);
    // Sent last, so that listeners find graphics, sound and screen already updated.
    if (dispatch) hub.DispatchGameSettingsChange();
}

// Mode 0 leaves the screen alone. Mode 1 rebuilds the list and applies the stored resolution
// through the absolute index; mode 2 applies the entry now selected in the handler's list through
// the relative index.
void zv_RuntimeSettingsProfile::ApplyResolutionSettings(World& world, int resolutionMode) {
    if (resolutionMode == 0) return;
    if (resolutionMode == 1) FetchResolutions(world);
    Preferences& preferences = PreferencesOf(world);
    const int mode = Get(preferences, "Display Mode", -1);
    // Without a valid stored display mode neither the mode nor the size is changed, though mode 1
    // has already refreshed the list.
    if (mode < 0 || mode > static_cast<int>(FullScreenMode::Windowed)) return;
    auto& platform = world.Service<zv_ScreenPlatform>();
    const auto& handler = world.Service<ResolutionHandlerData>();
    // The current size stays the target when the index in use is out of range, so the display mode
    // can still be applied.
    ScreenResolution target = platform.Current;
    if (resolutionMode == 2 && handler.CurrentResolutionRelativeID >= 0 &&
        handler.CurrentResolutionRelativeID < static_cast<int>(handler.resolutions.size())) {
        target = handler.resolutions[handler.CurrentResolutionRelativeID].resolution;
    } else if (resolutionMode == 1 && handler.CurrentResolutionAbsoluteID >= 0 &&
               handler.CurrentResolutionAbsoluteID < static_cast<int>(platform.Resolutions.size())) {
        target = platform.Resolutions[handler.CurrentResolutionAbsoluteID];
    }
    if (platform.SetResolution) platform.SetResolution(target.width, target.height, static_cast<FullScreenMode>(mode));
}

// Lists each size once and selects the stored one, or the current one if none is stored. With
// sizes 1280x720, 1280x720 and 1920x1080, the entries keep Index 0 and 2. A stored 2 gives
// absolute 2 and relative 1; a stored 1 gives 0 and 0, as its size is listed under its first
// place.
void FetchResolutions(World& world) {
    const auto& platform = world.Service<zv_ScreenPlatform>();
    auto& handler = world.Service<ResolutionHandlerData>();
    handler.resolutions.clear();
    for (size_t place = 0; place < platform.Resolutions.size(); ++place) {
        const ScreenResolution& each = platform.Resolutions[place];
        const bool taken = std::ranges::any_of(handler.resolutions, [&](const ResolutionData& entry) {
            return entry.resolution.width == each.width && entry.resolution.height == each.height;
        });
        if (taken) continue;
        handler.resolutions.push_back({static_cast<int>(place), fmt::format("{} X {}", each.width, each.height), each});
    }
    ScreenResolution reference = platform.Current;
    // The stored "Resolution" is a place in the platform's full list, not in the shortened one.
    const int chosen = GameDataOf(world).RuntimeSettings().Get(PreferencesOf(world), "Resolution", -1);
    if (chosen >= 0 && chosen < static_cast<int>(platform.Resolutions.size())) reference = platform.Resolutions[chosen];
    for (size_t place = 0; place < handler.resolutions.size(); ++place) {
        const ResolutionData& entry = handler.resolutions[place];
        // Sizes are unique in this list, so at most one entry matches. If none does, both indexes
        // keep their earlier values.
        if (entry.resolution.width != reference.width || entry.resolution.height != reference.height) continue;
        handler.CurrentResolutionAbsoluteID = entry.Index;
        handler.CurrentResolutionRelativeID = static_cast<int>(place);
    }
}

// Reads the stored display choice straight from the preferences, without a World or a profile. It
// gives none on mobile or without a valid display mode; a missing or unusable resolution only
// means that the current size is kept.
std::optional<KeptDisplay> KeptDisplayOf(Preferences& preferences, const zv_ScreenPlatform& platform) {
    if (platform.IsMobile) return std::nullopt;
    const auto stored = [&](const char* name) {
        // A temporary setting borrows the key format and parsing of SettingValue. Its name must be
        // spelled as in the profile, or the key will differ.
        const SettingValue setting{.Name = name, .valueType = SettingValueType::Integer, .Value = "-1"};
        if (!preferences.Has(setting.StorageKey())) return -1;
        const SettingData value = setting.GetValue(preferences);
        return std::holds_alternative<int>(value) ? std::get<int>(value) : -1;
    };
    const int mode = stored("Display Mode");
    if (mode < 0 || mode > static_cast<int>(FullScreenMode::Windowed)) return std::nullopt;
    KeptDisplay kept{.Mode = static_cast<FullScreenMode>(mode), .Size = platform.Current};
    const int place = stored("Resolution");
    if (place < 0 || place >= static_cast<int>(platform.Resolutions.size())) return kept;
    const ScreenResolution& chosen = platform.Resolutions[place];
    // A screen width of zero or less counts as unknown and skips the test. On a 1920x1080 screen a
    // stored 2560x1440 does not fit, so the current size remains.
    const bool fits = platform.Screen.width <= 0 ||
                      (chosen.width <= platform.Screen.width && chosen.height <= platform.Screen.height);
    if (fits && chosen.width > 0 && chosen.height > 0) kept.Size = chosen;
    return kept;
}

zv_RuntimeSettingsProfile zv_RuntimeSettingsProfile::FromJson(const JsonValue& value) {
    zv_RuntimeSettingsProfile profile;
    for (const JsonValue& setting : value["settingValues"].AsList()) {
        SettingValue entry;
        entry.Name = setting["Name"].AsString();
        std::string type = setting["valueType"].AsString("String");
        // A missing or unknown type becomes String, whose text is returned without parsing.
        entry.valueType = type == "Float"     ? SettingValueType::Float
                          : type == "Bool"    ? SettingValueType::Bool
                          : type == "Integer" ? SettingValueType::Integer
                                              : SettingValueType::String;
        entry.Value = setting["Value"].AsString();
        profile.settingValues.push_back(std::move(entry));
    }
    // A list, even an empty one, replaces the profile's built-in refresh rates; without a list
    // they stay.
    if (value["RefreshRates"].IsList()) {
        profile.RefreshRates.clear();
        for (const JsonValue& rate : value["RefreshRates"].AsList())
            profile.RefreshRates.push_back(static_cast<int>(rate.AsInt()));
    }
    return profile;
}

}  // namespace pelmix::shooter
