// The settings screen as the stage draws it: its windows and their widgets are objects under the world's settings
// screen, made the first time it opens, and the view reads their labels back.
#include <array>

#include "shooter/core/event_hub.h"
#include "shooter/core/game_data.h"
#include "shooter/core/settings_screen.h"
#include "shooter/hud/camera_views.h"
#include "shooter/view/hud/stage_menus.h"
#include "shooter/view/shooter_stage.h"

namespace pelmix::shooter {

namespace {

// One widget of a window: a slider when it has a range, else a choice between off and on.
struct WidgetPlan {
    const char* Key;
    float Min = 0, Max = 0, Step = 0;
    const char* Format = "{0}";
    float Multiplier = 1;
};

struct WindowPlan {
    const char* Name;
    std::vector<WidgetPlan> Widgets;
};

const std::array<WindowPlan, 3>& Plan() {
    static const std::array<WindowPlan, 3> plan{{
        {"Controls",
         {{"Sensitivity", 0.1f, 10, 0.1f}, {"Aim Sensitivity", 0.1f, 5, 0.1f}, {"MouseH Invert"}, {"MouseV Invert"}}},
        {"Display", {{"FOV", 50, 100, 1}, {"Weapon FOV", 40, 80, 1}, {"Show Ping"}}},
        {"Audio", {{"Audio"}, {"Volume", 0, 1, 0.05f, "{0}%", 100}}},
    }};
    return plan;
}

// The screen with its windows and widgets, made once a world.
zv_RuntimeSettings* BuildScreen(World& world) {
    zv_RuntimeSettings* screen = zv_RuntimeSettings::Instance(world);
    if (!screen || !screen->windows.empty()) return screen;
    screen->autoSaveSettings = true;
    screen->applySettingsOnChange = true;
    for (const WindowPlan& plan : Plan()) {
        GameObject& window = world.CreateObject(plan.Name, &screen->Object());
        for (const WidgetPlan& widget : plan.Widgets) {
            GameObject& row = world.CreateObject(widget.Key, &window);
            if (widget.Max > widget.Min) {
                auto& slider = row.AddComponent<zv_SingleSettingsSlider>();
                slider.SettingKeyName = widget.Key;
                slider.valueFormat = widget.Format;
                slider.displayMultiplier = widget.Multiplier;
            } else {
                row.AddComponent<zv_SingleSettingsBinding>().SettingKeyName = widget.Key;
            }
        }
        screen->windows.push_back({&window});
    }
    screen->ChangeWindow(screen->defaultWindow);
    screen->ReloadAllWidgets();
    return screen;
}

const WidgetPlan* FindPlan(std::string_view key) {
    for (const WindowPlan& window : Plan()) {
        for (const WidgetPlan& widget : window.Widgets) {
            if (key == widget.Key) return &widget;
        }
    }
    return nullptr;
}

}  // namespace

void StageMenus::openSettings(bool open) {
    World* world = _stage.world();
    if (!world) return;
    zv_RuntimeSettings* screen = BuildScreen(*world);
    if (!screen) return;
    if (open) {
        screen->ReloadAllWidgets();
    } else if (_settings.value("open").toBool()) {
        screen->ApplySettings();
    }
    _settings["open"] = open;
    ReadSettings();
}

void StageMenus::showSettingsWindow(int index) {
    zv_RuntimeSettings* screen = _stage.world() ? BuildScreen(*_stage.world()) : nullptr;
    if (!screen) return;
    screen->ChangeWindow(index);
    ReadSettings();
}

void StageMenus::stepSetting(const QString& key, bool forward) {
    zv_RuntimeSettings* screen = _stage.world() ? BuildScreen(*_stage.world()) : nullptr;
    if (!screen) return;
    for (auto* choice : screen->Object().GetComponentsInChildren<zv_SingleSettingsBinding>(true)) {
        if (choice->SettingKeyName == key.toStdString()) choice->ChangeOption(forward);
    }
    ReadSettings();
}

void StageMenus::slideSetting(const QString& key, double value) {
    zv_RuntimeSettings* screen = _stage.world() ? BuildScreen(*_stage.world()) : nullptr;
    if (!screen) return;
    for (auto* slider : screen->Object().GetComponentsInChildren<zv_SingleSettingsSlider>(true)) {
        if (slider->SettingKeyName == key.toStdString()) slider->UpdateValue(static_cast<float>(value));
    }
    ReadSettings();
}

void StageMenus::applySettings() {
    zv_RuntimeSettings* screen = _stage.world() ? BuildScreen(*_stage.world()) : nullptr;
    if (!screen) return;
    screen->ApplySettings();
    ReadSettings();
}

void StageMenus::revertSettings() {
    zv_RuntimeSettings* screen = _stage.world() ? BuildScreen(*_stage.world()) : nullptr;
    if (!screen) return;
    screen->RevertAll();
    ReadSettings();
}

void StageMenus::setViewMode(int mode) {
    World* world = _stage.world();
    if (!world) return;
    world->Service<zv_CameraViewUISetting>().OnChange(mode);
    world->Service<zv_EventHandler>().DispatchGameSettingsChange();
    emit _stage.framed();
}

void StageMenus::ReadSettings() {
    zv_RuntimeSettings* screen = _stage.world() ? zv_RuntimeSettings::Instance(*_stage.world()) : nullptr;
    const bool open = _settings.value("open").toBool() && screen;
    QVariantMap read{{"open", open}};
    if (open) {
        read["title"] = QString::fromStdString(screen->titleText);
        QVariantList windows, rows;
        for (const auto& window : screen->windows) {
            windows.append(QVariantMap{{"name", QString::fromStdString(window.Window->Name()).toUpper()},
                                       {"pressable", window.ButtonPressable}});
            if (window.ButtonPressable) continue;
            for (GameObject* row : window.Window->Children()) {
                const WidgetPlan* plan = FindPlan(row->Name());
                if (!plan) continue;
                QVariantMap entry{{"key", QString::fromStdString(row->Name())},
                                  {"label", QString::fromStdString(row->Name()).toUpper()}};
                if (auto* slider = row->GetComponent<zv_SingleSettingsSlider>()) {
                    entry["kind"] = "slider";
                    entry["text"] = QString::fromStdString(slider->valueText);
                    entry["value"] = slider->currentValue;
                    entry["min"] = plan->Min;
                    entry["max"] = plan->Max;
                    entry["step"] = plan->Step;
                } else if (auto* choice = row->GetComponent<zv_SingleSettingsBinding>()) {
                    entry["kind"] = "choice";
                    entry["text"] = QString::fromStdString(choice->optionText).toUpper();
                    entry["value"] = choice->currentOption;
                }
                rows.append(entry);
            }
        }
        read["windows"] = windows;
        read["rows"] = rows;
    }
    if (read != _settings) {
        _settings = read;
        emit settingsChanged();
    }
}

}  // namespace pelmix::shooter
