#include "shooter/core/settings_screen.h"

#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "shooter/core/game_data.h"

namespace pelmix::shooter {
namespace {

class SettingsScreenTest : public ::testing::Test {
protected:
    SettingsScreenTest() {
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
        world.Frame();
    }
    Preferences& preferences() { return PreferencesOf(world); }

    VirtualLoop loop;
    World world{{&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT}};
    zv_RuntimeSettings& screen = world.CreateObject("Settings").AddComponent<zv_RuntimeSettings>();
    zv_SingleSettingsBinding* bloom = nullptr;
    zv_SingleSettingsSlider* sensitivity = nullptr;
};

TEST_F(SettingsScreenTest, WidgetsShowTheirSettingsAndStoreEachChange) {
    EXPECT_EQ(bloom->optionText, "ENABLE");
    EXPECT_EQ(sensitivity->valueText, "3x");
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
    EXPECT_FALSE(screen.windows[1].ButtonPressable);
    EXPECT_EQ(screen.titleText, "CONTROLS");
}

TEST_F(SettingsScreenTest, RevertingBringsBackTheDefaultsEvenAfterSaving) {
    sensitivity->UpdateValue(7);
    bloom->ChangeOption(true);
    screen.ApplySettings();
    preferences().SetInt(PropertiesKeys::GetUniqueKey("framerateid"), 2);
    screen.RevertAll();
    EXPECT_EQ(sensitivity->currentValue, 3);
    EXPECT_EQ(bloom->currentOption, 1);
    EXPECT_FALSE(preferences().Has(PropertiesKeys::GetUniqueKey("framerateid")));
    EXPECT_EQ(GameDataOf(world).RuntimeSettings().Get(preferences(), "Sensitivity", 0.f), 3);
}

}  // namespace
}  // namespace pelmix::shooter
