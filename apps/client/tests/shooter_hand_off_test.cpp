// A shooter match handed over from an app room, by clicks, against the real app server in this process and the real
// shooter master with its fleet of match servers beside it.
#include <gmock/gmock.h>

#include "apps/testbed/chat_app.h"
#include "apps/testbed/test_app.h"
#include "apps/testbed/voice_relay_bed.h"
#include "client/core/game_hand_off.h"
#include "client/core/page_stack.h"
#include "client/lobby/room_queries.h"
#include "games/server_games.h"
#include "games/shooter/records.h"
#include "games/shooter/server.h"
#include "games/shooter/table/game_manager.h"
#include "games/shooter/table/lobby_page.h"
#include "games/shooter/table/match_page.h"
#include "platform/files/files.h"
#include "platform/log/log_capture.h"
#include "platform/text/strings.h"
#include "platform/ui/preferences.h"
#include "protocol/game_types.h"
#include "server/hub/server_code.h"
#include "shooter/core/extensions.h"
#include "shooter/match/game_manager.h"
#include "shooter/net/session.h"
#include "testing/process/child_process.h"

namespace pelmix {
namespace {

constexpr char MasterKey[] = "hand-off-key";

// The master, with one idle match server kept ready, before the app server that hands its address to the rooms.
struct ShooterMaster {
    // `accountsUrl`: the account server whose door its match servers ask, by that key.
    explicit ShooterMaster(const std::string& accountsUrl = {}, const std::string& doorKey = {})
        : Process(Command(accountsUrl), ChildProcess::Environment{{"PELMIX_SHOOTER_MASTER_KEY", MasterKey},
                                                                  {"PELMIX_TICKET_SECRET", TestServer::TicketSecret},
                                                                  {"PELMIX_SHOOTER_ACCOUNTS_KEY", doorKey}}),
          Port(Process.WaitUntilListening()) {}

    static std::vector<std::string> Command(const std::string& accountsUrl) {
        std::vector<std::string> command{
            "pelmix-server", "shooter-master", "--port", "0", "--fleet", "1", "--fleet-max", "2"};
        if (!accountsUrl.empty()) command.insert(command.end(), {"--accounts-url", accountsUrl});
        return command;
    }

    ChildProcess Process;
    const uint16_t Port;
};

// The shooter's content with a match of one kill: the room's settings offer that goal first.
std::filesystem::path ShortMatchContent(const TemporaryFolder& folder) {
    const std::filesystem::path content = folder.Path() / "shooter";
    std::filesystem::copy(PELMIX_SHOOTER_CONTENT, content, std::filesystem::copy_options::recursive);
    std::string data = ReadFile(content / "GameData.json").value_or("");
    data = ReplaceAll(data, R"("GameGoalsOptions": [25, 50, 75, 100], "timeLimits": [300, 600, 900])",
                      R"("GameGoalsOptions": [1, 25], "timeLimits": [300, 600])");
    WriteFileAtomically(content / "GameData.json", data);
    return content;
}

// The app server, the master with its fleet, and the shooter's short match: what two phones play a match on.
struct ShooterMatchBed : testing::Test {
    ShooterMatchBed() = default;
    // Match servers that know the players' accounts from that account server.
    ShooterMatchBed(const std::string& accountsUrl, const std::string& doorKey)
        : accountsUrl(accountsUrl), master(accountsUrl, doorKey) {}

    // The app server's games check the match servers' signed results with the secret that the fleet holds.
    TestServer::Options WithMaster() {
        return {.Configure =
                    [this](ServerSettings& settings) {
                        settings.Rooms.ShooterEndpoints = {"127.0.0.1:" + std::to_string(master.Port)};
                        settings.Rooms.VoiceEndpoints = {"127.0.0.1:" + std::to_string(voice.Relay.Port())};
                    },
                .Games =
                    [] {
                        Random random(1);
                        return ServerGames(ProgramFolder() / "content", random, TestServer::TicketSecret);
                    }};
    }

    // The player's level in the shooter, as the app server keeps it.
    int LevelOf(TestPlayer& player) {
        return StaticProfileManager::GetLevel(app.Server.Code().Db().GetProfile(player.Id(), ""),
                                              shooterroom::GameIndex);
    }

    ZorvGameManager& Manager(TestPlayer& player) {
        return dynamic_cast<ZorvGameManager&>(*player.Client.Games().TableOf(shooterroom::GameKey));
    }

    LogCapture log;
    // The account server that the phones and the match servers share, when there is one.
    const std::string accountsUrl;
    ShooterMaster master;
    VoiceRelayBed voice;
    TestApp app{WithMaster()};
    const bool contentReady = (app.Settings.ShooterContent = ShortMatchContent(app.Folder), true);
    const bool accountsReady = (accountsUrl.empty() || (app.Settings.ShooterAccounts = accountsUrl, true));
};

struct ShooterHandOff : ShooterMatchBed {
    using ShooterMatchBed::ShooterMatchBed;

    // Sara makes a shooter room with the panel, both sit down and get ready, and the moderator starts: both phones
    // begin their hand-off. The match is won by one kill.
    void StartTheRoomsMatch() {
        for (TestPlayer* player : {&sara, &dara}) player->Click(QString("tile:%1/rooms").arg(shooterroom::GameKey));
        sara.Click("createRoom");
        sara.Click("gameSettings");
        sara.WaitFor("shooterRoomConfig/goal");
        EXPECT_EQ(ToStd(sara.Property("shooterRoomConfig/goal/value", "text").toString()), "1 کشته");
        sara.Click("shooterRoomConfig/confirm");
        sara.WaitForGone("shooterRoomConfig/goal");
        sara.Click("confirm");
        sara.WaitFor("user:" + ToQt(sara.Id()));
        sara.Click("seat0");
        dara.Click("room:" + ToQt(sara.App.Lobby.Room.RoomId()));
        dara.Click("seat1");
        for (TestPlayer* player : {&sara, &dara}) player->WaitFor("seat1/=دارا");
        dara.Click("setReady");
        sara.Click("setReady");
        app.Await([&] { return Manager(sara).Bridge().HasStarted() || sara.IsShown("start"); }, "the start");
        if (sara.IsShown("start")) sara.Click("start");
        app.Await([&] { return Manager(sara).Bridge().HasStarted() && Manager(dara).Bridge().HasStarted(); },
                  "both hand-offs");
    }

    void AwaitBothPlaying() {
        app.Await([&] { return !Manager(dara).Cover().IsActive() && !Manager(sara).Cover().IsActive(); },
                  "both matches playing");
    }

    TestPlayer& sara = app.Join("سارا");
    TestPlayer& dara = app.Join("دارا");
};

// Dara's link to the match server is cut mid-match: he comes back into the match as his own player, and his phone
// stays in it. That the moderator's start hands both into the match, and how the match goes on to its boards, is played
// on the whole-app bed (`ShooterHandOffBed.TheModeratorStartsAndBothAreHandedIntoTheMatch`). The cut is the
// transport's own here: one phone's link is not yet cut between the whole app and its match server.
TEST_F(ShooterHandOff, ALinkCutMidMatchBringsHimBackIntoItAsHisOwnPlayer) {
    StartTheRoomsMatch();
    AwaitBothPlaying();
    shooter::zv_ShooterSession& daraSession = *Manager(dara).Page().Stage()->session();
    app.Await([&] { return daraSession.RoomState.LocalPlayer() != nullptr; }, "Dara in the match");
    const int32_t daraActor = daraSession.RoomState.LocalActorNumber();
    daraSession.Transport.LoseServerConnection(/*abort=*/true);
    app.Await([&] { return !daraSession.Transport.IsClientRegistered(); }, "the cut");
    app.Await(
        [&] {
            return daraSession.Transport.IsClientRegistered() && daraSession.Lobby.HasJoinedLobbyRoom() &&
                   daraSession.RoomState.LocalPlayer();
        },
        "the way back into the match");
    EXPECT_EQ(daraSession.RoomState.LocalActorNumber(), daraActor);
    EXPECT_TRUE(dara.Client.InExternalGame);
    EXPECT_FALSE(Manager(dara).Cover().IsActive());
}

// The pause menu's early leave and the cancel that both ask are played on the whole-app bed (`ShooterWaysOutBed`).

// A round trip that stays above the room's ping limit is marked and warned of on the HUD, then takes the player out
// of the running match, and the way back opens the shooter's lobby on the pop-up that says why. The slow round trip is
// given to the tracker here: the whole app's link to its match server is not slowed on the bed.
TEST_F(ShooterHandOff, APingAboveTheRoomsLimitIsWarnedOfAndBringsThePlayerToTheLobbysPopUp) {
    StartTheRoomsMatch();
    AwaitBothPlaying();
    ShooterMatchPage& page = Manager(dara).Page();
    app.Await([&] { return page.PingTracker() && page.Stage()->session()->Lobby.HasJoinedLobbyRoom(); },
              "Dara's ping held to the room's limit");
    // The link slows down: the round trip that the tracker samples, and the wait of its kick shortened.
    page.PingTracker()->kickAfter = 3;
    page.PingTracker()->PingSource = [] { return 5000; };
    app.Await([&] { return dara.IsShown("matchHost/pingWarning"); }, "the warning before the kick");
    EXPECT_EQ(dara.TextOf("matchHost/pingWarning"), "HIGH PING: OVER 500 MS YOU WILL BE TAKEN OUT OF THE ROOM");
    EXPECT_TRUE(dara.IsShown("matchHost/highPing"));
    EXPECT_EQ(dara.TextOf("matchHost/pingLabel"), "PING: 5000");
    EXPECT_TRUE(dara.Client.InExternalGame) << "warned while still in the match";
    dara.SavePicture("shooter-hand-off-ping-warning");
    app.Await([&] { return !dara.Client.InExternalGame && dara.IsShown("shooterLobbyPage/kickPopup"); },
              "the lobby's pop-up after the kick");
    EXPECT_EQ(dara.TextOf("shooterLobbyPage/kickPopup/popupText"),
              "پینگ شما بیش از حدِ اتاق ماند و از بازی بیرون آمدید.");
    dara.SavePicture("shooter-hand-off-ping-kick");
    dara.Click("shooterLobbyPage/kickPopup/popupClose");
    EXPECT_FALSE(dara.IsShown("shooterLobbyPage/kickPopup"));
    app.Await([&] { return !sara.Client.InExternalGame; }, "Sara's way back");
    app.Await([&] { return !dara.App.ShooterLobby.Loading(); }, "Dara's lobby connected");
}

// The shooter's lobby in the app, with the master's figures and regions and the lobby's chat on the app's chat server.
struct ShooterLobbyPanels : testing::Test {
    void OpenLobby(TestPlayer& player) {
        player.App.ShooterLobby.SetMasterUrl("http://127.0.0.1:" + std::to_string(master.Port));
        player.Click("shooterLobby");
        // A guest names himself first: his app name stands in the field.
        if (player.App.ShooterLobby.NameWanted()) player.Click("shooterLobbyPage/playerName/nameEnter");
        player.WaitFor("shooterLobbyPage/shooterLobbyChat/chatButton");
        player.Click("shooterLobbyPage/shooterLobbyChat/chatButton");
        player.WaitFor("shooterLobbyPage/shooterLobbyChat/chatPanel");
    }

    ShooterMaster master;
    ChatApp app;
    TestPlayer& sara = app.Join("سارا");
    TestPlayer& dara = app.Join("دارا");
};

TEST_F(ShooterLobbyPanels, TwoPlayersChatInTheLobbyAndTheMasterCountsThemThere) {
    OpenLobby(sara);
    sara.Type("shooterLobbyPage/shooterLobbyChat/input", "کسی برای یک دست تیمی هست؟");
    sara.Click("shooterLobbyPage/shooterLobbyChat/send");

    // Who comes later reads the channel's history, and both see the other's lines.
    OpenLobby(dara);
    const auto lines = [](TestPlayer& player) { return player.TextOf("shooterLobbyPage/shooterLobbyChat/lines"); };
    app.Await([&] { return lines(dara).find("کسی برای یک دست تیمی هست؟") != std::string::npos; }, "the history");
    dara.Type("shooterLobbyPage/shooterLobbyChat/input", "من هستم");
    dara.Click("shooterLobbyPage/shooterLobbyChat/send");
    app.Await([&] { return lines(sara).find("من هستم") != std::string::npos; }, "the other's line");
    dara.SavePicture("shooter-lobby-chat-open");

    // The master counts both phones in its lobby.
    dara.Click("shooterLobbyPage/shooterLobbyChat/close");
    app.Await(
        [&] { return dara.TextOf("shooterLobbyPage/shooterLobbyStatistics/inLobby") == "<b>PLAYERS IN LOBBY:</b> 2"; },
        "both in the lobby's figures");
    EXPECT_EQ(dara.TextOf("shooterLobbyPage/shooterLobbyStatistics/rooms"), "<b>ROOMS CREATED:</b> 0");
    ASSERT_TRUE(dara.ComesToRest());
    dara.SavePicture("shooter-lobby-panels");

    // The master's one region, which stays the chosen one.
    dara.Click("shooterLobbyPage/regionsButton");
    dara.WaitFor("shooterLobbyPage/shooterRegions/region0");
    EXPECT_EQ(ToStd(dara.App.ShooterLobby.RegionsPanel()->property("selected").toString()), "local");
    EXPECT_EQ(dara.Client.Prefs().GetString("zorv.preferredregion"), "local");
    dara.SavePicture("shooter-lobby-regions");
}

}  // namespace
}  // namespace pelmix
