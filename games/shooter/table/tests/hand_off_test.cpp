#include <gmock/gmock.h>

#include "client/core/client_code.h"
#include "games/shooter/table/game_manager.h"
#include "games/shooter/table/room_simulator.h"
#include "protocol/room_records.h"
#include "shooter/net/master_client.h"
#include "testing/client/offline_client.h"

namespace pelmix {
namespace {

using State = ExternalGameLoadingScreen::State;

// The master as the hand-off meets it: each allocation gets the answer that the test has set for its mode.
class ScriptedMaster final : public shooter::IMasterHttp {
public:
    Task<HttpResponse> Send(HttpRequest request, Duration /*timeout*/) override {
        const bool create = request.Body.find("\"create\"") != std::string::npos;
        (create ? Creates : Joins) += 1;
        Urls.push_back(request.Url);
        co_return create ? Create : Join;
    }
    HttpResponse SendBlocking(HttpRequest /*request*/, Duration /*timeout*/) override { return {}; }

    static HttpResponse NoRoom() { return {.Status = 404, .Body = R"({"code":"NO_ROOM","error":"no room"})"}; }
    static HttpResponse Server(int port) {
        return {.Body = R"({"mode":"join","serverId":"s1","host":"127.0.0.1","port":)" + std::to_string(port) + "}"};
    }

    HttpResponse Join = NoRoom();
    HttpResponse Create = Server(9100);
    int Joins = 0, Creates = 0;
    std::vector<std::string> Urls;
};

struct NotedSceneHost final : IZorvSceneHost {
    void HideHub() override { HubHidden = true; }
    void ShowHub() override { HubHidden = false; }
    bool TryLoad(const std::string& scene) override {
        Loaded.push_back(scene);
        return true;
    }
    void UnloadAll() override { ++Unloads; }
    void BeginMatch() override { ++Begun; }
    bool FinishMatchLeftByOthers() override {
        ++Finishes;
        return Plays;
    }

    bool HubHidden = false;
    // A match plays on the map, which can be finished here.
    bool Plays = false;
    int Finishes = 0;
    std::vector<std::string> Loaded;
    int Unloads = 0, Begun = 0;
};

class HandOffTest : public testing::Test {
protected:
    HandOffTest() {
        app.LogIn(OfflineClient::Person("u1", "سارا"));
        returned = bridge().Returned.Subscribe([this](bool toRoom) { returns.push_back(toRoom); });
    }

    GameClientEntry Entry() {
        GameClientEntry entry = shooterroom::ClientEntry();
        entry.MakeTable = [this](ClientCode& client) -> std::unique_ptr<IGameTable> {
            auto http = std::make_unique<ScriptedMaster>();
            master = http.get();
            auto table = std::make_unique<ZorvGameManager>(
                client,
                ZorvHandOffParts{.Http = std::move(http), .SceneHost = &scenes, .Content = PELMIX_SHOOTER_CONTENT});
            manager = table.get();
            return table;
        };
        return entry;
    }

    ZorvSessionBridge& bridge() { return manager->Bridge(); }
    ExternalGameLoadingScreen& cover() { return manager->Cover(); }
    std::string Status() { return ToStd(cover().StatusText()); }
    std::string Attempt() { return ToStd(cover().AttemptText()); }

    // The match record as the room sends it: u1 and u2 seated, u1 the moderator unless said otherwise.
    void ReceiveMatch(bool listed = true, std::string moderator = "u1", bool end = false, bool otherLeft = false) {
        RoomRecord room = RunningRoom("zorv", "room-1",
                                      listed ? RoomPeople{{"u1", "سارا"}, {"u2", "دارا"}} : RoomPeople{{"u2", "دارا"}});
        room.room.Modir = moderator;
        room.GameIpAddress = "127.0.0.1";
        room.GamePort = 3100;
        shooterroom::ZorvGame game;
        game.RoomID = "room-1";
        game.MatchID = "0123456789abcdef0123456789abcdef";
        game.Players = {{.UserID = "u1", .Team = 1}, {.UserID = "u2", .Team = 2, .Exited = otherLeft}};
        game.EndGame = end;
        app.Receive(Net_RoomOrGameData{.Type = RoomDataType::GameData, .RoomData = room, .GameData = game});
    }

    NotedSceneHost scenes;
    ScriptedMaster* master = nullptr;
    ZorvGameManager* manager = nullptr;
    OfflineClient app{{Entry()}};
    std::vector<bool> returns;
    Subscription returned;
};

// The room's match record hands the admin over: his phone asks the master for the match's room and creates it,
// under the cover, sideways, with the match's session named by the record. That the match then plays and each phone
// comes back to the room once, after its board, is played on the real servers by
// `ShooterHandOffBed.TheModeratorStartsAndBothAreHandedIntoTheMatch`.
TEST_F(HandOffTest, TheAdminCreatesTheMatchsRoomOnceUnderTheCover) {
    ReceiveMatch();
    EXPECT_TRUE(cover().IsActive());
    EXPECT_TRUE(app.Client.InExternalGame);
    EXPECT_TRUE(app.Device.Landscape);
    // The room's endpoint names the master of this hand-off.
    EXPECT_THAT(master->Urls.at(0), testing::StartsWith("http://127.0.0.1:3100/"));
    EXPECT_EQ(master->Joins, 1);
    EXPECT_EQ(master->Creates, 1);

    const ZORVBridgeSession& session = manager->Manager().Session;
    EXPECT_TRUE(session.IsAdmin());
    EXPECT_EQ(session.GamePort, 9100);
    EXPECT_EQ(session.RoomName(), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(session.Team2, std::vector<std::string>{"u2"});
    EXPECT_EQ(session.LocalDisplayName, "سارا");
    EXPECT_EQ(session.SceneName, "Sangar");
    EXPECT_EQ(scenes.Loaded, std::vector<std::string>{"MainMenu"});
    EXPECT_TRUE(scenes.HubHidden);
    EXPECT_EQ(Status(), "در حال اتصال به بازی…");

    // A repeated record changes nothing.
    ReceiveMatch();
    EXPECT_EQ(master->Joins, 1);
    EXPECT_EQ(master->Creates, 1);
    EXPECT_EQ(scenes.Loaded.size(), 1u);
}

// Another phone's report ended the match on the app server a moment before this phone's own result came: its board
// shows for the whole wait that the result begins. Of the app server's ends of a match that nobody left, only another
// phone's signed report comes before a result of this phone's own: the same end of the match on its server gives both
// phones theirs, and which of the two finishes first is a race of a frame that no player's input orders, so it is
// played here. A cancel, the match's overtime and the watchdog end it with no result to come: the cancel asked by
// both players is played on the real servers by
// `ShooterWaysOutBed.AMatchThatBothAskToCancelEndsBeforeItsOwnResultAndGoesBackWithNoBoard`.
TEST_F(HandOffTest, TheAppServersEndBeforeThePhonesOwnResultKeepsItsBoard) {
    scenes.Plays = true;
    ReceiveMatch();
    bridge().OnZorvMatchStarted();
    ReceiveMatch(true, "u1", true);
    app.Loop.Advance(50ms);
    EXPECT_TRUE(returns.empty());
    manager->Manager().OnGameFinished("room-1", {"u1"}, {"u2"}, "signed");
    EXPECT_EQ(app.TakeSent<shooterroom::Net_ZorvComplete>().size(), 1u);
    app.Loop.Advance(19s);
    EXPECT_TRUE(returns.empty());
    app.Loop.Advance(2s);
    EXPECT_EQ(returns, std::vector<bool>{true});
    EXPECT_FALSE(app.Client.InExternalGame);
    // Nobody walked out: the match is not finished here.
    EXPECT_EQ(scenes.Finishes, 0);
    // The next match begins anew on the same page.
    ReceiveMatch();
    EXPECT_FALSE(manager->Manager().MatchEndReported);
    EXPECT_EQ(scenes.Begun, 2);
}

// The other side walked out of the running match and the app server gave it to the rest, while the game server's
// match plays on and sends no result: it is finished here, and its board is read to its end before the room. A finish
// that never reports still comes back once its count is over.
TEST_F(HandOffTest, AMatchThatTheOthersLeftIsFinishedHere) {
    scenes.Plays = true;
    for (const bool reports : {true, false}) {
        SCOPED_TRACE(reports ? "the finish reports" : "no report");
        returns.clear();
        scenes.Finishes = 0;
        ReceiveMatch();
        bridge().OnZorvMatchStarted();
        ReceiveMatch(true, "u1", true, /*otherLeft=*/true);
        app.Loop.Advance(4s);
        EXPECT_EQ(scenes.Finishes, 0);
        app.Loop.Advance(2s);
        EXPECT_EQ(scenes.Finishes, 1);
        // The finish screen's count of ten seconds, then the board.
        app.Loop.Advance(10s);
        EXPECT_TRUE(returns.empty());
        if (reports) {
            manager->Manager().OnGameFinished("room-1", {"u1"}, {"u2"});
            app.Loop.Advance(19s);
            EXPECT_TRUE(returns.empty());
        }
        app.Loop.Advance(5s);
        EXPECT_EQ(returns, std::vector<bool>{true});
        EXPECT_FALSE(app.Client.InExternalGame);
    }
}

TEST_F(HandOffTest, APlayerWhoseAdminNeverCreatesGivesUpAfterTwentyTries) {
    ReceiveMatch(true, "u2");
    EXPECT_EQ(Status(), "در حال آمادهسازی سرور بازی…");
    EXPECT_EQ(Attempt(), "تلاش ۱ از ۲۰");
    app.Loop.Advance(3s);
    EXPECT_EQ(Attempt(), "تلاش ۲ از ۲۰");
    app.Loop.Advance(18 * 3s);
    EXPECT_EQ(Attempt(), "تلاش ۲۰ از ۲۰");
    EXPECT_EQ(master->Creates, 0);
    app.Loop.Advance(3s);
    EXPECT_EQ(Status(), "اتصال ناموفق بود");
    EXPECT_EQ(Attempt(), "تلاش ۲۰ از ۲۰");
    EXPECT_EQ(master->Joins, 20);
    app.Loop.Advance(2s);
    EXPECT_EQ(returns, std::vector<bool>{false});
    EXPECT_FALSE(cover().IsActive());
    EXPECT_TRUE(scenes.Loaded.empty());
    EXPECT_EQ(app.TakeSent<Net_UpdateRoom>().size(), 1u);
    EXPECT_FALSE(app.Device.Landscape);
}

TEST_F(HandOffTest, LeavingBeforeTheServerIsFoundReportsTheExitAndLoadsNothing) {
    ReceiveMatch(true, "u2");
    app.Client.OnBackKey();
    EXPECT_TRUE(cover().ConfirmShown());
    cover().ShowConfirm(false);
    EXPECT_TRUE(cover().IsActive());
    cover().ShowConfirm(true);
    cover().ConfirmExit();
    const auto exits = app.TakeSent<Net_UpdateRoom>();
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].ActionType, RoomActionType::ExitGame);
    EXPECT_EQ(returns, std::vector<bool>{false});
    EXPECT_TRUE(scenes.Loaded.empty());
    EXPECT_FALSE(app.Client.InExternalGame);
    // The tries stop with it.
    app.Loop.Advance(10s);
    EXPECT_EQ(master->Joins, 1);
}

TEST_F(HandOffTest, LeavingAfterTheAllocationReportsOnceAndGoesToTheMainPage) {
    master->Join = ScriptedMaster::Server(9200);
    ReceiveMatch(true, "u2");
    EXPECT_FALSE(manager->Manager().Session.IsAdmin());
    EXPECT_EQ(scenes.Loaded.size(), 1u);
    cover().ConfirmExit();
    manager->Manager().OnGameCancelled("room-1");
    app.Loop.Advance(1s);
    EXPECT_EQ(app.TakeSent<Net_UpdateRoom>().size(), 1u);
    EXPECT_EQ(returns, std::vector<bool>{false});
    EXPECT_EQ(scenes.Unloads, 1);
}

TEST_F(HandOffTest, ARecordBeforeTheRosterListsTheUserAsksAgainEveryThreeSeconds) {
    ReceiveMatch(false);
    EXPECT_TRUE(cover().IsActive());
    EXPECT_FALSE(bridge().HasStarted());
    app.Loop.Advance(3s);
    app.Loop.Advance(3s);
    const auto asks = app.TakeSent<shooterroom::Net_ZorvMove>();
    ASSERT_EQ(asks.size(), 2u);
    EXPECT_EQ(asks[0].data.RoomID.Str(), "room-1");
    EXPECT_EQ(asks[0].data.UserID.Str(), "u1");
    ReceiveMatch();
    EXPECT_TRUE(bridge().HasStarted());
    app.Loop.Advance(9s);
    EXPECT_TRUE(app.TakeSent<shooterroom::Net_ZorvMove>().empty());
}

TEST_F(HandOffTest, SpectatorsAndTheEndOfAMatchNotStartedHereGoBackToTheRoom) {
    ReceiveMatch(false);
    ReceiveMatch(true, "u1", true);
    EXPECT_FALSE(cover().IsActive());
    EXPECT_FALSE(app.Client.InExternalGame);
    EXPECT_EQ(master->Joins, 0);
    EXPECT_TRUE(app.TakeSent<Net_UpdateRoom>().empty());
}

TEST_F(HandOffTest, TheCoverCountsTriesAndComesBackFromTheBackground) {
    EXPECT_EQ(ToStd(ExternalGameLoadingScreen::AttemptTextOf(0, 0)), "");
    EXPECT_EQ(ToStd(ExternalGameLoadingScreen::AttemptTextOf(3, 0)), "تلاش ۳");
    EXPECT_EQ(ToStd(ExternalGameLoadingScreen::AttemptTextOf(2, 5)), "تلاش ۲ از ۵");
    ReceiveMatch(true, "u2");
    const std::string waiting = Status();
    // A window that only lost the focus was never in the background.
    bridge().OnApplicationPause(false);
    EXPECT_EQ(Status(), waiting);
    bridge().OnApplicationPause(true);
    bridge().OnApplicationPause(false);
    EXPECT_EQ(Status(), "در حال اتصال مجدد…");
}

}  // namespace
}  // namespace pelmix

namespace pelmix {
namespace {

TEST_F(HandOffTest, TheCoverIsDrawnOverTheMatchPageAndItsQuestionClosesByNo) {
    ClientWindow ui(app.Client);
    ReceiveMatch(true, "u2");
    app.Loop.Advance(3s);
    ui.WaitFor("externalGameLoadingScreen/attempt");
    EXPECT_EQ(ToStd(ui.Property("externalGameLoadingScreen/attempt", "text").toString()), "تلاش ۲ از ۲۰");
    ui.SavePicture("shooter-cover");
    ui.Click("externalGameLoadingScreen/back");
    ui.WaitFor("externalGameLoadingScreen/confirm/no");
    ui.SavePicture("shooter-cover-question");
    ui.Click("externalGameLoadingScreen/confirm/no");
    EXPECT_FALSE(cover().ConfirmShown());
    EXPECT_TRUE(cover().IsActive());
    ui.Click("externalGameLoadingScreen/back");
    ui.Click("externalGameLoadingScreen/confirm/yes");
    EXPECT_EQ(returns, std::vector<bool>{false});
    EXPECT_EQ(app.TakeSent<Net_UpdateRoom>().size(), 1u);
}

}  // namespace
}  // namespace pelmix

namespace pelmix {
namespace {

TEST(RoomSimulatorTexts, ListsAndTheSpawningWait) {
    EXPECT_EQ(ZORVRoomSimulator::Csv("user_admin, ,user_2,"), (std::vector<std::string>{"user_admin", "user_2"}));
    EXPECT_TRUE(ZORVRoomSimulator::Csv("  ").empty());
    EXPECT_EQ(ToStd(ZORVRoomSimulator::SpawningText(1200)), "Server is spawning — wait 3s and click Allocate again.");
    EXPECT_EQ(ToStd(ZORVRoomSimulator::SpawningText(7500)), "Server is spawning — wait 7s and click Allocate again.");
}

TEST_F(HandOffTest, TheRoomSimulatorAllocatesAndStartsTheAdminWithoutAnAppRoom) {
    ZORVRoomSimulator simulator(app.Client, *manager, *master);
    app.Client.AddPage(simulator);
    ClientWindow ui(app.Client);
    simulator.Show();
    ui.WaitFor("shooterSimulator/status");
    ui.SavePicture("shooter-room-simulator");
    simulator.setProperty("port", "x");
    simulator.StartAsAdmin();
    EXPECT_EQ(ToStd(simulator.Status()), "Set a valid host:port first (use Allocate, or type it).");
    EXPECT_TRUE(scenes.Loaded.empty());

    master->Create = {.Status = 503, .Body = R"({"code":"SPAWNING","retryAfterMs":1200,"error":"spawning"})"};
    simulator.Allocate("create");
    app.Loop.RunUntilIdle();
    EXPECT_EQ(ToStd(simulator.Status()), "Server is spawning — wait 3s and click Allocate again.");
    master->Create = ScriptedMaster::Server(9300);
    simulator.Allocate("create");
    app.Loop.RunUntilIdle();
    EXPECT_EQ(simulator.property("port").toString(), "9300");

    simulator.StartAsAdmin();
    const ZORVBridgeSession& session = manager->Manager().Session;
    EXPECT_TRUE(session.IsAdmin());
    EXPECT_EQ(session.GamePort, 9300);
    EXPECT_EQ(session.RoomName(), "TestRoom1");
    EXPECT_EQ(session.Team2, (std::vector<std::string>{"user_3", "user_4"}));
    EXPECT_FALSE(session.HasRoomConfig);
    EXPECT_EQ(scenes.Loaded, std::vector<std::string>{"MainMenu"});
    // The match closes once the frame that brought the news is over.
    manager->Manager().OnGameCancelled("TestRoom1");
    EXPECT_EQ(scenes.Unloads, 0);
    app.Loop.Advance(1s);
    EXPECT_FALSE(app.Client.InExternalGame);
    EXPECT_EQ(scenes.Unloads, 1);
}

}  // namespace
}  // namespace pelmix
