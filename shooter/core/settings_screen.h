// The settings screen's logic: its tabs, and the widgets that show and change one setting each, a choice list or a
// slider. The view draws their labels; the profile keeps the values.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shooter/engine/world.h"

namespace pelmix::shooter {

class zv_RuntimeSettings : public Component {
public:
    struct WindowUI {
        GameObject* Window = nullptr;
        // Whether its tab can be pressed: every tab but the shown one's.
        bool ButtonPressable = true;
    };
    int defaultWindow = 0;
    std::vector<WindowUI> windows;
    bool autoSaveSettings = false;
    bool applySettingsOnChange = false;
    std::string titleText;

    static zv_RuntimeSettings* Instance(World& world);
    void OnCreate() override;
    void ChangeWindow(int index);
    void ApplySettings();
    void RevertAll();
    void ReloadAllWidgets();
};

class zv_SingleSettingsBinding : public Component {
public:
    std::string SettingKeyName;
    std::vector<std::string> optionsNames{"Disable", "Enable"};
    bool autoUpperCase = false;
    std::vector<std::function<void(int)>> onChange;
    int currentOption = 0;
    std::string optionText;

    void OnStart() override;
    void Load();
    void ApplySetting();
    void ChangeOption(bool forward);
    void ResetSelection();
    void SetOptions(std::vector<std::string> names, bool apply);
    void SetCurrentFromOptionName(std::string_view name);
    bool CurrentSelectionAsBool() const { return currentOption == 1; }
    void SaveValue();
    void ApplyCurrentValue(bool apply);

private:
    Routine WaitForData();
};

class zv_SingleSettingsSlider : public Component {
public:
    std::string SettingKeyName;
    std::string valueFormat = "{0}";
    float displayMultiplier = 1;
    float currentValue = 0;
    std::string valueText;

    void OnStart() override;
    void Load();
    void UpdateValue(float value);
    void ApplyCurrentValue();
    void ApplySetting();
    void SaveValue();
};

// The chooser beside a choice widget of the screen's display mode or of its resolution: it fills the widget's options
// from the platform and keeps what is chosen in "Display Mode" or "Resolution".
class zv_ResolutionSettings : public Component {
public:
    enum class SettingType { DisplayMode = 0, Resolution = 1 };
    SettingType settingType = SettingType::Resolution;
    zv_SingleSettingsBinding* settingsBinding = nullptr;

    // The names of the full-screen modes as the widget shows them: "Exclusive Full Screen", ...
    static std::vector<std::string> DisplayModeNames();
    // The widget's options from the platform, shown without applying anything; once, at the latest at the start.
    void Fill();
    // The widget's changes are kept from its start on.
    void OnStart() override;
    void OnChangeDisplayMode(int index);
    void OnChangeResolution(int index);

private:
    bool _filled = false;
};

}  // namespace pelmix::shooter
