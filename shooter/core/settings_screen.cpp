/*
 * Moves option values between the settings profile and the widgets that show them. Loading,
 * stepping and sliding end in the widget's ApplyCurrentValue, which rebuilds the text and passes
 * the value on to the profile; a choice widget also tells its listeners. The screen found through
 * Instance decides whether such a change is saved at once and, for choices, whether it is applied
 * at once. The chooser fills its widget quietly, then listens to it and records the pick in the
 * profile and, for a resolution, in the shared ResolutionHandlerData.
 */
#include "shooter/core/settings_screen.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "platform/log/log.h"
#include "shooter/core/game_data.h"
#include "shooter/core/game_texts.h"

namespace pelmix::shooter {

namespace {

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

zv_RuntimeSettingsProfile& Profile(World& world) {
    return GameDataOf(world).RuntimeSettings();
}

// A world without a settings screen counts as not saving, so a widget used there changes the
// profile without asking for a save.
bool AutoSave(World& world) {
    zv_RuntimeSettings* screen = zv_RuntimeSettings::Instance(world);
    return screen && screen->autoSaveSettings;
}

std::string NumberText(float value) {
    // Whole numbers without a point, others with up to two places.
    if (std::abs(value - std::round(value)) < 1e-4f) return fmt::format("{}", static_cast<int>(std::round(value)));
    std::string text = fmt::format("{:.2f}", value);
    while (text.back() == '0') text.pop_back();
    return text;
}

}  // namespace

zv_RuntimeSettings* zv_RuntimeSettings::Instance(World& world) {
    struct Cached {
        zv_RuntimeSettings* Found = nullptr;
    };
    auto& cached = world.Service<Cached>();
    // A null result is not final: while no screen is found, each call searches the world again, so
    // one created later is picked up.
    if (!cached.Found || cached.Found->Object().IsBeingDestroyed())
        cached.Found = world.FindComponent<zv_RuntimeSettings>();
    return cached.Found;
}

void zv_RuntimeSettings::OnCreate() {
    if (!windows.empty()) ChangeWindow(defaultWindow);
}

// An index outside the tabs leaves the shown one as it is. Every window is switched off before the
// chosen one goes on, so the old tab need not be remembered. A tab without a window object still
// becomes the unpressable one, but the title stays.
void zv_RuntimeSettings::ChangeWindow(int index) {
    if (index < 0 || index >= static_cast<int>(windows.size())) return;
    for (WindowUI& window : windows) {
        if (window.Window) window.Window->SetActive(false);
        window.ButtonPressable = true;
    }
    WindowUI& shown = windows[index];
    shown.ButtonPressable = false;
    if (!shown.Window) return;
    shown.Window->SetActive(true);
    // Titles are not translated: the window's name is its title.
    titleText = Upper(shown.Window->Name());
}

void zv_RuntimeSettings::ApplySettings() {
    World& world = GetWorld();
    Profile(world).SaveSettings(PreferencesOf(world));
    // Mode 2 sizes the screen by CurrentResolutionRelativeID, which OnChangeResolution has set.
    Profile(world).ApplySettings(world, 2, true);
}

void zv_RuntimeSettings::RevertAll() {
    World& world = GetWorld();
    Preferences& preferences = PreferencesOf(world);
    // The stored entries go before the cache is reset and the widgets reload, since a reload
    // writes what it reads back into the profile.
    Profile(world).DeleteSavedSettings(preferences);
    preferences.Remove(PropertiesKeys::GetUniqueKey("framerateid"));
    preferences.Save();
    GameDataOf(world).ResetRuntimeSettingsCache();
    ReloadAllWidgets();
    ApplySettings();
}

void zv_RuntimeSettings::ReloadAllWidgets() {
    for (auto* choice : Object().GetComponentsInChildren<zv_SingleSettingsBinding>(true)) choice->Load();
    for (auto* slider : Object().GetComponentsInChildren<zv_SingleSettingsSlider>(true)) slider->Load();
}

void zv_SingleSettingsBinding::OnStart() {
    if (SettingKeyName.empty()) {
        ApplyCurrentValue(true);
        return;
    }
    StartRoutine(WaitForData());
}

Routine zv_SingleSettingsBinding::WaitForData() {
    // The game data is read when first asked for, so it is there at once.
    GameDataOf(GetWorld());
    Load();
    co_return;
}

// A bool picks option 1 for true and 0 for false; an int is the option's place. Loading also runs
// the listeners and writes the value back, because it applies what it shows.
void zv_SingleSettingsBinding::Load() {
    // A widget of no setting of its own (a chooser's) keeps what its chooser gave it.
    if (SettingKeyName.empty()) return;
    World& world = GetWorld();
    auto value = Profile(world).GetSettingOf(PreferencesOf(world), SettingKeyName);
    if (value && std::holds_alternative<bool>(*value)) {
        currentOption = std::get<bool>(*value) ? 1 : 0;
    } else if (value && std::holds_alternative<int>(*value)) {
        currentOption = std::get<int>(*value);
    } else {
        Log::Warning("Setting {} is a invalid type", SettingKeyName);
        return;
    }
    ApplyCurrentValue(true);
}

void zv_SingleSettingsBinding::ApplyCurrentValue(bool apply) {
    // A place outside the list, such as 5 with three options, keeps the old text and passes
    // nothing on.
    if (currentOption == -1 || currentOption >= static_cast<int>(optionsNames.size()) || currentOption < 0) return;
    optionText = autoUpperCase ? Upper(optionsNames[currentOption]) : optionsNames[currentOption];
    if (apply) ApplySetting();
}

void zv_SingleSettingsBinding::ApplySetting() {
    // Listeners run before the key is checked, so a widget without a key still reports its changes
    // through them.
    for (auto& listener : onChange) listener(currentOption);
    if (SettingKeyName.empty()) return;
    World& world = GetWorld();
    Profile(world).SetSettingOf(PreferencesOf(world), SettingKeyName, currentOption, AutoSave(world));
    zv_RuntimeSettings* screen = zv_RuntimeSettings::Instance(world);
    // Mode 0 keeps the screen's size and mode out of this, so stepping through options does not
    // resize it.
    if (screen && screen->applySettingsOnChange) Profile(world).ApplySettings(world, 0, true);
}

void zv_SingleSettingsBinding::ChangeOption(bool forward) {
    int count = static_cast<int>(optionsNames.size());
    if (count == 0) return;
    // Adding count keeps the step back from going negative: with three options, 0 goes back to (0
    // - 1 + 3) % 3 = 2, and 2 goes forward to 0.
    currentOption = forward ? (currentOption + 1) % count : (currentOption - 1 + count) % count;
    ApplyCurrentValue(true);
}

void zv_SingleSettingsBinding::ResetSelection() {
    currentOption = 0;
    ApplyCurrentValue(true);
}

// With apply false, neither the listeners nor the profile hear of the reset to option 0, so a
// caller can set currentOption next and then show it, as Fill does.
void zv_SingleSettingsBinding::SetOptions(std::vector<std::string> names, bool apply) {
    optionsNames = std::move(names);
    currentOption = 0;
    ApplyCurrentValue(apply);
}

// The match is exact, case included, and an unknown name keeps the present option. The text is not
// rebuilt until ApplyCurrentValue runs.
void zv_SingleSettingsBinding::SetCurrentFromOptionName(std::string_view name) {
    auto found = std::ranges::find(optionsNames, name);
    if (found != optionsNames.end()) currentOption = static_cast<int>(found - optionsNames.begin());
}

void zv_SingleSettingsBinding::SaveValue() {
    Profile(GetWorld()).SaveSettings(PreferencesOf(GetWorld()));
}

void zv_SingleSettingsSlider::OnStart() {
    Load();
}

void zv_SingleSettingsSlider::Load() {
    World& world = GetWorld();
    auto value = Profile(world).GetSettingOf(PreferencesOf(world), SettingKeyName);
    // A slider takes only a float; for anything else it keeps its value and text.
    if (!value || !std::holds_alternative<float>(*value)) return;
    currentValue = std::get<float>(*value);
    ApplyCurrentValue();
}

void zv_SingleSettingsSlider::UpdateValue(float value) {
    currentValue = value;
    ApplyCurrentValue();
}

void zv_SingleSettingsSlider::ApplyCurrentValue() {
    // The multiplier touches the text alone: 0.5 with a multiplier of 100 shows as 50, while the
    // profile gets 0.5.
    valueText = FormatText(valueFormat, {NumberText(currentValue * displayMultiplier)});
    ApplySetting();
}

void zv_SingleSettingsSlider::ApplySetting() {
    World& world = GetWorld();
    Profile(world).SetSettingOf(PreferencesOf(world), SettingKeyName, currentValue, AutoSave(world));
}

void zv_SingleSettingsSlider::SaveValue() {
    Profile(GetWorld()).SaveSettings(PreferencesOf(GetWorld()));
}

std::vector<std::string> zv_ResolutionSettings::DisplayModeNames() {
    // The order must follow FullScreenMode, since the option's place is stored and read as that
    // enum's number.
    return {"Exclusive Full Screen", "Full Screen Window", "Maximized Window", "Windowed"};
}

void zv_ResolutionSettings::Fill() {
    if (!settingsBinding || _filled) return;
    // Set only once a widget is there, so a call made before settingsBinding is assigned can be
    // repeated later.
    _filled = true;
    World& world = GetWorld();
    zv_SingleSettingsBinding& widget = *settingsBinding;
    if (settingType == SettingType::Resolution) {
        FetchResolutions(world);
        std::vector<std::string> names;
        for (const ResolutionData& each : world.Service<ResolutionHandlerData>().resolutions)
            names.push_back(each.Name);
        widget.SetOptions(std::move(names), false);
        // The place is -1 while no resolution is known to be in use; the first option is shown
        // then.
        widget.currentOption = std::max(0, world.Service<ResolutionHandlerData>().CurrentResolutionRelativeID);
    } else {
        std::vector<std::string> names = DisplayModeNames();
        if (widget.autoUpperCase) {
            for (std::string& name : names) name = Upper(name);
        }
        widget.SetOptions(std::move(names), false);
        const int stored = Profile(world).Get(PreferencesOf(world), "Display Mode", -1);
        // The fallback of -1 marks that no int is kept, and the platform's present mode is shown
        // instead.
        widget.currentOption = stored >= 0 ? stored : static_cast<int>(world.Service<zv_ScreenPlatform>().Mode);
    }
    widget.ApplyCurrentValue(false);
}

void zv_ResolutionSettings::OnStart() {
    // The widget's own start has passed by now: only the player's choices reach the settings.
    Fill();
    if (!settingsBinding) return;
    if (settingType == SettingType::Resolution) {
        // The listener holds this chooser by pointer, so the chooser must stay alive as long as
        // the widget can call it.
        settingsBinding->onChange.push_back([this](int index) { OnChangeResolution(index); });
    } else {
        settingsBinding->onChange.push_back([this](int index) { OnChangeDisplayMode(index); });
    }
}

void zv_ResolutionSettings::OnChangeDisplayMode(int index) {
    World& world = GetWorld();
    Profile(world).SetSettingOf(PreferencesOf(world), "Display Mode", index, AutoSave(world));
}

void zv_ResolutionSettings::OnChangeResolution(int index) {
    World& world = GetWorld();
    auto& handler = world.Service<ResolutionHandlerData>();
    if (index < 0 || index >= static_cast<int>(handler.resolutions.size())) return;
    handler.CurrentResolutionRelativeID = index;
    // The widget counts offered sizes, the setting the platform's entries. If the platform lists
    // 1280 X 720 at two refresh rates and then 1920 X 1080, the latter is option 1 but is stored
    // as 2.
    handler.CurrentResolutionAbsoluteID = handler.resolutions[index].Index;
    Profile(world).SetSettingOf(PreferencesOf(world), "Resolution", handler.CurrentResolutionAbsoluteID,
                                AutoSave(world));
}

}  // namespace pelmix::shooter
