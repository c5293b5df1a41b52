/*
 * Checks the match's local rules on a single client world, then its waiting room and what the HUD
 * reads. The manager's tests drive the clock from a match driver each frame and set the state to
 * Playing themselves, as no host does it for them. The waiting room's tests use a session without
 * a network and run its callback lists by hand in place of arriving events. Time is virtual and
 * moves in frames of 20 ms, so limits are tested a little before and a little after they fall due.
 */
#include <gtest/gtest.h>

#include "shooter/core/game_data.h"
#include "shooter/match/kill_feed.h"

#include "platform/async/virtual_loop.h"
#include "platform/log/log_capture.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/hud_bases.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/match_clock.h"
#include "shooter/match/match_context.h"
#include "shooter/match/match_hud_state.h"
#include "shooter/match/room_settings.h"
#include "shooter/match/score_panels.h"
#include "shooter/match/team_deathmatch.h"
#include "shooter/match/waiting_room.h"
#include "shooter/net/session.h"

namespace pelmix::shooter {
namespace {

// A client's world with the match's services and no network: what the manager and the clock decide on their own.
class MatchManagerTest : public ::testing::Test {
protected:
    MatchManagerTest() : world({&loop, 4, Role::Client, PELMIX_SHOOTER_CONTENT}) {
        // Stands in for the running match: the driver is registered in the context and updates the
        // clock on each frame, without which no countdown here would move.
        auto& driver = world.CreateObject("Match").AddComponent<zv_MatchDriver>();
        MatchContextOf(world).Driver = &driver;
        driver.EachFrame = [this] { Clock().OnUpdate(); };
        world.Frame();
        Manager().GameMatchState = MatchState::Playing;
    }
    zv_GameManager& Manager() { return world.Service<zv_GameManager>(); }
    zv_MatchTimeManager& Clock() { return world.Service<zv_MatchTimeManager>(); }
    void RunFor(double seconds) {
        // The added half rounds to the nearest frame. A quotient such as 5.9 / 0.02 may fall just
        // under 295, and plain truncation would then lose a frame.
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) {
            loop.Advance(20ms);
            world.Frame();
        }
    }

    VirtualLoop loop;
    World world;
};

TEST_F(MatchManagerTest, OneModeAMatchAndTheSecondIsRefused) {
    LogCapture log;
    zv_TeamDeathMatch first(world), second(world);
    EXPECT_TRUE(Manager().IsGameMode(GameMode::TDM, &first));
    EXPECT_FALSE(Manager().IsGameMode(GameMode::TDM, &second));
    EXPECT_EQ(Manager().GameModeLogic, &first);
    EXPECT_EQ(log.Count("A GameMode has been assigned before, only 1 game mode can be assigned per match."), 1);
    // The refusal of a mode of another kind is silent: the count of errors stays at the one from
    // the second deathmatch.
    EXPECT_FALSE(Manager().IsGameMode(GameMode::CTF, &second));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(MatchManagerTest, AFilterThatRefusesMakesNothingAndARespawnWithinThreeSecondsIsIgnored) {
    Manager().AddSpawnFilter([](const std::string&, Vec3, Quat, Team) { return false; });
    // The result is true although nobody was made, so a caller has to look at LocalPlayer to know
    // whether a body exists.
    EXPECT_TRUE(Manager().SpawnPlayer(Team::Team1));
    EXPECT_EQ(Manager().LocalPlayer, nullptr);
    int asked = 0;
    // Agrees every time and counts its calls. The refusing filter was added earlier and is still
    // not enough to stop the spawn once this one agrees.
    Manager().AddSpawnFilter([&](const std::string&, Vec3, Quat, Team) { return ++asked > 0; });
    Manager().SpawnPlayer(Team::Team1);
    GameObject* body = Manager().LocalPlayer;
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(asked, 1);
    // While he lives, a spawn makes nobody new.
    EXPECT_TRUE(Manager().SpawnPlayer(Team::Team1));
    EXPECT_EQ(Manager().LocalPlayer, body);

    bool alive = true;
    // The port reads the local flag by reference, so the test can kill the player by changing it
    // and needs no damage or health.
    Manager().PlayerPort.IsAlive = [&] { return alive; };
    alive = false;
    Manager().RespawnLocalPlayerAfter(6, true);
    // Longer than the 6 s asked for. The request came right after the spawn, so it was dropped
    // rather than delayed, and the old body is still there.
    RunFor(7);
    EXPECT_EQ(Manager().LocalPlayer, body);
    RunFor(3);
    // Ten seconds after the spawn the same request is taken. The body is unchanged at 5.9 s and
    // replaced by 6.1 s.
    Manager().RespawnLocalPlayerAfter(6, true);
    RunFor(5.9);
    EXPECT_EQ(Manager().LocalPlayer, body);
    RunFor(0.2);
    EXPECT_NE(Manager().LocalPlayer, body);
    // Needed beside the line above, which would also hold if the old body had gone and no new one
    // had come.
    EXPECT_NE(Manager().LocalPlayer, nullptr);
}

TEST_F(MatchManagerTest, OnlyTheMatchsEndSetsGameFinishSoThatRoundsGoOn) {
    auto& settings = world.Service<zv_RoomSettings>();
    settings.CurrentRoomInfo.roundStyle = RoundStyle::Rounds;
    Clock().ApplyReconnectMatchTime(100);
    Clock().FinishRound(RoundFinishCause::TimeUp);
    EXPECT_TRUE(Clock().IsTimeUp());
    EXPECT_FALSE(Manager().GameFinish);
    EXPECT_EQ(Clock().Screens.RoundFinishHeader, "Next Round in");
    // Just over the ten seconds that the countdown between rounds takes.
    RunFor(10.5);
    // The count ran out and a new round began.
    EXPECT_FALSE(Clock().IsTimeUp());
    EXPECT_FALSE(Clock().Screens.MatchFinishShown);

    settings.CurrentRoomInfo.roundStyle = RoundStyle::OneMacht;
    Clock().ApplyReconnectMatchTime(100);
    Clock().FinishRound(RoundFinishCause::TimeUp);
    // Set by FinishRound itself, before any frame runs, while the finish screen waits for the
    // countdown to end.
    EXPECT_TRUE(Manager().GameFinish);
    EXPECT_EQ(Clock().Screens.RoundFinishHeader, "Return to Lobby in");
    RunFor(10.5);
    EXPECT_TRUE(Clock().Screens.MatchFinishShown);
    // A round's end from a mode with its own rounds goes to that mode alone.
    int handled = 0;
    // With a handler installed, an end caused by the mode's own logic is passed to it once.
    Clock().SetFinishRoundHandler([&](RoundFinishCause) { ++handled; });
    Clock().FinishRound(RoundFinishCause::GameModeLogic);
    EXPECT_EQ(handled, 1);
}

// The summary collects when the last round ends, before the final countdown, and shows once the countdown is over and
// the match's finish has been raised; a round that the match goes on after is no end for it.
TEST_F(MatchManagerTest, TheSummaryCollectsAtTheMatchsEndAndShowsAfterItsFinalCountdown) {
    // Writes its calls into one list, and the finish event is added to the same list below, so
    // that the order between the three can be compared.
    struct Summary : IZORVResumeScreen {
        std::vector<std::string> Calls;
        void CollectData() override { Calls.emplace_back("collect"); }
        void Show() override { Calls.emplace_back("show"); }
    };
    auto summary = std::make_shared<Summary>();
    world.Service<zv_HudInstance<IZORVResumeScreen>>().Widget = summary;
    auto& events = world.Service<zv_EventHandler>();
    const auto finished = events.onMatchFinish.Add([&] { summary->Calls.emplace_back("finish"); });
    auto& settings = world.Service<zv_RoomSettings>();
    settings.CurrentRoomInfo.roundStyle = RoundStyle::Rounds;
    Clock().ApplyReconnectMatchTime(100);
    Clock().FinishRound(RoundFinishCause::TimeUp);
    RunFor(10.5);
    // The round style goes on to a next round, so even after the whole countdown nothing was
    // collected, raised or shown.
    EXPECT_TRUE(summary->Calls.empty());

    settings.CurrentRoomInfo.roundStyle = RoundStyle::OneMacht;
    Clock().ApplyReconnectMatchTime(100);
    Clock().FinishRound(RoundFinishCause::TimeUp);
    // Collected inside FinishRound, before a frame has passed. After 9.5 s the list is unchanged,
    // and by 10.5 s the finish and the screen have followed in that order.
    EXPECT_EQ(summary->Calls, std::vector<std::string>{"collect"});
    RunFor(9.5);
    EXPECT_EQ(summary->Calls, std::vector<std::string>{"collect"});
    RunFor(1);
    EXPECT_EQ(summary->Calls, (std::vector<std::string>{"collect", "finish", "show"}));
    // The hook refers to a local of this test, while the world belongs to the fixture and lives on
    // after the body returns.
    events.onMatchFinish.Remove(finished);
}

TEST_F(MatchManagerTest, AReturningPlayersTimeIsClampedToTheRound) {
    // The round lasts 300 s: 700 is cut to 300, and a negative time becomes 0.
    Clock().ApplyReconnectMatchTime(700);
    EXPECT_EQ(Clock().CurrentTime, 300);
    Clock().ApplyReconnectMatchTime(-5);
    EXPECT_EQ(Clock().CurrentTime, 0);
}

TEST_F(MatchManagerTest, MatchWideValuesLastUntilTheRoomIsReset) {
    auto& settings = world.Service<zv_RoomSettings>();
    EXPECT_FLOAT_EQ(settings.IncreaseMatchPersistData("fire", 2.5f), 2.5f);
    // The call adds to the stored value and returns the sum, 2.5 + 1 = 3.5. After the reset the
    // key is gone, not merely zero.
    EXPECT_FLOAT_EQ(settings.IncreaseMatchPersistData("fire", 1), 3.5f);
    settings.ResetRoom();
    float value = 0;
    EXPECT_FALSE(settings.TryGetMatchPersistData("fire", value));
}

TEST_F(MatchManagerTest, AScorePanelOffTheTopScoreBoardLayerStaysHiddenButKeepsItsScores) {
    world.Service<zv_HudLayers>().Mask = static_cast<uint32_t>(RoomUILayers::KillFeed);
    auto& panel = world.Service<zv_TeamDeathMatchUI>();
    panel.ShowUp();
    // The scores are stored while the panel is hidden, so they are right when a later ShowUp finds
    // its layer in the mask.
    panel.SetScores(4, 2);
    EXPECT_FALSE(panel.ContentShown);
    EXPECT_EQ(panel.Team1Score, 4);
    world.Service<zv_HudLayers>().Mask |= static_cast<uint32_t>(RoomUILayers::TopScoreBoard);
    panel.ShowUp();
    EXPECT_TRUE(panel.ContentShown);
    EXPECT_EQ(panel.Team2Color, "#4fb548ff");
}

// A client's waiting room in its world, over a session without a network.
struct WaitingRoomTest : testing::Test {
    VirtualLoop loop;
    IShooterWorld nothing;
    zv_ShooterSession session{loop, Random(1), nothing, {}};
    // The world and its waiting room go before the session that it listens to.
    World world{{&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT}};
    // A reference to a component that the world owns; it is valid as long as the world is, and
    // nothing here frees it.
    zv_WaitingRoom& room = world.CreateObject("WaitingRoom").AddComponent<zv_WaitingRoom>(session);
};

TEST_F(WaitingRoomTest, ANewcomerReadsTheReadyListAndTogglesHisOwn) {
    PropertyTable sync;
    // The list arrives as text. Spaces around a number are dropped and entries that are no number
    // are skipped, so this gives 4, 7 and 9. A plain integer is accepted too and is added to the
    // list already held, as the 12 below shows.
    sync.Set("playerID", std::string("4, 7,x, ,9"));
    room.OnLiteNetInitialSyncEvent(sync);
    EXPECT_EQ(room.readyPlayers, (std::vector<int32_t>{4, 7, 9}));
    PropertyTable one;
    one.Set("playerID", int32_t{12});
    room.OnLiteNetInitialSyncEvent(one);
    EXPECT_EQ(room.readyPlayers.back(), 12);

    PropertyTable ready;
    // State 0 takes the named player off the list, and the others keep their order.
    ready.Set("WaitingState", 0);
    ready.Set("playerID", 7);
    room.OnLiteNetReadyEvent(ready);
    EXPECT_EQ(room.readyPlayers, (std::vector<int32_t>{4, 9, 12}));
    // Each call turns the local player's mark over, and the change is visible at once without a
    // server's answer.
    room.SetLocalPlayerReady();
    EXPECT_TRUE(room.IsLocalReady());
    room.SetLocalPlayerReady();
    EXPECT_FALSE(room.IsLocalReady());
}

// What the waiting room tells its screen: the rows' marks on each ready news, the loading screen once the host has
// started the room that this player joined, nothing of a start for a room he is not in, and the screen gone with
// the room.
TEST_F(WaitingRoomTest, TheScreenHearsTheReadyMarksTheStartAndTheLeave) {
    struct Screen final : zv_WaitingRoomUIBase {
        void UpdateAllPlayersStates() override { ++States; }
        void ShowLoadingScreen(bool show) override { Loading = show; }
        void SetActive(bool active) override { Active = active; }
        void UpdatePlayerCount() override {}
        void InstancePlayerList() override { ++Lists; }
        void UpdateRoomInfoUI() override {}
        int States = 0, Lists = 0;
        bool Loading = false, Active = true;
    } screen;
    room.Screen = &screen;
    PropertyTable ready;
    ready.Set("WaitingState", 1);
    ready.Set("playerID", 4);
    room.OnLiteNetReadyEvent(ready);
    PropertyTable sync;
    sync.Set("playerID", std::string("5"));
    room.OnLiteNetInitialSyncEvent(sync);
    // One refresh came from the ready event and one from the initial list.
    EXPECT_EQ(screen.States, 2);

    // Runs the session's own hooks with the changed properties, as no server is there to send
    // them.
    const auto roomChanged = [&](const PropertyTable& changed) {
        for (const auto& hook : session.Callbacks.RoomPropertiesUpdate) hook(changed);
    };
    PropertyTable started;
    started.Set("WaitingState", 1);
    roomChanged(started);
    EXPECT_FALSE(screen.Loading) << "a start of a room that this player is not in";
    PropertyTable team;
    team.Set("Team", std::string("Team1"));
    roomChanged(team);
    // A change of team rebuilds the player list, even before the player is marked as being in the
    // room.
    EXPECT_EQ(screen.Lists, 1);
    session.Lobby.MarkJoinedLobbyRoom();
    // The same table that was ignored above now brings up the loading screen; what differs is that
    // the lobby room has been joined.
    roomChanged(started);
    EXPECT_TRUE(screen.Loading);

    for (const auto& hook : session.Callbacks.LeftRoom) hook();
    EXPECT_FALSE(screen.Loading);
    EXPECT_FALSE(screen.Active);
    EXPECT_TRUE(room.readyPlayers.empty());
}

// The screen shows once the way in has waited 0.35 s and, after the team, 0.5 s. The host's start shows the loading
// screen for two seconds; then the lobby's cover rises over the room, and the map loads once it stands whole, at the
// room's next frame. A cover that stands after the player left loads nothing.
TEST_F(WaitingRoomTest, TheScreenShowsAfterTheWayInAndTheMapLoadsOnceTheLobbysCoverStandsWhole) {
    struct Screen final : zv_WaitingRoomUIBase {
        void UpdateAllPlayersStates() override {}
        void ShowLoadingScreen(bool) override {}
        void SetActive(bool active) override { Active = active; }
        void UpdatePlayerCount() override {}
        void InstancePlayerList() override {}
        void UpdateRoomInfoUI() override {}
        // Keeps the callback instead of running a fade, so the test itself decides when the cover
        // stands whole.
        void FadeInLobbyCover(double seconds, std::function<void()> covered) override {
            Seconds = seconds;
            Covered = std::move(covered);
        }
        double Seconds = 0;
        std::function<void()> Covered;
        bool Active = false;
    } screen;
    room.Screen = &screen;
    session.Lobby.MarkJoinedLobbyRoom();
    const LogCapture log;
    // The lobby's load of a room that this test has not made says so and loads nothing.
    const std::string_view loads = "LoadMapFromCurrentRoom aborted";
    const auto start = [&] {
        // Emptied so that a callback left from an earlier start cannot pass for the new one.
        screen.Covered = {};
        PropertyTable started;
        started.Set("WaitingState", 1);
        for (const auto& hook : session.Callbacks.RoomPropertiesUpdate) hook(started);
    };
    const auto runFor = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) {
            loop.Advance(20ms);
            world.Frame();
        }
    };

    room.OnJoinedRoom();
    // The two waits add up to 0.85 s, so the screen is still hidden after 0.8 s and shown by 0.9
    // s.
    runFor(0.8);
    EXPECT_FALSE(screen.Active) << "the way in's waits";
    runFor(0.1);
    EXPECT_TRUE(screen.Active);

    start();
    runFor(1.9);
    EXPECT_FALSE(screen.Covered) << "the loading screen's two seconds";
    // The total is now 2.1 s, past the two seconds of the loading screen, and the cover has been
    // asked for.
    runFor(0.2);
    ASSERT_TRUE(screen.Covered);
    EXPECT_EQ(screen.Seconds, zv_WaitingRoom::CoverFadeInSeconds);
    runFor(1);
    EXPECT_FALSE(log.Contains(loads)) << "the map waits for the cover";
    // The callback merely notes that the cover is up; the load follows in the room's next frame,
    // which the single 20 ms step provides.
    screen.Covered();
    EXPECT_FALSE(log.Contains(loads)) << "not in the cover's own frame";
    runFor(0.02);
    EXPECT_EQ(log.Count(loads), 1);

    start();
    runFor(2.1);
    ASSERT_TRUE(screen.Covered);
    // The player leaves between the start of the fade and its end. The late callback must then do
    // nothing, so the count stays at the one load from the first start.
    for (const auto& hook : session.Callbacks.LeftRoom) hook();
    screen.Covered();
    runFor(0.1);
    EXPECT_EQ(log.Count(loads), 1) << "the room was left under the rising cover";
}

TEST(MatchHudTest, TheTeamButtonsShowUntilThePlayerHasChosenATeam) {
    VirtualLoop loop;
    World world({&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT});
    EXPECT_FALSE(ReadMatchHud(world).JoinButtons);
    // A room whose players choose their team.
    world.Service<zv_RoomSettings>().ShowJoinButtons = true;
    EXPECT_TRUE(ReadMatchHud(world).JoinButtons);
    // Choosing a team is enough to hide the buttons, although the room's setting still asks for
    // them.
    world.Service<zv_GameManager>().SetLocalPlayerToTeam(Team::Team2);
    EXPECT_FALSE(ReadMatchHud(world).JoinButtons);
}

TEST(MatchHudTest, EachKillLineCarriesItsWeaponsOrItsCausesIcon) {
    VirtualLoop loop;
    World world({&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT});
    auto& feed = world.Service<zv_KillFeed>();
    const zv_GameData& data = GameDataOf(world);
    feed.AddCustomIcon("Burned", "fire");
    feed.AddCustomIcon("Sentry Gun", "sentry-gun");
    // Center is the cause in words and GunId the weapon. Icon and Text are what the HUD row should
    // end up with, and in these cases exactly one of the two is filled.
    struct Case {
        const char* Name;
        int GunId;
        std::string Center;
        bool HeadShot;
        std::string Icon, Text;
    };
    const int knife = data.GetWeaponID("Knife"), launcher = data.GetWeaponID("Launcher");
    // A name in the centre is looked up among the custom icons first: "Burned" becomes the fire
    // icon, while "Crushed" has none and stays as text. With no name the id decides: -1 gives the
    // fire icon, 304 the sentry gun's, and 300, which has no icon, falls back to the skull.
    const std::vector<Case> cases{
        {"a rifle's head shot", data.GetWeaponID("Rifle"), "", true, "rifle", ""},
        {"the knife", knife, "", false, "knife", ""},
        {"a launcher's shell", launcher, "", false, "launcher", ""},
        {"a custom icon by its gun id", -1, "", false, "fire", ""},
        {"a custom icon by its name", -1, "Burned", false, "fire", ""},
        {"a car, whose icon nobody gave the feed", 300, "", false, "skull", ""},
        {"a sentry gun's bullet, by its weapon id", 304, "", false, "sentry-gun", ""},
        {"a cause told in words", -1, "Crushed", false, "", "Crushed"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // Leaves this case's line as the sole one in the feed, so the row count of 1 and index 0
        // hold for every case.
        feed.Lines.clear();
        PropertyTable line;
        line.Set("left", "Dara");
        line.Set("right", "Bahar");
        line.Set("center", test.Center);
        line.Set("team", int32_t{1});
        line.Set("gunid", test.GunId);
        line.Set("headshot", test.HeadShot);
        feed.OnMessageReceive(line);
        const auto rows = ReadMatchHud(world).FeedRows;
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_TRUE(rows[0].Kill);
        EXPECT_EQ(rows[0].Left, "Dara");
        EXPECT_EQ(rows[0].Right, "Bahar");
        EXPECT_EQ(rows[0].Icon, test.Icon);
        EXPECT_EQ(rows[0].Text, test.Text);
        EXPECT_EQ(rows[0].HeadShot, test.HeadShot);
        // The row carries the first seven characters, a hash and six digits, without the alpha:
        // "#4fb548ff" would become "#4fb548".
        EXPECT_EQ(rows[0].Color, data.Team1Color.substr(0, 7));
    }
    // Set to show weapons by name, a weapon's line reads its name; a notice keeps its whole text.
    GameDataOf(world).killFeedWeaponShowMode = KillFeedWeaponShowMode::WeaponName;
    feed.Lines.clear();
    PropertyTable line;
    line.Set("left", "Dara");
    line.Set("right", "Bahar");
    // Neither centre, team nor head shot is set this time, and the line is still read as a kill
    // with the weapon's name in place of its icon.
    line.Set("gunid", int32_t{knife});
    feed.OnMessageReceive(line);
    feed.SendMessageEvent("Bahar has joined to Blue", true);
    const auto rows = ReadMatchHud(world).FeedRows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Icon, "");
    EXPECT_EQ(rows[0].Text, "Knife");
    EXPECT_FALSE(rows[1].Kill);
    EXPECT_EQ(rows[1].Text, "Bahar has joined to Blue");
}

}  // namespace
}  // namespace pelmix::shooter
