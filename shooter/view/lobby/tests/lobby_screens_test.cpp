// The lobby's screens driven by clicks, their rules on a virtual clock.
#include "shooter/view/lobby/lobby_screens.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <map>

#include "platform/async/virtual_loop.h"
#include "platform/ui/phone_window.h"
#include "platform/ui/testing/ui_driver.h"
#include "shooter/net/lobby_controller.h"

namespace pelmix {
namespace {

using namespace shooter;

struct Store : ILobbyPreferences {
    std::map<std::string, std::string> Values;
    std::string GetString(const std::string& key) const override {
        const auto found = Values.find(key);
        return found == Values.end() ? std::string() : found->second;
    }
    void SetString(const std::string& key, const std::string& value) override { Values[key] = value; }
};

struct Lobby : IQuorlenLobby {
    std::vector<ZORVRoomInfo> Created;
    std::string NickName() const override { return "Ali"; }
    Task<bool> JoinOpenRoom(GameMode) override { co_return false; }
    void CreateRoom(ZORVRoomInfo room) override { Created.push_back(std::move(room)); }
};

class LobbyScreensTest : public ::testing::Test {
protected:
    void Pump(Duration time) {
        for (const Duration end = loop.Now() + time; loop.Now() < end;) {
            loop.Advance(20ms);
            QCoreApplication::processEvents();
        }
    }
    ZorvLobbyAccount Account() {
        return {.Owner = [this] { return owner; },
                .Meta = [this] { return signedIn ? &meta : nullptr; },
                .Score = [this] { return score; },
                .OwnedItems = [this] { return owned; },
                .SaveMeta =
                    [this](std::function<void(bool)> done) {
                        ++metaSaves;
                        done(true);
                    },
                .Buy =
                    [this](ShopItemType type, int id, std::function<void(bool)> done) {
                        owned += std::to_string(static_cast<int>(type)) + "," + std::to_string(id) + "-";
                        done(true);
                    }};
    }

    VirtualLoop loop;
    std::unique_ptr<ZorvLobbyContent> content = ZorvLobbyContent::Load(PELMIX_SHOOTER_CONTENT);
    Store store;
    zv_UserMetaData meta;
    std::string owner = "17", owned;
    int score = 0, metaSaves = 0;
    bool signedIn = true;
};

TEST_F(LobbyScreensTest, ThePlayPanelsTdmCardCreatesAPublicRoom) {
    Lobby lobby;
    zv_Quorlen quorlen(lobby, content->Data, content->Quorlen, loop, loop, Random(2));
    ZorvMatchmakingPanel panel(loop, loop, quorlen, content->Data);
    PhoneWindow window("Play");
    window.Load(panel.View(), &panel);
    UiDriver ui(window);
    panel.Show();
    ui.WaitFor("mode:TDM");
    ui.SavePicture("shooter-lobby-matchmaking");
    ui.Click("mode:TDM");
    Pump(300ms);
    EXPECT_EQ(ui.TextOf("state"), "SEARCHING GAME");
    ui.SavePicture("shooter-lobby-matchmaking-search");
    Pump(3s);
    ASSERT_EQ(lobby.Created.size(), 1u);
    EXPECT_TRUE(lobby.Created[0].roomName.starts_with("[PUBLIC] Al"));
    EXPECT_EQ(lobby.Created[0].gameMode, GameMode::TDM);
}

TEST_F(LobbyScreensTest, TheRoomFormFollowsTheMapAndModeAndClearsAPublicPassword) {
    std::optional<ZORVRoomInfo> created;
    ZorvRoomFormPanel form(loop, loop, content->Data, {100, 200, 500, 1000}, "Room", Random(3),
                           [&](ZORVRoomInfo room) { created = std::move(room); });
    PhoneWindow window("Room");
    window.Load(form.View(), &form);
    UiDriver ui(window);
    form.Show();
    ui.WaitFor("mode/next");
    // A team mode shows its two teams, each named in its colour.
    EXPECT_EQ(ui.TextOf("team1/name"), "SHIR");
    EXPECT_EQ(ui.TextOf("team2/name"), "OGHAB");
    EXPECT_EQ(form.Teams().value(0).toMap().value("colour").toString(), "#3f7fe0");
    form.choose(ZorvRoomFormPanel::ModeChoice, 4);
    EXPECT_EQ(ToStd(form.Modes().value(4)), "Gun Race");
    EXPECT_TRUE(form.Teams().isEmpty());
    form.choose(ZorvRoomFormPanel::ModeChoice, 0);
    ui.Click("mode/next");
    EXPECT_EQ(ui.TextOf("mode/value"), "Capture The Flag");
    EXPECT_TRUE(form.AutoTeams());
    ui.Click("autoTeams");
    EXPECT_EQ(ui.TextOf("goal/value"), "3 Captures");
    EXPECT_EQ(ui.TextOf("time/value"), "10 minute");
    ui.Click("private");
    ui.Type("password", "secret");
    ui.SavePicture("shooter-lobby-room-form");
    form.setPrivate(false);
    EXPECT_TRUE(form.Room().password.empty());
    ui.Click("createRoom");
    ASSERT_TRUE(created);
    EXPECT_EQ(created->gameMode, GameMode::CTF);
    EXPECT_EQ(created->goal, 3);
    EXPECT_EQ(created->maxPing, 500);
    EXPECT_FALSE(created->autoTeamSelection);
    EXPECT_TRUE(created->roomName.starts_with("Room "));
}

TEST_F(LobbyScreensTest, TheLockedSniperCannotBeChosenAndASavedLoadoutReachesTheMeta) {
    ZorvLoadoutScreen screen(loop, loop, *content, store, Account(), "Zorv");
    PhoneWindow window("Loadouts");
    window.Load(screen.View(), &screen);
    UiDriver ui(window);
    screen.Show();
    ui.WaitFor("classes");
    screen.changeClass(static_cast<int>(PlayerClass::Recon));
    EXPECT_EQ(ToStd(screen.Title()), "RECON CLASS");
    ui.Click("slot0");
    ui.WaitFor("weaponSelector");
    EXPECT_EQ(ui.TextOf("selectorTitle"), "PRIMARY WEAPON SELECT");
    ui.Click("category1");
    ui.WaitFor("weapon:SNIPER");
    EXPECT_EQ(ui.TextOf("weapon:SNIPER/lock"), "3000");
    ui.SavePicture("shooter-lobby-loadout-selector");
    screen.choose(3);
    EXPECT_EQ(content->Classes.GetLoadoutClass(PlayerClass::Recon).Primary, 0);

    owned = "0,3-";
    screen.openSlot(0);
    screen.showCategory(1);
    screen.choose(3);
    EXPECT_EQ(content->Classes.GetLoadoutClass(PlayerClass::Recon).Primary, 3);
    ui.Click("saveLoadout");
    EXPECT_EQ(metaSaves, 1);
    EXPECT_EQ(meta.rawData.WeaponsLoadouts, "0&1&5&4,0&1&5&4,3&1&5&4,0&1&5&4");
    EXPECT_EQ(store.Values.at("zorv.loadout.1"), "3&1&5&4");
    Pump(100ms);
    ui.SavePicture("shooter-lobby-loadouts");
}

// The kit is the supply kit that the player throws: its own key and meta field, apart from the class.
TEST_F(LobbyScreensTest, TheKitChosenOffersTheSaveAndIsKeptApartFromTheClass) {
    ZorvLoadoutScreen screen(loop, loop, *content, store, Account(), "Zorv");
    PhoneWindow window("Loadouts");
    window.Load(screen.View(), &screen);
    UiDriver ui(window);
    screen.Show();
    ui.WaitFor("kit1");
    EXPECT_FALSE(screen.SaveShown());
    ui.Click("kit1");
    EXPECT_TRUE(screen.SaveShown());
    EXPECT_EQ(screen.Kit(), 1);
    // An id that names no kit changes nothing.
    screen.changeKit(7);
    EXPECT_EQ(screen.Kit(), 1);
    screen.changeClass(static_cast<int>(PlayerClass::Support));
    ui.Click("saveLoadout");
    EXPECT_EQ(store.Values.at("class.kit.id"), "1");
    EXPECT_EQ(meta.rawData.ClassKit, 1);
    EXPECT_EQ(store.Values.at("Zorv.playerclass"), "2");
}

TEST_F(LobbyScreensTest, TheCustomiserFitsTheRifleWithAnOwnedCamoOnly) {
    ZorvCustomizerScreen screen(loop, loop, *content, store, Account(), "Zorv", Random(5));
    PhoneWindow window("Customiser");
    window.Load(screen.View(), &screen);
    UiDriver ui(window);
    screen.Show();
    ui.WaitFor("part1");
    ui.Click("part1");
    ui.Click("option1");
    screen.open(3);
    screen.choose(2);
    screen.open(4);
    screen.choose(1);
    EXPECT_EQ(screen.Selection()[4], 0);
    owned = "1,1-";
    screen.choose(1);
    screen.closeOptions();
    EXPECT_EQ(ToStd(screen.Line()), "0,1,0,2,1");
    EXPECT_EQ(ToStd(screen.Rounds()), "40");
    ui.Click("saveCustomizer");
    EXPECT_EQ(store.Values.at("17.Zorv.cmz.att.Rifle"), "0,1,0,2,1");
    Pump(100ms);
    ui.SavePicture("shooter-lobby-customiser");
    screen.open(4);
    Pump(300ms);
    ui.SavePicture("shooter-lobby-customiser-camos");
}

TEST_F(LobbyScreensTest, EmblemTwoIsBoughtThenEquipped) {
    ZorvEmblemScreen screen(loop, loop, *content, Account());
    PhoneWindow window("Emblems");
    window.Load(screen.View(), &screen);
    UiDriver ui(window);
    screen.Show();
    ui.WaitFor("cell2");
    ui.Click("cell2");
    EXPECT_EQ(ui.TextOf("badgeAction"), "PURCHASE");
    ui.SavePicture("shooter-lobby-emblems");
    ui.Click("badgeAction");
    EXPECT_EQ(owned, "4,2-");
    screen.select(2);
    EXPECT_EQ(ToStd(screen.ActionText()), "EQUIP");
    ui.Click("badgeAction");
    EXPECT_EQ(meta.rawData.Avatar, 2);
    EXPECT_EQ(ToStd(screen.ActionText()), "EQUIPPED");
    screen.showKind(1);
    Pump(100ms);
    ui.SavePicture("shooter-lobby-calling-cards");

    signedIn = false;
    bool updated = false;
    screen.onBadgeUpdate = [&] { updated = true; };
    screen.select(0);
    screen.act();
    EXPECT_TRUE(updated);
}

TEST_F(LobbyScreensTest, TheSummaryShowsTheReportsSumsAndCountsBackToTheLobby) {
    content->Data.howConsiderBotsEliminations = BotKillConsideration::OnlyAffectMatchScoreboard;
    content->Data.VirtualCoins.CoinScoreValue = 100;
    content->Data.ScoreReward = {};
    ZorvSummaryScreen screen(loop, loop, *content);
    bool lobby = false;
    screen.LoadLobby = [&] { lobby = true; };
    std::vector<std::string> sounds;
    screen.PlaySound = [&](std::string_view sound, float pitch) {
        EXPECT_TRUE(pitch >= 0.92f && pitch <= 1.5f);
        sounds.emplace_back(sound);
    };
    PhoneWindow window("Summary");
    window.Load(screen.View(), &screen);
    UiDriver ui(window);
    zv_Tessivar collector;
    collector.returnToLobbyIn = 15;
    collector.OnLocalSpawn(0, 50);
    for (int kill = 0; kill < 10; ++kill)
        collector.OnLocalKill("Ali", "Ali", kill < 7 ? "Rifle" : "Knife", "Sam", kill == 0);
    collector.CollectData(60);
    screen.Present(collector, {.Kills = 10, .BotKills = 4, .Deaths = 2, .Score = 250, .SavedTotalScore = 50},
                   "Team Death Match | [PUBLIC] Al42");
    ui.WaitFor("countdown");
    EXPECT_EQ(ui.TextOf("countdown"), "RETURN TO LOBBY IN 14");
    Pump(7s);
    EXPECT_EQ(ui.TextOf("row:KILLS"), "6");
    EXPECT_EQ(ui.TextOf("gainCOINS"), "+2");
    EXPECT_EQ(ui.TextOf("award"), "AWARD SCORE + 250 XP");
    EXPECT_NE(std::ranges::find(sounds, "new-level"), sounds.end());
    Pump(3s);
    EXPECT_TRUE(screen.StatsShown());
    ui.SavePicture("shooter-lobby-summary");
    EXPECT_FALSE(lobby);
    Pump(6s);
    EXPECT_TRUE(lobby);
}

}  // namespace
}  // namespace pelmix
