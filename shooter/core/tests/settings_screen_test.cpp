/*
 * Checks the settings screen, from its widgets down to the stored preferences, and how a kept
 * display mode and size are read back at a start. The fixture builds a screen with two windows and
 * one widget in each. A change goes from the widget through the runtime settings into the
 * preferences, and the tests look at both ends. The display test leaves the widgets alone and asks
 * KeptDisplayOf directly, with a described platform and preferences of its own.
 */
#include "shooter/core/settings_screen.h"

#include <gtest/gtest.h>

#include <tuple>

#include "platform/async/virtual_loop.h"
#include "shooter/core/game_data.h"

namespace pelmix::shooter {
namespace {

class SettingsScreenTest : public ::testing::Test {
protected:
    SettingsScreenTest() {
        // Lets a widget's change reach the preferences at once, which the first test reads without
        // saving anything itself.
        screen.autoSaveSettings = true;
        GameObject& graphics = world.CreateObject("graphics", &screen.Object());
        GameObject& controls = world.CreateObject("controls", &screen.Object());
        screen.windows = {{&graphics}, {&controls}};
        bloom = &graphics.AddComponent<zv_SingleSettingsBinding>();
        bloom->SettingKeyName = "Bloom";
        bloom->autoUpperCase = true;
        sensitivity = &controls.AddComponent<zv_SingleSettingsSlider>();
        sensitivity->SettingKeyName = "Sensitivity";
        sensitivity->valueFormat = "{0}x";
        // The frame comes last, after the widgets have their keys and formats: the tests read the
        // shown texts without running another.
        world.Frame();
    }
    Preferences& preferences() { return PreferencesOf(world); }

    VirtualLoop loop;
    World world{{&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT}};
    // Lives in the world and is made by it, so this reference has to stay below the world's
    // declaration.
    zv_RuntimeSettings& screen = world.CreateObject("Settings").AddComponent<zv_RuntimeSettings>();
    zv_SingleSettingsBinding* bloom = nullptr;
    zv_SingleSettingsSlider* sensitivity = nullptr;
};

TEST_F(SettingsScreenTest, WidgetsShowTheirSettingsAndStoreEachChange) {
    EXPECT_EQ(bloom->optionText, "ENABLE");
    EXPECT_EQ(sensitivity->valueText, "3x");
    // Bloom starts at option 1, shown as ENABLE. The step with true lands on option 0, stored as
    // "0", and the step with false leads back to 1.
    bloom->ChangeOption(true);
    EXPECT_EQ(bloom->optionText, "DISABLE");
    EXPECT_EQ(preferences().GetString("Zorv.msetting.Bloom"), "0");
    bloom->ChangeOption(false);
    EXPECT_EQ(bloom->currentOption, 1);
    sensitivity->UpdateValue(2.25f);
    EXPECT_EQ(sensitivity->valueText, "2.25x");
    EXPECT_EQ(preferences().GetString("Zorv.msetting.Sensitivity"), "2.25");

    screen.ChangeWindow(1);
    EXPECT_FALSE(screen.windows[0].Window->ActiveSelf());
    EXPECT_TRUE(screen.windows[1].Window->ActiveSelf());
    // The shown window's own button is locked, and the title is the window's name in capitals.
    EXPECT_FALSE(screen.windows[1].ButtonPressable);
    EXPECT_EQ(screen.titleText, "CONTROLS");
}

TEST_F(SettingsScreenTest, RevertingBringsBackTheDefaultsEvenAfterSaving) {
    sensitivity->UpdateValue(7);
    bloom->ChangeOption(true);
    // Applied first, so that the revert has to undo stored values and not just pending ones.
    screen.ApplySettings();
    // This key lies outside the profile's own "Zorv.msetting." entries, and reverting has to
    // remove it as well.
    preferences().SetInt(PropertiesKeys::GetUniqueKey("framerateid"), 2);
    screen.RevertAll();
    EXPECT_EQ(sensitivity->currentValue, 3);
    EXPECT_EQ(bloom->currentOption, 1);
    EXPECT_FALSE(preferences().Has(PropertiesKeys::GetUniqueKey("framerateid")));
    EXPECT_EQ(GameDataOf(world).RuntimeSettings().Get(preferences(), "Sensitivity", 0.f), 3);
}

// That off a phone the display's choosers offer the screen's sizes and set the app's window to the one chosen is
// played over the settings screen as the match's pause menu builds it, on a window of the app's
// (`StageSettings.TheScreensSizeIsChosenFromThePlatformsAndAppliedToTheAppsWindow`).

// At a start the kept mode and size come back only as far as they still hold: a mode that was chosen, and a size that
// is one of this screen's and fits it; the window's own otherwise. A phone keeps its own.
TEST_F(SettingsScreenTest, OnlyAKeptModeComesBackAtAStartWithASizeThatStillFits) {
    auto& platform = world.Service<zv_ScreenPlatform>();
    platform.IsMobile = false;
    platform.Resolutions = {{1280, 720, 60}, {1920, 1080, 60}, {2560, 1440, 60}};
    platform.Current = {810, 405, 60};
    platform.Screen = {1920, 1080, 60};
    struct Case {
        const char* Mode;
        const char* Resolution;
        // An empty value means there is nothing to bring back, which differs from a kept mode at
        // the window's own size.
        std::optional<std::tuple<FullScreenMode, int, int>> Kept;
    };
    const ScreenResolution own = platform.Current;
    // A null pointer stands for a key that was never stored. Modes -1, 4 and "full" name no mode,
    // so the size is not considered. Resolution is an index into the three sizes: 0 gives 1280 x
    // 720, 7 is past the end, and 2 is 2560 x 1440, too large for the 1920 x 1080 screen, so both
    // fall back to 810 x 405. Index 1 equals the screen and still fits.
    for (const Case& each : std::vector<Case>{
             {nullptr, "0", std::nullopt},
             {"-1", "0", std::nullopt},
             {"4", "0", std::nullopt},
             {"full", "0", std::nullopt},
             {"3", "0", std::tuple{FullScreenMode::Windowed, 1280, 720}},
             {"1", nullptr, std::tuple{FullScreenMode::FullScreenWindow, own.width, own.height}},
             {"3", "7", std::tuple{FullScreenMode::Windowed, own.width, own.height}},
             {"3", "2", std::tuple{FullScreenMode::Windowed, own.width, own.height}},
             {"2", "1", std::tuple{FullScreenMode::MaximizedWindow, 1920, 1080}},
         }) {
        // Fresh for each case, so that a mode or size from the case before cannot stand in for a
        // missing one.
        MemoryPreferences preferences;
        if (each.Mode) preferences.SetString("Zorv.msetting.Display Mode", each.Mode);
        if (each.Resolution) preferences.SetString("Zorv.msetting.Resolution", each.Resolution);
        const auto kept = KeptDisplayOf(preferences, platform);
        const auto got =
            kept ? std::optional(std::tuple{kept->Mode, kept->Size.width, kept->Size.height}) : std::nullopt;
        EXPECT_EQ(got, each.Kept) << (each.Mode ? each.Mode : "none") << " / "
                                  << (each.Resolution ? each.Resolution : "none");
    }
    MemoryPreferences chosen;
    chosen.SetString("Zorv.msetting.Display Mode", "3");
    // The stored mode 3 was good enough above, so only this switch can be what empties the result.
    platform.IsMobile = true;
    EXPECT_FALSE(KeptDisplayOf(chosen, platform)) << "a phone's screen is its own";
}

}  // namespace
}  // namespace pelmix::shooter
