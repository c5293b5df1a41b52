/*
 * Covers the small parts the match is built on: the event hub, the game data with its weapons,
 * coins, goals and staff names, the runtime settings, and a few helper structures. Each of them is
 * reached through the world, so a test gets its own hub, data and preferences, and two tests build
 * a second world to show what is kept apart. Order matters within the tests, as later steps rely
 * on values that earlier ones stored, changed or removed.
 */
#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "platform/log/log_capture.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/game_data.h"
#include "shooter/core/match_facade.h"
#include "shooter/engine/scene.h"
#include "shooter/engine/sound.h"

namespace pelmix::shooter {
namespace {

class PartsTest : public ::testing::Test {
protected:
    VirtualLoop loop;
    World world{{&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT}};
};

TEST_F(PartsTest, TheHubIsTheWorldsAndAListenerLeavingMidRaiseStopsNoOther) {
    auto& hub = world.Service<zv_EventHandler>();
    hub.DispatchRoundEndEvent();
    // With no handler set, an ammo pickup is answered with false; raising an event nobody listens
    // to, as above, is allowed too.
    EXPECT_FALSE(hub.OnAmmo(30, 0, 1));

    std::vector<std::string> heard;
    // Declared before the listeners because the first one captures its own token by reference, and
    // that token gets its value only when Add returns.
    HubEvent<>::Token first, second;
    first = hub.onRoundEnd.Add([&] {
        heard.push_back("first");
        hub.onRoundEnd.Remove(first);
    });
    second = hub.onRoundEnd.Add([&] { heard.push_back("second"); });
    hub.DispatchRoundEndEvent();
    // The first raise reaches both listeners although the first removes itself during it; the
    // second raise reaches only the one left. That makes three entries: first, second, second.
    hub.DispatchRoundEndEvent();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "second"}));

    VirtualLoop otherLoop;
    // A second world has a hub of its own, so its round end must leave the count at three.
    World other{{&otherLoop, 1, Role::Client, ""}};
    other.Service<zv_EventHandler>().DispatchRoundEndEvent();
    EXPECT_EQ(heard.size(), 3u);

    std::string notice;
    auto token = hub.onLocalNotification.Add([&](const ZORVLocalNotification& n) { notice = n.Message; });
    // Constructing the notification is enough to send it: the object is not kept, and the listener
    // already has the message.
    ZORVLocalNotification(world, "Return to Lobby in");
    EXPECT_EQ(notice, "Return to Lobby in");
    // Unlike the events this is a single function that is assigned, and its result becomes the
    // answer: 30 bullets are more than 0, so the pickup counts.
    hub.onAmmoPickUp = [](int bullets, int, int) { return bullets > 0; };
    EXPECT_TRUE(hub.OnAmmo(30, 0, 1));
}

TEST_F(PartsTest, ReadingTheGameDataBeforeItsLoadSaysSoOnce) {
    LogCapture log;
    GameDataOf(world);
    GameDataOf(world);
    EXPECT_EQ(log.Count("GameData was cached synchronous"), 1);
    VirtualLoop otherLoop;
    World other{{&otherLoop, 1, Role::Client, PELMIX_SHOOTER_CONTENT}};
    // Loading first keeps the second world's read quiet. The capture hears both worlds, so the
    // count staying at 1 shows that no line was added.
    AsyncLoadData(other);
    GameDataOf(other);
    EXPECT_EQ(log.Count("GameData was cached synchronous"), 1);
    EXPECT_EQ(zv_ZORV::GetIndexOfCoin(other, "Sekke"), 0);
    EXPECT_EQ(zv_ZORV::GetCoinData(other, 2), nullptr);
    EXPECT_TRUE(zv_ZORV::UsingWaitingRoom(other));
}

TEST_F(PartsTest, GameDataWeaponsCoinsAndStaffNames) {
    zv_GameData& data = GameDataOf(world);
    EXPECT_EQ(data.AllWeaponStringList(),
              (std::vector<std::string>{"Rifle", "Pistol", "Shotgun", "Sniper", "Grenade", "Knife", "Launcher"}));
    // A weapon's ID is its position in the list above: Sniper is the fourth, so 3. An unknown name
    // gives -1.
    EXPECT_EQ(data.GetWeaponID("Sniper"), 3);
    EXPECT_EQ(data.GetWeaponID("Crossbow"), -1);
    // An index outside the list, below or above, falls back to the first weapon, so even the -1 of
    // a failed lookup gives a usable entry.
    EXPECT_EQ(data.GetWeapon(-1).Name, "Rifle");
    EXPECT_EQ(data.GetWeapon(99).Name, "Rifle");
    EXPECT_EQ(data.GetWeapon(6).Type, GunType::Launcher);
    EXPECT_EQ(data.Team1Name, "Shir");
    EXPECT_EQ(data.lobbyJoinMethod, LobbyJoinMethod::WaitingRoom);
    GameModeSettings defaults;
    EXPECT_EQ(defaults.GetGoalValue(7), 200);
    EXPECT_EQ(defaults.GetGoalName(1), "100 Kills");
    // Without options the value falls to 0 and the name to the bare unit, with no number before
    // it.
    defaults.GameGoalsOptions.clear();
    EXPECT_EQ(defaults.GetGoalValue(0), 0);
    EXPECT_EQ(defaults.GetGoalName(0), "Kills");
    EXPECT_FALSE(defaults.HasForcedRoundMode());
    EXPECT_EQ(data.gameModes[1].GetGoalName(0), "3 Captures");

    VirtualCoin coins{0, 100};
    // Only whole coins count: 250 points at 100 a coin give 2, and at 300 a coin none.
    EXPECT_EQ(coins.GetCoinsPerScore(250), 2);
    EXPECT_EQ((VirtualCoin{0, 300}).GetCoinsPerScore(250), 0);
    EXPECT_EQ(coins.GetCoinsPerScore(0), 0);
    // The rate is the fourth field: 2 points for each of 30 units of time make 60, and a default
    // reward gives 0.
    EXPECT_EQ((ScoreRewards{0, 0, 0, 2}).GetScorePerTimePlayed(30), 60);
    EXPECT_EQ((ScoreRewards{}).GetScorePerTimePlayed(30), 0);

    // No staff ships: names are checked only for brackets until the accounts bring their roles.
    EXPECT_TRUE(data.GameTeam.empty());
    EXPECT_EQ(data.CheckPlayerName("[Dara]"), 2);
    EXPECT_EQ(data.CheckPlayerName("Dara"), 0);
    EXPECT_FALSE(data.CheckPasswordUse("Dara", "anything"));
    data.GameTeam.push_back({"[Dara]", StaffRole::Admin, HashStaffPassword("s4lt", "open sesame"), "#ff0000"});
    // The three answers are 0 for a plain name, 2 for a bracketed name nobody on staff has, and 1
    // once the staff list contains it.
    EXPECT_EQ(data.CheckPlayerName("[Dara]"), 1);
    EXPECT_FALSE(data.CheckPasswordUse("[Dara]", "open"));
    // A wrong password must leave no current user behind; only the matching one below sets it.
    EXPECT_FALSE(data.CurrentTeamUser);
    EXPECT_TRUE(data.CheckPasswordUse("[Dara]", "open sesame"));
    EXPECT_EQ(data.CurrentTeamUser->UserName, "[Dara]");
    EXPECT_EQ(data.GameTeam[0].Password.find("open"), std::string::npos);
}

TEST_F(PartsTest, RuntimeSettingsReadTheirTypesStoreChangesAndApply) {
    auto& profile = GameDataOf(world).RuntimeSettings();
    Preferences& preferences = PreferencesOf(world);
    EXPECT_EQ(profile.Get(preferences, "fov", 0.f), 70);
    // The last argument is only a fallback: the profile defines Audio as on, so the false given
    // here is not returned.
    EXPECT_TRUE(profile.Get(preferences, "Audio", false));

    // Persian digits and separators are numbers too.
    preferences.SetString("Zorv.msetting.Sensitivity", "۲٫۵");
    EXPECT_EQ(profile.Get(preferences, "Sensitivity", 0.f), 2.5f);
    LogCapture log;
    preferences.SetString("Zorv.msetting.Quality", "high");
    // Text that is no number gives the setting's default, 2, instead of the caller's -1, and that
    // default is written back over the bad value.
    EXPECT_EQ(profile.Get(preferences, "Quality", -1), 2);
    EXPECT_TRUE(log.Contains("Can't parse the settings 'Quality' with the value: high, restoring default '2'"));
    EXPECT_EQ(preferences.GetString("Zorv.msetting.Quality"), "2");
    EXPECT_FALSE(profile.GetSettingOf(preferences, "Brightness"));
    EXPECT_TRUE(
        log.Contains("The setting Brightness has not been defined in the current setting profile in GameData."));

    profile.SetSettingOf(preferences, "Volume", 0.5f);
    // Without the final true a change stays in the profile, and the preferences have no entry
    // until SaveSettings writes one.
    EXPECT_FALSE(preferences.Has("Zorv.msetting.Volume"));
    profile.SaveSettings(preferences);
    EXPECT_EQ(preferences.GetString("Zorv.msetting.Volume"), "0.5");
    profile.SetSettingOf(preferences, "Audio", false, true);
    profile.SetSettingOf(preferences, "Antialiasing", 4, true);

    std::vector<bool> effects;
    int changes = 0;
    auto& hub = world.Service<zv_EventHandler>();
    auto a = hub.onEffectChange.Add(
        [&](bool ab, bool aa, bool bloom, bool ao, bool blur) { effects = {ab, aa, bloom, ao, blur}; });
    auto b = hub.onGameSettingsChange.Add([&] { ++changes; });
    profile.ApplySettings(world, 0, true);
    // Audio switched off shows up as a paused sound system, while the volume of 0.5 is applied all
    // the same.
    EXPECT_TRUE(world.Service<SoundSystem>().Paused());
    EXPECT_EQ(world.Service<SoundSystem>().Volume, 0.5f);
    EXPECT_EQ(effects, (std::vector<bool>{false, true, true, false, false}));
    EXPECT_EQ(changes, 1);

    profile.DeleteSavedSettings(preferences);
    EXPECT_FALSE(preferences.Has("Zorv.msetting.Volume"));
    // The asset itself never changes: a fresh copy has the defaults again.
    GameDataOf(world).ResetRuntimeSettingsCache();
    EXPECT_EQ(GameDataOf(world).RuntimeSettings().Get(preferences, "Volume", 0.f), 1);
}

TEST_F(PartsTest, SmallSharedStructures) {
    zv_GameData& data = GameDataOf(world);
    ASSERT_EQ(data.AllScenes.size(), 2u);
    EXPECT_EQ(data.AllScenes[0].GetAllowedGameModes(data.gameModes).size(), data.gameModes.size());
    // The modes listed in a map are the ones it does not allow: naming CTF leaves one fewer than
    // all.
    MapInfo noFlags{"", "", "", {GameMode::CTF}};
    EXPECT_EQ(noFlags.GetAllowedGameModes(data.gameModes).size(), data.gameModes.size() - 1);
    EXPECT_EQ(TagsAndLayersSettings::GetLayerMaskIndex(LayerBit(9)), 9);
    EXPECT_EQ(data.tagsAndLayersSettings.GetLocalPlayerLayerIndex(), 8);
    EXPECT_EQ(GamePadButtonsNames::GamepadA()[7], "Start");

    VehicleSteerWheel wheel;
    wheel.SteerWheel = &world.CreateObject("Wheel");
    wheel.SteeringWheelMaxAngle = 30;
    // The wheel turns gradually, so 200 steps of 0.02 s give it 4 s to settle. Full steering at a
    // maximum of 30 ends at -30 degrees, and DeltaAngle compares the angles as directions, so 330
    // would count as the same.
    for (int i = 0; i < 200; ++i) wheel.Update(1, 0.02f);
    EXPECT_NEAR(DeltaAngle(wheel.SteerWheel->LocalEulerAngles().z, -30), 0, 0.1);
    EXPECT_NEAR(wheel.GetRightHandPosition().Length(), wheel.SteeringHandSpace, 1e-4);

    EXPECT_EQ(PropertiesKeys::GetUniqueKey("remembernick"), "Pelmix.Zorv.remembernick");
    EXPECT_EQ(PropertiesKeys::GetUniqueKeyForPlayer("killstreaks", "Dara"), "Pelmix.Zorv.Dara.killstreaks");
    zv_SimpleSceneLoader loader;
    loader.LoadScene(world, 0, LoadSceneMode::Single);
    // An assertion that ends the test, because the next line dereferences the level.
    ASSERT_NE(CurrentLevel(world), nullptr);
    EXPECT_EQ(CurrentLevel(world)->DisplayName, "Sangar Depot");
}

}  // namespace
}  // namespace pelmix::shooter
