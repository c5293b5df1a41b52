// The settings screen as the stage draws it: its windows and their widgets are objects under the world's settings
// screen, made the first time it opens, and the view reads their labels back.
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>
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
    // Names the row object, and is what FindPlan and the view's slots look a row up by, so it must
    // be unique across the windows: FindPlan returns the first match.
    const char* Key;
    // BuildScreen makes a slider only when Max is above Min, so a plan that leaves these at zero
    // becomes a choice. Step goes to the view alone; the slider component isn't given it.
    float Min = 0, Max = 0, Step = 0;
    const char* Format = "{0}";
    float Multiplier = 1;
    // A choice filled from the platform's screen, off a phone only.
    bool Screen = false;
    // What the row says, where the setting's name is not words a player reads; else the name itself.
    const char* Label = nullptr;
};

struct WindowPlan {
    const char* Name;
    std::vector<WidgetPlan> Widgets;
};

// Built on the first call and kept for the life of the program, so the pointers FindPlan hands out
// stay valid. The order here is the order of screen->windows: Controls is 0, Display 1, Audio 2.
const std::array<WindowPlan, 3>& Plan() {
    static const std::array<WindowPlan, 3> plan{{
        {"Controls",
         {{"Sensitivity", 0.1f, 10, 0.1f},
          {"Aim Sensitivity", 0.1f, 5, 0.1f},
          {.Key = "MouseH Invert", .Label = "Invert horizontal look"},
          {.Key = "MouseV Invert", .Label = "Invert vertical look"}}},
        {"Display",
         {{"FOV", 50, 100, 1},
          {"Weapon FOV", 40, 80, 1},
          {"Show Ping"},
          {.Key = "Display Mode", .Screen = true},
          {.Key = "Resolution", .Screen = true}}},
        {"Audio", {{"Audio"}, {"Volume", 0, 1, 0.05f, "{0}%", 100}}},
    }};
    return plan;
}

// The app's window, whose mode and size the settings change.
QWindow* AppWindow() {
    // The focused window wins; without one, the first visible top-level window stands in. The
    // result is null while nothing is visible, so callers have to check it.
    if (QWindow* focused = QGuiApplication::focusWindow()) return focused;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible()) return window;
    }
    return nullptr;
}

// The sizes offered on the window's screen: the usual wide ones that fit it, and the screen's own.
void ReadScreen(zv_ScreenPlatform& platform, const QWindow* window) {
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    // On a phone only this flag is set. The sizes, the mode and SetResolution keep what they held,
    // and BuildScreen leaves out the rows that would need them.
    platform.IsMobile = true;
    return;
#endif
    // With two monitors the sizes must fit the one the window is on; the primary screen serves
    // when there is no window or it has no screen yet.
    const QScreen* display = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!display) return;
    platform.IsMobile = false;
    const QSize size = display->size();
    platform.Screen = {size.width(), size.height(), static_cast<int>(display->refreshRate())};
    const int rate = static_cast<int>(display->refreshRate());
    // Emptied first, so a second reading into the same platform doesn't list the sizes twice.
    platform.Resolutions.clear();
    for (const QSize each :
         {QSize(640, 360), QSize(800, 450), QSize(960, 540), QSize(1024, 576), QSize(1280, 720), QSize(1366, 768),
          QSize(1600, 900), QSize(1920, 1080), QSize(2560, 1440), QSize(3840, 2160)}) {
        // Both sides must fit, and the screen's own size is left for the line after the loop so it
        // isn't listed twice. On a 1366 x 768 screen the loop adds the five sizes up to 1280 x
        // 720, and the screen's own follows at index 5.
        if (each.width() <= size.width() && each.height() <= size.height() && each != size)
            platform.Resolutions.push_back({each.width(), each.height(), rate});
    }
    platform.Resolutions.push_back({size.width(), size.height(), rate});
    // The window's own size among them, where it is none of the usual.
    platform.Current = window ? ScreenResolution{window->width(), window->height(), rate}
                              : ScreenResolution{size.width(), size.height(), rate};
    // The rate is left out of the comparison: two entries of one size are the same choice.
    const auto same = [&](const ScreenResolution& each) {
        return each.width == platform.Current.width && each.height == platform.Current.height;
    };
    // Last, so that the usual sizes keep their places whatever the window's size: the choice is kept by its place, and
    // a place that meant 800 X 450 when it was chosen means it again at the next start.
    if (std::ranges::none_of(platform.Resolutions, same)) platform.Resolutions.push_back(platform.Current);
    const Qt::WindowStates state = window ? window->windowStates() : Qt::WindowNoState;
    // Full screen is tested first because Qt's window states are flags that can be set together,
    // and a full-screen window may still carry the maximized one.
    platform.Mode = state & Qt::WindowFullScreen  ? FullScreenMode::FullScreenWindow
                    : state & Qt::WindowMaximized ? FullScreenMode::MaximizedWindow
                                                  : FullScreenMode::Windowed;
    // Captures nothing and finds the window at the time of the call, so the stored function never
    // holds a pointer to a window that has since been destroyed.
    platform.SetResolution = [](int width, int height, FullScreenMode mode) {
        QWindow* target = AppWindow();
        if (!target) return;
        switch (mode) {
            case FullScreenMode::ExclusiveFullScreen:
            case FullScreenMode::FullScreenWindow: target->showFullScreen(); break;
            case FullScreenMode::MaximizedWindow: target->showMaximized(); break;
            case FullScreenMode::Windowed:
                // Leaves full screen or maximized first, so that the size is given to a normal
                // window. The other modes ignore width and height.
                target->showNormal();
                target->resize(width, height);
                break;
        }
    };
}

void ReadScreen(World& world) {
    ReadScreen(world.Service<zv_ScreenPlatform>(), AppWindow());
}

// The screen with its windows and widgets, made once a world.
zv_RuntimeSettings* BuildScreen(World& world) {
    zv_RuntimeSettings* screen = zv_RuntimeSettings::Instance(world);
    // Windows already on the screen mean it was built, which is what keeps this to once a world;
    // the slots below can therefore call it freely, and whichever comes first does the building.
    if (!screen || !screen->windows.empty()) return screen;
    // Has to come before the phone check below, since this reading is what sets IsMobile.
    ReadScreen(world);
    const bool phone = world.Service<zv_ScreenPlatform>().IsMobile;
    screen->autoSaveSettings = true;
    screen->applySettingsOnChange = true;
    for (const WindowPlan& plan : Plan()) {
        GameObject& window = world.CreateObject(plan.Name, &screen->Object());
        for (const WidgetPlan& widget : plan.Widgets) {
            // On a phone Display has three rows instead of five.
            if (widget.Screen && phone) continue;
            GameObject& row = world.CreateObject(widget.Key, &window);
            if (widget.Screen) {
                auto& choice = row.AddComponent<zv_SingleSettingsBinding>();
                auto& chooser = row.AddComponent<zv_ResolutionSettings>();
                // The chooser works through the binding beside it on the same row, so the link is
                // made before Fill.
                chooser.settingsBinding = &choice;
                // The string_view makes this compare the text; two plain char pointers would
                // compare addresses.
                chooser.settingType = std::string_view(widget.Key) == "Resolution"
                                          ? zv_ResolutionSettings::SettingType::Resolution
                                          : zv_ResolutionSettings::SettingType::DisplayMode;
                // Its options at once, for the screen's first reading.
                chooser.Fill();
            } else if (widget.Max > widget.Min) {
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
    // Only after the loop, when the windows it chooses among are all in the list.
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
        // Only a change from open to closed applies the settings; closing a screen that is already
        // closed leaves them alone.
        screen->ApplySettings();
    }
    // Set before ReadSettings, which takes the open state from this map. Opening still signals a
    // change, because the new reading adds the title, windows and rows that the closed map lacks.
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
        // Matched by the row's object name, because BuildScreen gives the Display Mode and
        // Resolution bindings no SettingKeyName.
        if (choice->Object().Name() == key.toStdString()) choice->ChangeOption(forward);
    }
    ReadSettings();
}

void StageMenus::slideSetting(const QString& key, double value) {
    zv_RuntimeSettings* screen = _stage.world() ? BuildScreen(*_stage.world()) : nullptr;
    if (!screen) return;
    for (auto* slider : screen->Object().GetComponentsInChildren<zv_SingleSettingsSlider>(true)) {
        // A slider's SettingKeyName is the same text as its row's name, so the key the view got
        // from ReadSettings finds it. A key that no slider has changes nothing.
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
    // The new mode is set before the event goes out, so listeners that read the setting find the
    // new value. None of this needs the settings screen to have been built.
    world->Service<zv_CameraViewUISetting>().OnChange(mode);
    world->Service<zv_EventHandler>().DispatchGameSettingsChange();
    emit _stage.framed();
}

void StageMenus::ReadSettings() {
    // Asks for the instance rather than BuildScreen, so a reading never creates the windows. With
    // no world or no screen the result is a closed map holding just "open".
    zv_RuntimeSettings* screen = _stage.world() ? zv_RuntimeSettings::Instance(*_stage.world()) : nullptr;
    const bool open = _settings.value("open").toBool() && screen;
    QVariantMap read{{"open", open}};
    if (open) {
        read["title"] = QString::fromStdString(screen->titleText);
        QVariantList windows, rows;
        // The rows of the longest window, which the screen keeps room for in every window.
        int mostRows = 0;
        for (const auto& window : screen->windows) {
            windows.append(QVariantMap{{"name", QString::fromStdString(window.Window->Name()).toUpper()},
                                       {"pressable", window.ButtonPressable}});
            // Counted ahead of the skip below, so that hidden windows count too. Off a phone the
            // counts are 4, 5 and 2, giving 5; on a phone Display drops to 3 and the answer is 4.
            const auto planned = std::ranges::count_if(
                window.Window->Children(), [](GameObject* row) { return FindPlan(row->Name()) != nullptr; });
            mostRows = std::max(mostRows, static_cast<int>(planned));
            // The window whose button can't be pressed is the one being shown, and only its rows
            // are sent.
            if (window.ButtonPressable) continue;
            for (GameObject* row : window.Window->Children()) {
                const WidgetPlan* plan = FindPlan(row->Name());
                if (!plan) continue;
                // The key keeps its own case because the view passes it back to stepSetting and
                // slideSetting, which compare it exactly; only the label is put in capitals.
                QVariantMap entry{
                    {"key", QString::fromStdString(row->Name())},
                    {"label", QString::fromUtf8(plan->Label ? plan->Label : row->Name().c_str()).toUpper()}};
                if (auto* slider = row->GetComponent<zv_SingleSettingsSlider>()) {
                    entry["kind"] = "slider";
                    entry["text"] = QString::fromStdString(slider->valueText);
                    entry["value"] = slider->currentValue;
                    // The range and step come from the plan, while the text and value come from
                    // the live component. Volume thus runs from 0 to 1 in steps of 0.05, whatever
                    // its text shows.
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
        read["mostRows"] = mostRows;
    }
    // The whole map is compared, so a call that altered nothing the view shows emits no signal.
    if (read != _settings) {
        _settings = read;
        emit settingsChanged();
    }
}

// Sets the kept mode on the window itself but hands a kept size back for the caller to apply;
// nullopt means there is no size to change. It reads into a platform of its own, so it needs no
// world.
std::optional<QSize> ApplyKeptDisplay(Preferences& store, QWindow& window) {
    zv_ScreenPlatform platform;
    ReadScreen(platform, &window);
    const std::optional<KeptDisplay> kept = KeptDisplayOf(store, platform);
    if (!kept) return std::nullopt;
    switch (kept->Mode) {
        case FullScreenMode::ExclusiveFullScreen:
        case FullScreenMode::FullScreenWindow: window.showFullScreen(); break;
        case FullScreenMode::MaximizedWindow: window.showMaximized(); break;
        case FullScreenMode::Windowed: break;
    }
    // The window's own size, where none is kept that still fits, leaves its frame as it is.
    if (kept->Size.width == platform.Current.width && kept->Size.height == platform.Current.height) return std::nullopt;
    // Current was read before the mode was changed above, so the test is against the size the
    // window came in with: kept 1600 x 900 against 1280 x 720 returns 1600 x 900.
    return QSize(kept->Size.width, kept->Size.height);
}

}  // namespace pelmix::shooter
