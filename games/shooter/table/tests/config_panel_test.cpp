#include "games/shooter/table/room_config_panel.h"

#include <gmock/gmock.h>

#include "client/lobby/lobby.h"
#include "games/shooter/table/game_manager.h"
#include "platform/files/files.h"
#include "platform/log/log_capture.h"
#include "testing/client/offline_client.h"

namespace pelmix {
namespace {

// Two maps, the second of which offers no capture the flag, and three modes of which one plays without bots.
constexpr char TwoMaps[] = R"({
  "AllScenes": [
    {"ShowName": "Sangar Depot", "RealSceneName": "Sangar"},
    {"ShowName": "Unbuilt", "RealSceneName": ""},
    {"ShowName": "Harbour", "RealSceneName": "Harbour", "NoAllowedGameModes": ["CTF"]}
  ],
  "gameModes": [
    {"gameMode": "CTF", "supportBots": true, "GameGoalsOptions": [5, 3], "timeLimits": [900, 300, 600]},
    {"gameMode": "TDM", "supportBots": true, "GameGoalsOptions": [100, 50], "timeLimits": [600, 300]},
    {"gameMode": "SND", "GoalName": "Rounds", "GameGoalsOptions": [], "timeLimits": [], "isEnabled": true},
    {"gameMode": "KC", "isEnabled": false}
  ]
})";

class ConfigPanelTest : public testing::Test {
protected:
    ConfigPanelTest() {
        WriteFileAtomically(Content.Path() / "GameData.json", TwoMaps);
        app.LogIn();
        lobby.MakeRoom.Panel().SetConfigPanel(panel);
    }

    void Open(ZorvRoomConfig& config, int capacity = 10) {
        panel.Open(config, capacity);
        ASSERT_TRUE(panel.IsActive());
    }

    TemporaryFolder Content;
    OfflineClient app;
    ClientCode& client = app.Client;
    Lobby lobby{client};
    ZorvRoomConfigPanel panel{client, Content.Path()};
};

TEST_F(ConfigPanelTest, ReadsTheRecordIntoTheOffersOfItsMap) {
    const struct {
        ZorvRoomConfig Config;
        const char* Map;
        const char* Mode;
        const char* Time;
        const char* Goal;
        const char* Ping;
    } cases[] = {
        {{.sceneName = "Nowhere", .gameMode = "CTF", .time = 900, .goal = 5, .maxPing = 300},
         "Sangar Depot",
         "تصرف پرچم",
         "15 دقیقه",
         "5 پرچم",
         "500 ms"},
        // Capture the flag is not offered on the harbour, a time and goal of no option fall back to the least.
        {{.sceneName = "Harbour", .gameMode = "CTF", .time = 90, .goal = 7, .maxPing = 1000},
         "Harbour",
         "نبرد تیمی",
         "5 دقیقه",
         "50 کشته",
         "1000 ms"},
        {{.sceneName = "Harbour", .gameMode = "SND"}, "Harbour", "خرابکاری", "10 دقیقه", "Rounds", "500 ms"},
    };
    for (const auto& [config, map, mode, time, goal, ping] : cases) {
        SCOPED_TRACE(map + std::string(" ") + mode);
        ZorvRoomConfig edited = config;
        Open(edited);
        EXPECT_EQ(ToStd(panel.MapName()), map);
        EXPECT_EQ(ToStd(panel.ModeText()), mode);
        EXPECT_EQ(ToStd(panel.TimeText()), time);
        EXPECT_EQ(ToStd(panel.GoalText()), goal);
        EXPECT_EQ(ToStd(panel.PingText()), ping);
        panel.Cancel();
    }
}

TEST_F(ConfigPanelTest, StepsWrapAndAMapChangeResetsOnlyTheModesChoices) {
    ZorvRoomConfig config{.sceneName = "Sangar", .gameMode = "TDM", .time = 600, .goal = 100, .maxPing = 100};
    Open(config);
    panel.StepPing(-1);
    EXPECT_EQ(ToStd(panel.PingText()), "1000 ms");
    panel.StepTime(1);
    EXPECT_EQ(ToStd(panel.TimeText()), "5 دقیقه");
    panel.StepMode(1);  // on from team deathmatch to search and destroy
    EXPECT_EQ(ToStd(panel.ModeText()), "خرابکاری");
    EXPECT_FALSE(panel.BotsShown());
    panel.SetBots(true);
    panel.SetFriendlyFire(true);
    panel.SelectMap(-1);  // from the first to the last
    EXPECT_EQ(ToStd(panel.MapName()), "Harbour");
    EXPECT_EQ(ToStd(panel.ModeText()), "نبرد تیمی");
    EXPECT_EQ(ToStd(panel.PingText()), "1000 ms");
    EXPECT_TRUE(panel.Bots() && panel.FriendlyFire() && panel.BotsShown());
    panel.DragEnded(0.5);  // halves settle on the even card
    EXPECT_EQ(panel.MapIndex(), 0);
    panel.DragEnded(7);
    EXPECT_EQ(panel.MapIndex(), 1);
}

TEST_F(ConfigPanelTest, ConfirmWritesTheChoicesAndAModeWithoutBotsOrGoalsWritesNone) {
    ZorvRoomConfig config{.withBots = true};
    Open(config, 1);
    panel.StepMode(1);  // search and destroy
    panel.Confirm();
    EXPECT_FALSE(panel.IsActive());
    EXPECT_EQ(config.sceneName, "Sangar");
    EXPECT_EQ(config.mapName, "Sangar Depot");
    EXPECT_EQ(config.gameMode, "SND");
    EXPECT_EQ(config.maxPlayers, 2);
    EXPECT_EQ(config.time, 600);
    EXPECT_EQ(config.goal, 0);
    EXPECT_EQ(config.maxPing, 500);
    EXPECT_FALSE(config.withBots);
    EXPECT_TRUE(config.autoTeamSelection);
    EXPECT_EQ(config.roundStyle, 1);
}

TEST_F(ConfigPanelTest, GameDataWithoutAPlayableMapOpensNothing) {
    WriteFileAtomically(Content.Path() / "GameData.json",
                        R"({"AllScenes": [{"ShowName": "Unbuilt"}], "gameModes": [{}]})");
    ZorvRoomConfigPanel fresh(client, Content.Path());
    LogCapture log;
    ZorvRoomConfig config;
    fresh.Open(config, 4);
    EXPECT_FALSE(fresh.IsActive());
    EXPECT_TRUE(log.Contains("[ZorvRoomConfigPanel] نقشهی معتبری نیست: 1 نقشه در GameData"));
}

// The shooter's own game data, from the room's form to the new room's request. That the app server's room goes by
// the choices (its time, a round mode's rounds) is `ZorvServerTest`'s, and that the match plays by them (a room's goal
// of one kill ends its match at the first) `ShooterHandOffBed.TheModeratorStartsAndBothAreHandedIntoTheMatch`'s, on the
// real servers.
TEST(ConfigPanelScreen, OpensFromTheRoomFormAndSendsItsChoicesWithTheNewRoom) {
    // The shooter's entry brings its descriptor, and with it the room form's row.
    OfflineClient app({shooterroom::ClientEntry()});
    Lobby lobby{app.Client};
    ZorvRoomConfigPanel panel{app.Client, PELMIX_SHOOTER_CONTENT};
    app.Client.AddOverlay(panel);
    lobby.MakeRoom.Panel().SetConfigPanel(panel);
    app.LogIn();
    ClientWindow ui(app.Client);
    // What a label draws, its digits in Persian.
    const auto shown = [&](const char* path) { return ToStd(ui.Property(path, "drawnText").toString()); };

    lobby.RoomCrate("zorv");
    ui.Click("gameSettings");
    ui.WaitFor("shooterRoomConfig/summary");
    EXPECT_EQ(shown("shooterRoomConfig/summary"), "ظرفیت اتاق ۱۰ نفر — شروع بازی فقط با تعداد زوج");
    EXPECT_EQ(shown("shooterRoomConfig/mapName"), "Sangar Depot");
    ui.SavePicture("shooter-room-settings");

    // Cancel leaves the form's record as it was.
    ui.Click("shooterRoomConfig/ping/next");
    ui.Click("shooterRoomConfig/cancel");
    ui.WaitForGone("shooterRoomConfig/summary");
    ui.Click("gameSettings");
    EXPECT_EQ(shown("shooterRoomConfig/ping/value"), "۵۰۰ ms");

    ui.Click("shooterRoomConfig/mode/next");  // capture the flag
    ui.Click("shooterRoomConfig/time/next");
    ui.Click("shooterRoomConfig/ping/previous");
    ui.Click("shooterRoomConfig/friendlyFire/on");
    ui.SavePicture("shooter-room-settings-changed");
    ui.Resize(360, 640);
    ui.SavePicture("shooter-room-settings-small");
    ui.Click("shooterRoomConfig/confirm");
    ui.WaitForGone("shooterRoomConfig/summary");
    ui.Click("confirm");

    const std::vector<Net_primaryRoom> sent = app.TakeSent<Net_primaryRoom>();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_TRUE(sent[0].ZorvConfig);
    const ZorvRoomConfig& match = *sent[0].ZorvConfig;
    EXPECT_EQ(match.sceneName, "Sangar");
    EXPECT_EQ(match.gameMode, "CTF");
    EXPECT_EQ(match.time, 900);
    EXPECT_EQ(match.maxPing, 200);
    EXPECT_TRUE(match.friendlyFire);
    EXPECT_EQ(match.maxPlayers, 10);
}

}  // namespace
}  // namespace pelmix
