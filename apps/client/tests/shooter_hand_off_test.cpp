// A shooter match handed over from an app room, by clicks, against the real app server in this process and the real
// shooter master with its fleet of match servers beside it.
#include <gmock/gmock.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <ranges>

#include "apps/testbed/chat_app.h"
#include "apps/testbed/test_app.h"
#include "apps/testbed/voice_relay_bed.h"
#include "client/core/game_hand_off.h"
#include "client/core/page_stack.h"
#include "client/core/popups/popups.h"
#include "client/lobby/room_queries.h"
#include "games/server_games.h"
#include "games/shooter/records.h"
#include "games/shooter/server.h"
#include "games/shooter/table/game_manager.h"
#include "games/shooter/table/lobby_page.h"
#include "games/shooter/table/match_page.h"
#include "games/shooter/table/room_simulator.h"
#include "platform/files/files.h"
#include "platform/log/log_capture.h"
#include "platform/text/strings.h"
#include "platform/ui/preferences.h"
#include "protocol/game_types.h"
#include "protocol/ticket/ticket.h"
#include "server/hub/server_code.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/extensions.h"
#include "shooter/engine/navigation.h"
#include "shooter/engine/scene.h"
#include "shooter/hud/operators.h"
#include "shooter/hud/team_voice.h"
#include "shooter/match/game_manager.h"
#include "shooter/modes/demolition.h"
#include "shooter/modes/killstreak_handler.h"
#include "shooter/modes/mode_camera.h"
#include "shooter/net/keys.h"
#include "shooter/net/session.h"
#include "shooter/player/first_person_controller.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/match_ui.h"
#include "shooter/player/player_network.h"
#include "shooter/player/player_references.h"
#include "shooter/runtime/runtime.h"
#include "shooter/view/lobby/kill_cam_card.h"
#include "shooter/weapons/bullet.h"
#include "shooter/weapons/grenade_launcher.h"
#include "shooter/weapons/gun_manager.h"
#include "shooter/weapons/player_weapons.h"
#include "testing/postgres/postgres_cluster.h"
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
    // The shotgun opened from the first level, as a level opens a gun, so that a guest's loadout may carry it.
    const std::string shotgun = R"("Unlockability": {"UnlockMethod": 3, "Price": 1500, "UnlockAtLevel": 3})";
    if (data.find(shotgun) == std::string::npos) throw std::runtime_error("the content's shotgun has another rule");
    data = ReplaceAll(data, shotgun, R"("Unlockability": {"UnlockMethod": 3, "Price": 1500, "UnlockAtLevel": 1})");
    WriteFileAtomically(content / "GameData.json", data);
    return content;
}

// The app server, the master with its fleet, and the shooter's short match: what two phones play a match on.
struct ShooterMatchBed : testing::Test {
    ShooterMatchBed() = default;
    // Match servers that know the players' accounts from that account server.
    ShooterMatchBed(const std::string& accountsUrl, const std::string& doorKey)
        : accountsUrl(accountsUrl), master(accountsUrl, doorKey) {}

    // A rifle shot of the local player and its hit on the first player of the other side, as his gun reports them;
    // at most one a second.
    void ShootTheOtherSide(TestPlayer& player) {
        shooter::zv_ShooterSession& session = *Manager(player).Page().Stage()->session();
        const shooter::PlayerPtr me = session.RoomState.LocalPlayer();
        for (const shooter::PlayerPtr& other : session.RoomState.PlayerList()) {
            if (other->IsLocal ||
                shooter::zv_Extensions::GetPlayerTeam(*other) == shooter::zv_Extensions::GetPlayerTeam(*me)) {
                continue;
            }
            ShootAt(player, other->ActorNumber);
            return;
        }
    }

    // A rifle shot of the local player and its hit on the actor's body, at most one a second. The hit is landed as
    // the shooter's bullet lands it: the body's health manager on his machine takes the damage that the gun's owner
    // (his own body) gives, and it is his health manager that tells the others.
    void ShootAt(TestPlayer& player, int32_t target) {
        const auto now = std::chrono::steady_clock::now();
        if (now - _lastShot < std::chrono::seconds(1)) return;
        _lastShot = now;
        shooter::ShooterStage& stage = *Manager(player).Page().Stage();
        shooter::zv_ShooterSession& session = *stage.session();
        shooter::World& world = *stage.world();
        shooter::GameObject* body = world.Service<shooter::zv_GameManager>().LocalPlayer;
        auto* guns = body ? body->GetComponent<shooter::zv_PlayerWeapons>() : nullptr;
        const shooter::zv_LiteNetView* struck = shooter::zv_LiteNetRuntime::Of(world).FindPlayerViewByOwner(target);
        auto* victim = struck ? struck->Object().GetComponent<shooter::zv_PlayerReferences>() : nullptr;
        if (!guns || !victim || !victim->playerHealthManager) return;
        shooter::PropertyTable fire;
        fire.Set("cmd", 0);
        fire.Set("viewId", guns->LocalViewID());
        fire.Set("gunId", 0);
        session.Transport.SendEvent(204, fire);
        shooter::DamageData hit;
        hit.Damage = 100;
        hit.ZORVActor = guns->LocalActor();
        hit.ActorViewID = hit.ZORVActor.ActorViewID;
        hit.From = hit.ZORVActor.Name;
        hit.Direction = body->Position();
        hit.GunID = 0;
        hit.Cause = shooter::DamageCause::Player;
        victim->playerHealthManager->DoDamage(hit);
    }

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

    // The player's team voice in the match on his phone.
    shooter::zv_ZorvTeamVoice& TeamVoiceOf(TestPlayer& player) {
        return Manager(player).Page().Stage()->world()->Service<shooter::zv_ZorvTeamVoice>();
    }

    LogCapture log;
    // The account server that the phones and the match servers share, when there is one.
    const std::string accountsUrl;
    ShooterMaster master;
    VoiceRelayBed voice;
    TestApp app{WithMaster()};
    const bool contentReady = (app.Settings.ShooterContent = ShortMatchContent(app.Folder), true);
    const bool accountsReady = (accountsUrl.empty() || (app.Settings.ShooterAccounts = accountsUrl, true));
    std::chrono::steady_clock::time_point _lastShot;
};

struct ShooterHandOff : ShooterMatchBed {
    using ShooterMatchBed::ShooterMatchBed;

    // Sara makes a shooter room with the panel, both sit down and get ready, and the moderator starts: both phones
    // begin their hand-off. The match is won by one kill, or by 25 in a long one.
    void StartTheRoomsMatch(bool longMatch = false) {
        for (TestPlayer* player : {&sara, &dara}) player->Click(QString("tile:%1/rooms").arg(shooterroom::GameKey));
        sara.Click("createRoom");
        sara.Click("gameSettings");
        sara.WaitFor("shooterRoomConfig/goal");
        EXPECT_EQ(ToStd(sara.Property("shooterRoomConfig/goal/value", "text").toString()), "1 کشته");
        if (longMatch) {
            sara.Click("shooterRoomConfig/goal/next");
            EXPECT_EQ(ToStd(sara.Property("shooterRoomConfig/goal/value", "text").toString()), "25 کشته");
        }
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

TEST_F(ShooterHandOff, TheModeratorStartsAndBothAreHandedIntoTheMatch) {
    StartTheRoomsMatch();
    dara.WaitFor("externalGameLoadingScreen/attempt");
    dara.SavePicture("shooter-hand-off-cover");
    const auto* game = sara.Client.MyRoom.room.roomType == shooterroom::GameKey ? &Manager(sara) : nullptr;
    ASSERT_NE(game, nullptr);
    EXPECT_THAT(Manager(sara).Manager().Session.MatchId, testing::MatchesRegex("[0-9a-f]{32}"));

    app.Await([&] { return Manager(sara).Manager().Session.IsAdmin(); }, "the admin's room on a match server");
    AwaitBothPlaying();
    sara.SavePicture("shooter-hand-off-match");

    // Each phone's voice is in its side's own channel of this match, which the match server granted it.
    const std::string match = Manager(sara).Manager().Session.MatchId;
    for (TestPlayer* player : {&sara, &dara}) {
        app.Await(
            [&] {
                return TeamVoiceOf(*player).voiceAvailable &&
                       player->App.Voice.Connection.IsConect(TeamVoiceOf(*player).joinedRoom);
            },
            "the side's voice channel");
    }
    EXPECT_EQ(TeamVoiceOf(sara).joinedRoom, TeamVoiceChannel(match, 1));
    EXPECT_EQ(TeamVoiceOf(dara).joinedRoom, TeamVoiceChannel(match, 2));
    // Dara's talk key opens his microphone; silenced by the room's moderator from the bar's list of the room's players
    // (the waiting room and its menus are hidden while the match runs), he presses it again: he is told so, and his
    // microphone closes.
    Manager(dara).Page().Stage()->keyPressed(Qt::Key_N);
    app.Await([&] { return dara.App.Voice.Connection.IsMicOpen(); }, "the open microphone");
    Manager(dara).Page().Stage()->keyReleased(Qt::Key_N);
    sara.Click("gameMenu");
    sara.Click("players");
    sara.Click("people/row:" + ToQt(dara.Id()));
    sara.Click("menu/=سکوت");
    sara.WaitFor("people/row:" + ToQt(dara.Id()) + "/mark");
    sara.SavePicture("shooter-match-players");
    app.Await([&] { return !dara.Client.MyRoom.SilentList.empty(); }, "the silence");
    Manager(dara).Page().Stage()->keyPressed(Qt::Key_N);
    app.Await([&] { return dara.Client.Pop().TimerWindowse.ShownText() == "توسط مدیر اتاق سکوت شدهای"; }, "the notice");
    Manager(dara).Page().Stage()->keyReleased(Qt::Key_N);
    EXPECT_FALSE(dara.App.Voice.Connection.IsMicOpen());

    // A third player finds the match's room in the shooter's lobby, as the master lists it.
    TestPlayer& raha = app.Join("رها");
    raha.App.ShooterLobby.SetMasterUrl("http://127.0.0.1:" + std::to_string(master.Port));
    raha.Click("shooterLobby");
    if (raha.App.ShooterLobby.NameWanted()) raha.Click("shooterLobbyPage/playerName/nameEnter");
    const QString matchId = ToQt(Manager(sara).Manager().Session.MatchId);
    raha.WaitFor("shooterLobbyPage/rooms/room:" + matchId);
    EXPECT_EQ(ToQt(raha.TextOf("shooterLobbyPage/rooms/room:" + matchId + "/name")),
              "مسابقه‌ی اتاق پلمیکس · " + matchId.left(4).toUpper());
    raha.SavePicture("shooter-lobby");

    // Dara's link to the match server is cut mid-match: he comes back into the match as his own player, and his
    // phone stays in it.
    shooter::zv_ShooterSession& daraSession = *Manager(dara).Page().Stage()->session();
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

    // Sara's side scores the match's one kill, and both boards tell how it went.
    const int level = LevelOf(sara);
    app.Await([&] { return Manager(sara).Page().Results().IsActive() || (ShootTheOtherSide(sara), false); },
              "the match's end");
    app.Await([&] { return Manager(dara).Page().Results().IsActive(); }, "the other's board");
    EXPECT_THAT(ToStd(Manager(sara).Page().Results().Title()), testing::StartsWith("برنده شدی"));
    EXPECT_THAT(ToStd(Manager(dara).Page().Results().Title()), testing::StartsWith("باختی"));
    // Each board lists both players, however soon the other phone leaves the finished match.
    for (TestPlayer* player : {&sara, &dara}) EXPECT_EQ(Manager(*player).Page().Results().Rows()->rowCount(), 2);
    sara.SavePicture("shooter-hand-off-won");
    dara.SavePicture("shooter-hand-off-lost");

    // Both phones reported the match, and after the board's wait both are back on the room's page, upright.
    app.Await([&] { return !sara.Client.InExternalGame && !dara.Client.InExternalGame; }, "the way back");
    EXPECT_EQ(log.Count("[ZorvServer] نتیجهی مسابقه از"), 1) << log.All();
    // The other phone's report came after the match had closed.
    EXPECT_EQ(log.Count("[ZorvServer] گزارشِ تکراریِ پایانِ مسابقه از"), 1) << log.All();
    EXPECT_GT(LevelOf(sara), level);
    for (TestPlayer* player : {&sara, &dara}) {
        EXPECT_FALSE(player->Device.Landscape);
        EXPECT_TRUE(player->Client.Pages().TopIs(PageType::Room));
        EXPECT_FALSE(Manager(*player).Page().Stage());
        // The voice is the room's again.
        app.Await([&] { return player->App.Voice.Connection.IsConect(player->Client.MyRoom.room.Roomid.Str()); },
                  "the room's voice channel");
    }
}

// Sara has looked into the shooter's lobby before she made the room, and left it by its header's Back. After the
// match, each Back leads to the screen before it, from the room to the list of rooms and on to the home page: the
// lobby, closed, stays closed, and no page is left without a way out.
TEST_F(ShooterHandOff, AfterTheMatchEachBackLeadsToTheScreenBeforeItDownToTheHomePage) {
    sara.App.ShooterLobby.SetMasterUrl("http://127.0.0.1:" + std::to_string(master.Port));
    sara.Click("shooterLobby");
    if (sara.App.ShooterLobby.NameWanted()) sara.Click("shooterLobbyPage/playerName/nameEnter");
    sara.Click("shooterLobbyPage/back");
    sara.WaitForGone("shooterLobbyPage");
    ASSERT_TRUE(sara.Client.Pages().TopIs(PageType::Home));

    StartTheRoomsMatch();
    AwaitBothPlaying();
    app.Await([&] { return Manager(sara).Page().Results().IsActive() || (ShootTheOtherSide(sara), false); },
              "the match's end");
    app.Await([&] { return !sara.Client.InExternalGame; }, "the way back");
    ASSERT_TRUE(sara.Client.Pages().TopIs(PageType::Room));
    sara.WaitFor("seat0");
    // Back on the menu's scene, a phone writes nothing more to the match's room, which it has left.
    EXPECT_THAT(master.Process.Output(), testing::Not(testing::HasSubstr("Dropped code 207")));

    sara.Back();
    sara.WaitFor("RoomList");
    EXPECT_TRUE(sara.Client.Pages().TopIs(PageType::RoomList)) << sara.Client.Pages().DebugShowPageStack();
    EXPECT_FALSE(sara.IsShown("shooterLobbyPage"));
    sara.Back();
    sara.WaitForGone("RoomList");
    EXPECT_TRUE(sara.Client.Pages().TopIs(PageType::Home)) << sara.Client.Pages().DebugShowPageStack();
    EXPECT_FALSE(sara.IsShown("shooterLobbyPage"));
    EXPECT_FALSE(Manager(sara).Page().IsActive());
    sara.WaitFor("shooterLobby");
    sara.SavePicture("shooter-back-home");
    // The home page's Back asks whether to leave the app, and nothing else is left open under it.
    sara.Back();
    EXPECT_EQ(sara.Client.Pages().PageList.size(), 1u) << sara.Client.Pages().DebugShowPageStack();
}

// Dara leaves the running match by hand: the back key opens the match's pause menu, and its leave, confirmed, takes
// him out of the match server and to the app's main page, upright. The match ends as the room's rules give a leaver
// (this early, a cancel without points), and Sara's phone goes back to the room.
TEST_F(ShooterHandOff, ThePauseMenusLeaveTakesAPlayerOutOfTheRunningMatch) {
    StartTheRoomsMatch();
    AwaitBothPlaying();
    const int levels[] = {LevelOf(sara), LevelOf(dara)};
    shooter::ShooterStage& stage = *Manager(dara).Page().Stage();
    app.Await([&] { return stage.world()->Service<shooter::zv_GameManager>().Joined; }, "Dara in the match");

    // The key opens the menu and closes it again; the match goes on meanwhile. The room's seats have set the sides:
    // the menu offers no change of team and says so.
    dara.Back();
    dara.WaitFor("leaveMatch");
    EXPECT_TRUE(stage.menus()->property("pauseOpen").toBool());
    EXPECT_TRUE(dara.IsShown("teamsByRoom"));
    EXPECT_FALSE(dara.IsShown("changeTeam"));
    dara.SavePicture("shooter-hand-off-pause-teams-by-room");
    dara.Back();
    dara.WaitForGone("leaveMatch");
    EXPECT_TRUE(dara.Client.InExternalGame);

    // The app's own game menu asks the match's question; the key takes it back to the menu.
    dara.Click("gameMenu");
    dara.Click("gameMenuSheet/leave");
    dara.WaitFor("=ARE YOU SURE TO LEAVE THE MATCH?");
    dara.SavePicture("shooter-hand-off-leave-question");
    EXPECT_TRUE(dara.Client.InExternalGame);
    dara.Back();
    dara.WaitFor("leaveMatch");
    dara.Click("leaveMatch");
    dara.Click("leaveYes");

    app.Await([&] { return !dara.Client.InExternalGame && !sara.Client.InExternalGame; }, "both ways back");
    EXPECT_FALSE(Manager(dara).Page().Stage());
    EXPECT_TRUE(dara.Client.Pages().TopIs(PageType::Home));
    EXPECT_TRUE(sara.Client.Pages().TopIs(PageType::Room));
    for (TestPlayer* player : {&sara, &dara}) EXPECT_FALSE(player->Device.Landscape);
    EXPECT_EQ(log.Count("[Match] Local client left the room"), 1) << log.All();
    EXPECT_EQ(log.Count("[ZorvSessionBridge] خروج از مسابقه → اعلام به سرور اصلی."), 1) << log.All();
    EXPECT_EQ(log.Count("مسابقه خیلی زود با خروج تمام شد → کنسل بدونِ امتیاز."), 1) << log.All();
    EXPECT_EQ(log.Count("[ZorvServer] نتیجهی مسابقه از"), 0) << log.All();
    // Called off this early, the match finishes on Sara's phone as nobody's win.
    EXPECT_EQ(log.Count("[ZORVBridge] The other side left the match"), 0) << log.All();
    EXPECT_EQ(LevelOf(sara), levels[0]);
    EXPECT_EQ(LevelOf(dara), levels[1]);
    dara.SavePicture("shooter-hand-off-left");
}

// Both players ask by the room's menu over the running match that it be cancelled: the app server ends the match
// before either phone has a result of its own, which never comes, as the match's server plays on. Neither phone waits
// out a board: each is back in the room once its short wait for a result of its own is over, and nobody's level moves.
TEST_F(ShooterHandOff, AMatchThatBothAskToCancelEndsBeforeItsOwnResultAndGoesBackWithNoBoard) {
    StartTheRoomsMatch();
    AwaitBothPlaying();
    const int levels[] = {LevelOf(sara), LevelOf(dara)};
    for (TestPlayer* player : {&sara, &dara}) {
        player->Click("gameMenu");
        player->Click("gameMenuSheet/cancelGame");
    }
    app.Await([&] { return log.Count("اکثریت لغو را خواستند → کنسلِ مسابقه بدونِ امتیاز.") == 1; }, "the cancel");
    bool board = false;
    app.Await(
        [&] {
            board = board || sara.IsShown("shooterResults/panel") || dara.IsShown("shooterResults/panel");
            return !sara.Client.InExternalGame && !dara.Client.InExternalGame;
        },
        "both ways back");
    EXPECT_FALSE(board) << "a board with no result of its own";
    // The app server's end came to both phones while their matches ran.
    EXPECT_GE(log.Count("[ZorvSessionBridge] سرورِ اصلی مسابقه را تمام کرد"), 2) << log.All();
    for (TestPlayer* player : {&sara, &dara}) {
        EXPECT_TRUE(player->Client.Pages().TopIs(PageType::Room));
        EXPECT_FALSE(player->Device.Landscape);
    }
    EXPECT_EQ(log.Count("[ZorvServer] نتیجهی مسابقه از"), 0) << log.All();
    EXPECT_EQ(LevelOf(sara), levels[0]);
    EXPECT_EQ(LevelOf(dara), levels[1]);
}

// Past the room's first minutes Dara leaves by the pause menu: the room gives Sara's side the win, and the match,
// which its server plays on, finishes on Sara's phone with its board before she is back in the room, the host of a
// room that goes on.
TEST_F(ShooterHandOff, ALaterLeaveFinishesTheMatchOnTheOthersPhoneBeforeTheRoom) {
    StartTheRoomsMatch(/*longMatch=*/true);
    // The cover goes before the start's count, which both see count down.
    for (TestPlayer* player : {&sara, &dara}) {
        app.Await([&] { return !Manager(*player).Cover().IsActive() && player->IsShown("matchHost/matchCountdown"); },
                  "the start's count over the match");
    }
    sara.SavePicture("shooter-hand-off-countdown");
    AwaitBothPlaying();
    const int level = LevelOf(sara);
    shooter::ShooterStage& stage = *Manager(dara).Page().Stage();
    app.Await([&] { return stage.world()->Service<shooter::zv_GameManager>().Joined; }, "Dara in the match");
    app.Skip(shooterroom::MinMatchForExitWin);
    dara.Back();
    dara.WaitFor("leaveMatch");
    dara.Click("leaveMatch");
    dara.Click("leaveYes");

    // The match ends for the side that stayed, whatever the count: her screen names her side, as her credit does.
    shooter::World& saras = *Manager(sara).Page().Stage()->world();
    const std::string side = shooter::zv_Extensions::GetTeamName(shooter::GameDataOf(saras), shooter::Team::Team1);
    sara.WaitFor(QString::fromStdString("=" + ToUpper(side) + " WON THE MATCH!"));
    app.Await([&] { return Manager(sara).Page().Results().IsActive(); }, "Sara's board");
    EXPECT_TRUE(sara.Client.InExternalGame);
    EXPECT_THAT(ToStd(Manager(sara).Page().Results().Title()), testing::StartsWith("برنده شدی"));
    sara.SavePicture("shooter-hand-off-left-later");
    app.Await([&] { return !sara.Client.InExternalGame; }, "Sara's way back");
    EXPECT_TRUE(sara.Client.Pages().TopIs(PageType::Room));
    EXPECT_EQ(log.Count("[ZorvServer] تیمِ 2 کاملاً خارج شد → تیمِ 1 برنده."), 1) << log.All();
    EXPECT_GT(LevelOf(sara), level);
}

// A round trip that stays above the room's ping limit is marked and warned of on the HUD, then takes the player out
// of the running match, and the way back opens the shooter's lobby on the pop-up that says why.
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

// Sara's streak earns the counter-UAV, whose slot lights up on her HUD: a click on it calls it, and Dara's minimap
// fills with noise.
TEST_F(ShooterHandOff, AnEarnedKillStreakIsCalledByAClickOnItsSlot) {
    StartTheRoomsMatch();
    AwaitBothPlaying();
    shooter::World& world = *Manager(sara).Page().Stage()->world();
    const auto handlerOf = [&](TestPlayer& player) {
        return Manager(player).Page().Stage()->world()->Service<shooter::zv_KillStreakPort>().Handler;
    };
    app.Await(
        [&] {
            return handlerOf(sara) && handlerOf(dara) &&
                   world.Service<shooter::zv_GameManager>().HasLiveLocalPlayerInstance();
        },
        "Sara's body in the match");
    // Her guns tell of three kills, the counter-UAV's count.
    for (int kill = 0; kill < 3; ++kill) world.Service<shooter::zv_EventHandler>().DispatchLocalKillEvent({});
    shooter::zv_KillStreakHandler& handler = *handlerOf(sara);
    ASSERT_TRUE(handler.IsAbilityAvailable(shooter::AbilityType::CounterUAV));
    const int slot = world.Service<shooter::zv_KillStreakData>().GetAbility(shooter::AbilityType::CounterUAV)->Index;
    const QString path = "abilitySlot" + QString::number(slot);
    sara.WaitFor(path);
    sara.SavePicture("shooter-kill-streak-earned");
    sara.Click(path);
    app.Await([&] { return !handler.IsAbilityAvailable(shooter::AbilityType::CounterUAV); }, "the call");
    app.Await([&] { return handlerOf(dara)->MinimapJammed(); }, "the noise on Dara's minimap");
    sara.SavePicture("shooter-kill-streak-called");
    dara.SavePicture("shooter-kill-streak-jammed");
}

// Dara plays the room's match by the touch controls alone, with real touches on his app's window, held upright (the
// match turned a quarter in it) or sideways: the stick walks him forward and Sara's phone sees him go, a second finger
// turns him, the fire button's shot hits Sara through the match server, a tap on the lit slot calls his kill streak,
// and the pause button's menu, tapped through, takes him out of the match.
struct ShooterTouchWalk : ShooterHandOff, testing::WithParamInterface<bool> {
    QQuickWindow& Window() { return dara.App.Window.Window(); }
    shooter::ShooterStage& Stage() { return *Manager(dara).Page().Stage(); }
    shooter::World& WorldOf(TestPlayer& player) { return *Manager(player).Page().Stage()->world(); }
    shooter::GameObject* Body(TestPlayer& player) {
        return WorldOf(player).Service<shooter::zv_GameManager>().LocalPlayer;
    }
    QQuickItem& Canvas() { return dara.WaitFor("touchCanvas"); }
    // A point of the canvas, in the HUD's units, where the window sees it.
    QPoint InWindow(QPointF point) { return Canvas().mapToScene(point).toPoint(); }
    // A touch control's centre, by the action it is bound to; the stick's by its name.
    QPointF Control(const QString& key) {
        const QVariantMap touch = Stage().touch()->canvas();
        if (key == "stick") {
            const QVariantMap stick = touch.value("stick").toMap();
            return {stick.value("x").toDouble(), stick.value("y").toDouble()};
        }
        for (const QVariant& control : touch.value("controls").toList()) {
            const QVariantMap button = control.toMap();
            if (button.value("key") == key) return {button.value("x").toDouble(), button.value("y").toDouble()};
        }
        throw std::runtime_error("no touch control " + key.toStdString());
    }
    // What Dara's aim meets on his phone, from his eye along his camera, and where she stands there.
    std::string AimReport(shooter::GameObject* her) {
        const auto* references = Body(dara)->GetComponent<shooter::zv_PlayerReferences>();
        const shooter::GameObject& camera = *references->playerCamera;
        shooter::RaycastHit hit;
        const shooter::CastOptions options{shooter::ShotLayers, true, Body(dara)};
        const shooter::Vec3 eye = camera.Position(), ahead = camera.Forward();
        std::string met = "nothing";
        if (WorldOf(dara).Physics().Raycast(eye, ahead, 50, hit, options)) {
            met = (hit.Root == her ? "her " : "") + hit.Object->Name() + " at " + std::to_string(hit.Distance) + " m";
        }
        const shooter::Vec3 at = her->Position();
        return "his eye " + std::to_string(eye.x) + "," + std::to_string(eye.y) + "," + std::to_string(eye.z) +
               " looking " + std::to_string(ahead.x) + "," + std::to_string(ahead.y) + "," + std::to_string(ahead.z) +
               " meets " + met + "; her feet " + std::to_string(at.x) + "," + std::to_string(at.y) + "," +
               std::to_string(at.z);
    }
    bool HasControl(const QString& key) {
        for (const QVariant& control : Stage().touch()->canvas().value("controls").toList()) {
            if (control.toMap().value("key") == key) return true;
        }
        return false;
    }
    // The window hands a finger's moves on at its next frame, and the match reads them at its next step; the count
    // of steps holds the fingers where they are as long in the match's time, however slowly a loaded phone runs it.
    // A tap that takes him out of the match ends its steps.
    void Settle(int steps = 1) {
        QSignalSpy frames(&Window(), &QQuickWindow::frameSwapped);
        Window().update();
        app.Await([&] { return !frames.isEmpty(); }, "a frame of Dara's window");
        const shooter::World* world = MatchOf(dara);
        const int64_t from = world ? world->Time().FrameCount : 0;
        app.Await(
            [&] {
                const shooter::World* now = MatchOf(dara);
                return !now || now != world || now->Time().FrameCount >= from + steps;
            },
            "steps of Dara's match");
    }
    // The player's match while he is in it.
    shooter::World* MatchOf(TestPlayer& player) {
        auto* manager = dynamic_cast<ZorvGameManager*>(player.Client.Games().TableOf(shooterroom::GameKey));
        shooter::ShooterStage* stage = manager ? manager->Page().Stage() : nullptr;
        return stage ? stage->world() : nullptr;
    }
    // A short tap of one finger at a point of the window.
    void Tap(QPoint at, int finger) {
        QTest::touchEvent(&Window(), device).press(finger, at);
        Settle(6);
        QTest::touchEvent(&Window(), device).release(finger, at);
        Settle();
    }
    void Tap(const QString& path, int finger) {
        QQuickItem& item = dara.WaitFor(path);
        Tap(item.mapToScene(QPointF(item.width() / 2, item.height() / 2)).toPoint(), finger);
    }

    // One device for the program: Qt leaves a device to whoever made it to free.
    static QPointingDevice* TouchScreen() {
        static QPointingDevice* const screen = QTest::createTouchDevice();
        return screen;
    }
    QPointingDevice* const device = TouchScreen();
};

TEST_P(ShooterTouchWalk, TheStickTheLookTheFireButtonAStreaksSlotAndThePauseMenuPlayTheMatchByTouch) {
    // Long enough that Sara's fall is not its end.
    StartTheRoomsMatch(/*longMatch=*/true);
    AwaitBothPlaying();
    const QSize size = Window().size();
    const bool upright = GetParam();
    const int longSide = std::max(size.width(), size.height()), shortSide = std::min(size.width(), size.height());
    dara.Resize(upright ? shortSide : longSide, upright ? longSide : shortSide);
    app.Await(
        [&] {
            const QQuickItem* canvas = dara.Find("touchCanvas");
            return Body(dara) && Body(sara) && Stage().touch()->canvas().value("shown").toBool() && canvas &&
                   canvas->width() > canvas->height();
        },
        "both bodies, and Dara's touch canvas laid out sideways");
    const int32_t daraActor = Manager(dara).Page().Stage()->session()->RoomState.LocalActorNumber();
    const auto daraOnSaras = [&]() -> shooter::GameObject* {
        const shooter::zv_LiteNetView* view =
            shooter::zv_LiteNetRuntime::Of(WorldOf(sara)).FindPlayerViewByOwner(daraActor);
        return view ? &view->Object() : nullptr;
    };
    app.Await([&] { return daraOnSaras() != nullptr; }, "Dara's body on Sara's phone");

    // The stick pushed past its edge: he walks forward, and Sara's copy of him follows over the wire.
    const shooter::Vec3 start = Body(dara)->Position(), ahead = Body(dara)->Forward();
    const shooter::Vec3 startSeen = daraOnSaras()->Position();
    const QPointF stick = Control("stick");
    const QPoint pushed = InWindow(stick - QPointF(0, 300));
    QTest::touchEvent(&Window(), device).press(1, InWindow(stick));
    Settle();
    QTest::touchEvent(&Window(), device).move(1, pushed);
    // As far as the frames take him, however many a loaded machine draws in a second.
    app.Await([&] { return shooter::Dot(Body(dara)->Position() - start, ahead) > 1.5f; }, "Dara walking forward");
    const shooter::Vec3 walked = Body(dara)->Position() - start;
    EXPECT_LT(std::abs(shooter::Dot(walked, Body(dara)->Right())), 0.5f);
    app.Await([&] { return shooter::Distance(daraOnSaras()->Position(), startSeen) > 1.5f; }, "Sara seeing him walk");

    // A second finger on the open screen, dragged to the canvas's right, turns him right.
    const float yaw = Body(dara)->EulerAngles().y;
    const QPointF open(Canvas().width() * 0.6, Canvas().height() * 0.4);
    QTest::touchEvent(&Window(), device).move(1, pushed).press(2, InWindow(open));
    Settle();
    for (int step = 1; step <= 5; ++step) {
        QTest::touchEvent(&Window(), device).move(1, pushed).move(2, InWindow(open + QPointF(step * 12, 0)));
        Settle();
    }
    EXPECT_GT(std::remainder(Body(dara)->EulerAngles().y - yaw, 360.f), 2);
    QTest::touchEvent(&Window(), device).release(1, pushed).release(2, InWindow(open + QPointF(60, 0)));
    // He comes to rest where he stands.
    Settle(18);

    // Sara comes to stand before him, facing him; the fire button's tap hits her, and the match server passes the hit
    // on to her phone.
    const shooter::Vec3 here = Body(dara)->Position(), facing = Body(dara)->Forward();
    const auto flat = [](shooter::Vec3 a, shooter::Vec3 b) { return shooter::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); };
    shooter::Navigation ways;
    ASSERT_TRUE(ways.Build(*shooter::CurrentLevel(WorldOf(sara))));
    // Her place: about 4 m ahead of him, where nothing stands between his eye and her chest and her way leads (the
    // line that he walked and turned along may end with a cover before him).
    const shooter::Vec3 eye = Body(dara)->GetComponent<shooter::zv_PlayerReferences>()->playerCamera->Position();
    const float heading = std::atan2(facing.x, facing.z);
    // Nor through the level's fire, which burns a player walking through it, and on a loaded machine to death.
    const shooter::Level& level = *shooter::CurrentLevel(WorldOf(sara));
    const auto burns = [&](const std::vector<shooter::Vec3>& steps) {
        shooter::Vec3 from = Body(sara)->Position();
        for (const shooter::Vec3& to : steps) {
            for (float t = 0; t <= 1; t += 0.05f) {
                const shooter::Vec3 at = from + (to - from) * t;
                for (const shooter::DamageZoneInfo& zone : level.DamageZones) {
                    if (std::abs(at.x - zone.Position.x) < zone.Size.x / 2 + 1 &&
                        std::abs(at.z - zone.Position.z) < zone.Size.z / 2 + 1) {
                        return true;
                    }
                }
            }
            from = to;
        }
        return false;
    };
    std::optional<shooter::Vec3> place;
    std::vector<shooter::Vec3> way;
    for (const float distance : {4.f, 3.f, 5.f, 2.5f}) {
        for (const float turn : {0.f, 0.3f, -0.3f, 0.6f, -0.6f}) {
            const shooter::Vec3 point =
                here + shooter::Vec3{std::sin(heading + turn), 0, std::cos(heading + turn)} * distance;
            const shooter::Vec3 line = point + shooter::Vec3{0, 1.2f, 0} - eye;
            shooter::RaycastHit hit;
            const shooter::CastOptions options{shooter::ShotLayers, true, Body(dara)};
            if (WorldOf(dara).Physics().Raycast(eye, line.Normalized(), line.Length(), hit, options)) continue;
            way = ways.FindPath(Body(sara)->Position(), point);
            if (way.empty() || flat(way.back(), point) >= 0.3f || burns(way)) continue;
            place = point;
            break;
        }
        if (place) break;
    }
    ASSERT_TRUE(place) << "no open place with a way for Sara before Dara";
    const shooter::Vec3 target = *place;
    // She walks there round the walls, along a way over the level's walkable mesh, no faster than the match server
    // lets a player move; her height is her controller's, which keeps her on the floor.
    for (const shooter::Vec3& corner : way) {
        for (int step = 0; step < 400; ++step) {
            const shooter::Vec3 at = Body(sara)->Position(), goal{corner.x, at.y, corner.z}, gap = goal - at;
            if (gap.Length() < 0.01f) break;
            Body(sara)->SetPosition(gap.Length() < 0.3f ? goal : at + gap.Normalized() * 0.3f);
            // Her pace in real time, as the match server measures it; a loaded machine only slows her.
            QTest::qWait(25);
        }
    }
    ASSERT_LT(flat(Body(sara)->Position(), target), 0.3f)
        << "Sara stopped at " << Body(sara)->Position().x << ", " << Body(sara)->Position().z << " on her way to "
        << target.x << ", " << target.z;
    Body(sara)->LookAt({here.x, target.y, here.z});
    const auto saraOnDaras = [&]() -> shooter::GameObject* {
        const int32_t actor = Manager(sara).Page().Stage()->session()->RoomState.LocalActorNumber();
        const shooter::zv_LiteNetView* view =
            shooter::zv_LiteNetRuntime::Of(WorldOf(dara)).FindPlayerViewByOwner(actor);
        return view ? &view->Object() : nullptr;
    };
    app.Await([&] { return saraOnDaras() && flat(saraOnDaras()->Position(), target) < 0.5f; },
              "Sara before Dara on his phone");
    const auto saraHealth = [&] { return Body(sara)->GetComponent<shooter::zv_PlayerHealthManager>()->GetHealth(); };
    ASSERT_EQ(saraHealth(), 100);
    // The tap fires, however long the loaded phone takes to draw a frame, and then its shot hits.
    const shooter::zv_Gun* gun = Body(dara)->GetComponentInChildren<shooter::zv_GunManager>(true)->CurrentGun;
    ASSERT_NE(gun, nullptr);
    // He puts his crosshair on her chest: his eye stands about as high as her head's top, so the line he walked and
    // turned along passes over her or by her side as often as not (the look's finger was tried above).
    shooter::GameObject* her = saraOnDaras();
    const shooter::GameObject* chest = her->Find("Torso", true);
    ASSERT_NE(chest, nullptr);
    const auto* references = Body(dara)->GetComponent<shooter::zv_PlayerReferences>();
    shooter::MouseLook& look = Body(dara)->GetComponent<shooter::zv_FirstPersonController>()->GetMouseLook();
    std::string aim;
    int hits = 0;
    auto hit = WorldOf(dara).Service<shooter::zv_EventHandler>().onLocalPlayerHitEnemy.Add(
        [&](const shooter::ZORVHitData&) { ++hits; });
    // Each tap fires one shot; a first shot's spread, or her copy's step between the aim and the shot on a loaded
    // phone, may take a bullet past her, so he aims again and taps again, a few times at most, until one hits.
    for (int tap = 1; tap <= 5 && hits == 0; ++tap) {
        try {
            app.Await(
                [&] {
                    look.LookAt(chest->Position() - references->playerCamera->Position(), true, 1);
                    aim = AimReport(her);
                    return aim.find("meets her ") != std::string::npos;
                },
                "his aim on her chest");
        } catch (const std::exception& error) {
            FAIL() << error.what() << ": " << aim;
        }
        const int shots = gun->ShotsFired;
        Tap(InWindow(Control("fire")), 3);
        app.Await([&] { return gun->ShotsFired > shots; }, "Dara's shot " + std::to_string(tap));
        if (!WaitUntil([&] { return hits > 0; }, std::chrono::seconds(3))) {
            std::cerr << "Dara's shot " << tap << " missed (" << aim << ")\n";
        }
    }
    ASSERT_GT(hits, 0) << "none of his five shots hit her on his phone (" << aim << ")";
    app.Await([&] { return saraHealth() < 100; }, "the hit on Sara's phone (" + aim + ")");

    // Three kills light the counter-UAV's slot; a tap on it calls it, and Sara's minimap fills with noise.
    for (int kill = 0; kill < 3; ++kill) WorldOf(dara).Service<shooter::zv_EventHandler>().DispatchLocalKillEvent({});
    shooter::zv_KillStreakHandler& handler = *WorldOf(dara).Service<shooter::zv_KillStreakPort>().Handler;
    ASSERT_TRUE(handler.IsAbilityAvailable(shooter::AbilityType::CounterUAV));
    const int slot =
        WorldOf(dara).Service<shooter::zv_KillStreakData>().GetAbility(shooter::AbilityType::CounterUAV)->Index;
    dara.WaitFor("abilitySlot" + QString::number(slot));
    dara.SavePicture(upright ? "shooter-touch-upright" : "shooter-touch-sideways");
    // The touch row's pause button stands clear of the room bar's buttons over the match and of the ping, at this
    // window's size and at a small phone's.
    for (const QSize phone : {QSize(360, 640), size}) {
        dara.Resize(upright ? std::min(phone.width(), phone.height()) : std::max(phone.width(), phone.height()),
                    upright ? std::max(phone.width(), phone.height()) : std::min(phone.width(), phone.height()));
        // The canvas lays its controls out for the new size at the match's next step.
        Settle();
        double side = 0;
        for (const QVariant& control : Stage().touch()->canvas().value("controls").toList()) {
            if (control.toMap().value("key") == "pause") side = control.toMap().value("size").toDouble();
        }
        const QPointF centre = Control("pause");
        const QRectF pause = Canvas().mapRectToScene(QRectF(centre - QPointF(side / 2, side / 2), QSizeF(side, side)));
        for (const QString& other : {"gameMenu", "reactions", "talk", "matchHost/ping"}) {
            if (!dara.IsShown(other)) continue;
            EXPECT_FALSE(pause.intersects(dara.SceneRect(other)))
                << Window().width() << "x" << Window().height() << ": the pause button " << pause.x() << ","
                << pause.y() << " " << pause.width() << " meets " << other.toStdString() << " "
                << dara.SceneRect(other).x() << "," << dara.SceneRect(other).y() << " " << dara.SceneRect(other).width()
                << "x" << dara.SceneRect(other).height();
        }
        if (phone != size) dara.SavePicture(upright ? "shooter-touch-upright-small" : "shooter-touch-sideways-small");
    }
    Tap("abilitySlot" + QString::number(slot), 4);
    app.Await([&] { return !handler.IsAbilityAvailable(shooter::AbilityType::CounterUAV); }, "the call");
    app.Await([&] { return WorldOf(sara).Service<shooter::zv_KillStreakPort>().Handler->MinimapJammed(); },
              "the noise on Sara's minimap");

    // The talk button, there with his team's voice, opens his microphone, and its icon shows it open.
    app.Await([&] { return TeamVoiceOf(dara).voiceAvailable && HasControl("talk"); }, "Dara's talk button");
    EXPECT_EQ(TeamVoiceOf(dara).micIcon, "mic-closed");
    Tap(InWindow(Control("talk")), 8);
    app.Await([&] { return dara.App.Voice.Connection.IsMicOpen(); }, "the open microphone");
    app.Await([&] { return TeamVoiceOf(dara).micIcon == "mic-open"; }, "the open microphone's icon");
    dara.SavePicture(upright ? "shooter-touch-upright-talking" : "shooter-touch-sideways-talking");

    // The pause button opens the menu; its leave, tapped and confirmed, takes him out of the match.
    Tap(InWindow(Control("pause")), 5);
    app.Await([&] { return Stage().menus()->property("pauseOpen").toBool(); }, "the pause menu");
    Tap("leaveMatch", 6);
    Tap("leaveYes", 7);
    app.Await([&] { return !dara.Client.InExternalGame && !sara.Client.InExternalGame; }, "both ways back");
    EXPECT_TRUE(dara.Client.Pages().TopIs(PageType::Home));
    EXPECT_EQ(log.Count("[ZorvSessionBridge] خروج از مسابقه → اعلام به سرور اصلی."), 1) << log.All();
}

INSTANTIATE_TEST_SUITE_P(Held, ShooterTouchWalk, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Upright" : "Sideways"; });

// Sara's lobby gives Support the shotgun and fits her rifle with the long magazine: the match that she is handed into
// spawns her with both, Dara's copy of her shows the rifle's line, and at its end her summary counts her kill.
TEST_F(ShooterHandOff, TheMatchSpawnsTheLobbysLoadoutAndFittedGunsAndEndsOnItsSummary) {
    ShooterLobbyPage& lobby = sara.App.ShooterLobby;
    ShooterLoadoutScreen& loadouts = *lobby.Loadouts();
    loadouts.Show();
    loadouts.changeClass(static_cast<int>(shooter::PlayerClass::Support));
    loadouts.openSlot(0);
    loadouts.choose(2);
    loadouts.save();
    loadouts.Hide();
    ShooterCustomizerScreen& customizer = *lobby.Customizer();
    customizer.Show();
    customizer.open(static_cast<int>(shooter::zv_AttachType::Magazine));
    customizer.choose(2);
    customizer.save();
    customizer.Hide();

    StartTheRoomsMatch();
    AwaitBothPlaying();
    shooter::World& world = *Manager(sara).Page().Stage()->world();
    const auto guns = [&]() -> shooter::zv_GunManager* {
        shooter::GameObject* me = world.Service<shooter::zv_GameManager>().LocalPlayer;
        return me ? me->GetComponent<shooter::zv_GunManager>() : nullptr;
    };
    app.Await([&] { return guns() != nullptr; }, "Sara's spawn");
    EXPECT_EQ(guns()->PlayerEquip[0]->GunID, 2);
    const auto rifle = std::ranges::find(guns()->AllGuns, 0, &shooter::zv_Gun::GunID);
    ASSERT_NE(rifle, guns()->AllGuns.end());
    EXPECT_EQ((*rifle)->BulletsPerMagazine(), 40);
    const auto copyOnDara = [&]() -> shooter::zv_NetworkGun* {
        // The copy holds the shotgun, so its rifle's node is put away.
        for (shooter::GameObject* root : Manager(dara).Page().Stage()->world()->Roots()) {
            for (auto* copy : root->GetComponentsInChildren<shooter::zv_NetworkGun>(true)) {
                if (copy->Attachments.contains(0)) return copy;
            }
        }
        return nullptr;
    };
    app.Await(
        [&] {
            return copyOnDara() &&
                   shooter::zv_CustomizerData::CompileArray(copyOnDara()->Attachments[0]) == "0,0,0,2,0";
        },
        "the rifle's line on Dara's copy of Sara");
    // The copy's box rifle, the gun it shows until she fires another, wears the long magazine.
    const shooter::GameObject* magazine = copyOnDara()->Object().Find("Magazine_Extended", true);
    ASSERT_NE(magazine, nullptr);
    EXPECT_TRUE(magazine->ActiveSelf());
    sara.SavePicture("shooter-hand-off-loadout");

    // Dara's kill camera draws the card that Sara's phone published.
    const auto killerCard = [&] {
        shooter::ShooterStage* stage = Manager(dara).Page().Stage();
        return stage ? stage->hud()->widgets().value("killCam").toMap().value("card").toMap() : QVariantMap();
    };
    app.Await([&] { return killerCard().value("drawn").toBool() || (ShootTheOtherSide(sara), false); },
              "Sara's card on Dara's kill camera");
    EXPECT_EQ(killerCard().value("emblem").toMap().value("icon").toString(), "shield");
    dara.SavePicture("shooter-hand-off-kill-camera");
    // A reset of the room's properties publishes her card again, as her account has it then.
    shooter::zv_ShooterSession& daraSession = *Manager(dara).Page().Stage()->session();
    const auto saraOnDara = [&] {
        return daraSession.RoomState.GetPlayer(Manager(sara).Page().Stage()->session()->RoomState.LocalActorNumber());
    };
    ASSERT_TRUE(saraOnDara());
    saraOnDara()->CustomProperties->Erase(shooter::Keys::CardIdKey);
    world.Service<shooter::zv_EventHandler>().DispatchRoomPropertiesReset();
    app.Await([&] { return saraOnDara()->CustomProperties->Has(shooter::Keys::CardIdKey); },
              "Sara's card again after the reset");
    EXPECT_EQ(saraOnDara()->CustomProperties->ReadString(shooter::Keys::CardIdKey), "0&0");
    app.Await([&] { return Manager(sara).Page().Results().IsActive(); }, "the match's end");
    zv_TessivarUI& summary = *Manager(sara).Page().Summary();
    app.Await([&] { return summary.IsActive() && summary.StatsShown(); }, "Sara's summary with its figures");
    EXPECT_EQ(summary.Stats().Kills, 1);
    // The match's scoreboard, a table a team, with both of them and Sara's own row marked.
    const QVariantList tables = summary.Scoreboard();
    ASSERT_EQ(tables.size(), 2);
    int rows = 0, own = 0;
    for (const QVariant& table : tables) {
        for (const QVariant& row : table.toMap().value("rows").toList()) {
            ++rows;
            own += row.toMap().value("local").toBool() ? 1 : 0;
        }
    }
    EXPECT_GE(rows, 2);
    EXPECT_EQ(own, 1);
    EXPECT_THAT(ToStd(summary.Countdown()), testing::StartsWith("RETURN TO LOBBY IN "));
    sara.SavePicture("shooter-hand-off-summary");
    // Down its statistics to the match's scoreboard.
    QQuickItem* statistics = sara.Find("shooterSummary/statsArea");
    ASSERT_NE(statistics, nullptr);
    statistics->setProperty("contentY", statistics->property("contentHeight").toDouble() - statistics->height());
    sara.SavePicture("shooter-hand-off-summary-scoreboard");
    app.Await([&] { return !sara.Client.InExternalGame; }, "the way back");
    EXPECT_FALSE(summary.IsActive());
}

// The real account server, once for the suite, on a database of its own; it signs the app's users in by the app
// server's tickets.
struct AccountServer {
    static constexpr char DoorKey[] = "the hand-off's door key";
    AccountServer()
        : Process({"pelmix-server", "shooter-accounts", "--bind", "127.0.0.1", "--port", "0", "--database",
                   PostgresCluster::Shared().UnusedDatabase()},
                  ChildProcess::Environment{{"PELMIX_TICKET_SECRET", TestServer::TicketSecret},
                                            {"PELMIX_SHOOTER_ACCOUNTS_KEY", DoorKey}}),
          Url("http://127.0.0.1:" + std::to_string(Process.WaitUntilListening())) {}
    static AccountServer& Shared() {
        static AccountServer server;
        return server;
    }
    ChildProcess Process;
    const std::string Url;
};

// The room's match on match servers that know the players' accounts: Sara signs in to hers in the app and buys the
// paid operator; Dara plays as a guest.
struct ShooterOperatorsInApp : ShooterHandOff {
    ShooterOperatorsInApp() : ShooterHandOff(AccountServer::Shared().Url, AccountServer::DoorKey) {}
};

// Done by clicks: her account buys سورنا in the shop and her lobby keeps him for her team; the match server shows her
// as him to Dara, and Dara, who owns nothing, as his team's default to her.
TEST_F(ShooterOperatorsInApp, ABoughtOperatorSpawnsAsItselfOnEveryPeerAndAGuestAsHisTeamsDefault) {
    sara.Click("shooterAccount");
    sara.WaitFor("accountScreens/nickInput");
    sara.Type("accountScreens/nickInput", "Sara_7");
    sara.Click("accountScreens/nickButton");
    sara.WaitFor("accountScreens/summaryName");
    sara.Click("accountScreens/toShop");
    sara.Click("shopScreens/card:سورنا");
    sara.Click("shopScreens/checkout/pay0");
    TestApp::Await(
        [&] {
            return shooter::IsItemPurchased(sara.App.ShooterAccounts->Session().LocalUser().Purchases,
                                            shooter::ShopItemType::PlayerSkin, 2);
        },
        "the operator's purchase");
    sara.Click("shopScreens/closeButton");
    sara.Click("accountScreens/continueButton");
    sara.WaitForGone("accountScreens");
    sara.Click("shooterLobbyPage/operators");
    sara.Click("shooterLobbyPage/shooterOperators/team1");
    sara.WaitFor("shooterLobbyPage/shooterOperators/operator2");
    sara.Click("shooterLobbyPage/shooterOperators/operator2");
    sara.Click("shooterLobbyPage/shooterOperators/back");
    // Back closes the operators' window, then the lobby.
    sara.Back();
    sara.WaitForGone("shooterLobbyPage/shooterOperators");
    sara.Back();
    sara.WaitForGone("shooterLobbyPage");
    // Back out of the account's windows, to the app.
    for (int step = 0; step < 4 && (sara.IsShown("accountScreens") || sara.IsShown("shopScreens")); ++step) {
        sara.Back();
    }
    sara.WaitForGone("shopScreens");
    sara.WaitForGone("accountScreens");
    // Dara keeps it too, unbought.
    shooter::Preferences& daraKept = dara.App.ShooterLobby.OperatorStore();
    shooter::zv_PlayerSelectorData::SetTeamOperator(daraKept, 2, shooter::Team::Team2);

    // Sara takes the first seat (team 1), Dara the second (team 2).
    StartTheRoomsMatch();
    AwaitBothPlaying();

    // The template of `whose` body as `seer`'s phone draws it.
    const auto bodyOf = [&](TestPlayer& seer, TestPlayer& whose) {
        shooter::ShooterStage* stage = Manager(seer).Page().Stage();
        shooter::ShooterStage* other = Manager(whose).Page().Stage();
        if (!stage || !other || !stage->world() || !other->session()) return std::string();
        const shooter::zv_LiteNetView* view =
            shooter::zv_LiteNetRuntime::Of(*stage->world())
                .FindPlayerViewByOwner(other->session()->RoomState.LocalActorNumber());
        return view ? view->ResourceName : std::string();
    };
    app.Await([&] { return !bodyOf(dara, sara).empty() && !bodyOf(sara, dara).empty(); }, "both bodies on both phones");
    EXPECT_EQ(bodyOf(dara, sara), "MPlayerSorena");
    EXPECT_EQ(bodyOf(sara, sara), "MPlayerSorena");
    EXPECT_EQ(bodyOf(sara, dara), "MPlayer2") << "nobody sold it to Dara";
    EXPECT_EQ(bodyOf(dara, dara), "MPlayer2");

    // Her side wins by one kill. Once her summary is over, her lobby reads her account again, which the server
    // credited, without waiting for another sign-in: the level badge stands on it.
    shooter::zv_DataBase& account = sara.App.ShooterAccounts->Session();
    const int score = account.LocalUser().Score;
    app.Await([&] { return Manager(sara).Page().Results().IsActive() || (ShootTheOtherSide(sara), false); },
              "the match's end");
    app.Await([&] { return !sara.Client.InExternalGame; }, "the way back");
    const zv_TessivarUI& summary = *Manager(sara).Page().Summary();
    EXPECT_FALSE(summary.IsActive());
    EXPECT_GT(summary.Stats().ScoreGained, 0);
    app.Await([&] { return account.LocalUser().Score == score + summary.Stats().ScoreGained; },
              "the credited score read again");
    const int level = sara.App.ShooterLobby.Content().LevelOf(account.LocalUser().Score);
    EXPECT_EQ(sara.App.ShooterLobby.LevelIcon().value("id").toInt(), level);
    // The match took her past her first level: its window lies over the room that she came back to, not only in the
    // lobby that she opens next.
    ASSERT_GT(level, 1);
    sara.WaitFor("shooterLevelUp/levelNumber");
    EXPECT_EQ(sara.TextOf("shooterLevelUp/levelNumber"), std::to_string(level));
    EXPECT_FALSE(sara.IsShown("shooterLobbyPage"));
    sara.SavePicture("shooter-level-up-over-the-room");
    sara.Click("shooterLevelUp/levelUpClose");
    sara.WaitForGone("shooterLevelUp/levelNumber");
}

// Done by clicks: her account buys emblem 2 for 200 in the lobby's emblems and equips it; when she kills Dara, his kill
// camera's card shows it. An equipped id outside the catalogue is published and drawn as emblem 0.
TEST_F(ShooterOperatorsInApp, AnEmblemBoughtAndEquippedShowsOnTheCardOfThePlayerItsOwnerKills) {
    sara.Click("shooterAccount");
    sara.WaitFor("accountScreens/nickInput");
    sara.Type("accountScreens/nickInput", "Sara_9");
    sara.Click("accountScreens/nickButton");
    sara.WaitFor("accountScreens/summaryName");
    sara.Click("accountScreens/continueButton");
    sara.WaitForGone("accountScreens");
    shooter::zv_DataBase& account = sara.App.ShooterAccounts->Session();
    const int64_t coins = account.LocalUser().Coins.empty() ? 0 : account.LocalUser().Coins[0];
    sara.Click("shooterLobbyPage/emblems");
    sara.Click("shooterLobbyPage/shooterEmblems/cell2");
    EXPECT_EQ(sara.TextOf("shooterLobbyPage/shooterEmblems/badgeAction"), "PURCHASE");
    sara.Click("shooterLobbyPage/shooterEmblems/badgeAction");
    // The price is named and asked first.
    sara.WaitFor("shooterLobbyPage/confirmationWindow/yes");
    EXPECT_TRUE(sara.TextOf("shooterLobbyPage/confirmationWindow/confirmationText").ends_with(" for 200 SK?"))
        << sara.TextOf("shooterLobbyPage/confirmationWindow/confirmationText");
    sara.Click("shooterLobbyPage/confirmationWindow/yes");
    TestApp::Await(
        [&] { return shooter::IsItemPurchased(account.LocalUser().Purchases, shooter::ShopItemType::Emblem, 2); },
        "the emblem's purchase");
    EXPECT_EQ(account.LocalUser().Coins[0], coins - 200);
    sara.Click("shooterLobbyPage/shooterEmblems/cell2");
    EXPECT_EQ(sara.TextOf("shooterLobbyPage/shooterEmblems/badgeAction"), "EQUIP");
    sara.Click("shooterLobbyPage/shooterEmblems/badgeAction");
    TestApp::Await([&] { return sara.TextOf("shooterLobbyPage/shooterEmblems/badgeAction") == "EQUIPPED"; },
                   "the emblem equipped and saved");
    EXPECT_EQ(account.LocalUser().metaData.rawData.Avatar, 2);
    sara.SavePicture("shooter-hand-off-emblem-equipped");
    // Back out of the lobby's windows, to the app.
    for (int step = 0; step < 6 && (sara.IsShown("shooterLobbyPage") || sara.IsShown("accountScreens")); ++step) {
        sara.Back();
    }
    sara.WaitForGone("shooterLobbyPage");
    sara.WaitForGone("accountScreens");

    StartTheRoomsMatch(/*longMatch=*/true);
    AwaitBothPlaying();
    const auto killerCard = [&] {
        shooter::ShooterStage* stage = Manager(dara).Page().Stage();
        return stage ? stage->hud()->widgets().value("killCam").toMap().value("card").toMap() : QVariantMap();
    };
    app.Await([&] { return killerCard().value("drawn").toBool() || (ShootTheOtherSide(sara), false); },
              "Sara's card on Dara's kill camera");
    EXPECT_EQ(killerCard().value("emblem").toMap().value("icon").toString(), "crown");
    EXPECT_EQ(killerCard().value("card").toMap().value("name").toString(), "Recruit");
    {
        // His camera looks at her body: the kill names her as her body is named on his machine, her account's nick.
        shooter::World& world = *Manager(dara).Page().Stage()->world();
        const int32_t saraActor = Manager(sara).Page().Stage()->session()->RoomState.LocalActorNumber();
        const shooter::zv_LiteNetView* saraBody =
            shooter::zv_LiteNetRuntime::Of(world).FindPlayerViewByOwner(saraActor);
        ASSERT_TRUE(saraBody);
        EXPECT_EQ(saraBody->Object().Name(), "Sara_9");
        EXPECT_EQ(world.Service<shooter::zv_KillCamInfo>().TargetName, "Sara_9");
        EXPECT_EQ(shooter::zv_KillCam::Of(world).target, &saraBody->Object());
    }
    // The panel stands with her card over the match while he waits for his respawn.
    app.Await([&] { return dara.IsShown("killerCard"); }, "the card on Dara's screen");
    dara.SavePicture("shooter-hand-off-emblem-kill-camera");

    // Her account's meta data names emblem 9, which the catalogue lacks: she publishes emblem 0, and so Dara's card
    // draws it.
    shooter::World& saraWorld = *Manager(sara).Page().Stage()->world();
    shooter::World& daraWorld = *Manager(dara).Page().Stage()->world();
    shooter::zv_ShooterSession& daraSession = *Manager(dara).Page().Stage()->session();
    const shooter::PlayerPtr saraOnDara =
        daraSession.RoomState.GetPlayer(Manager(sara).Page().Stage()->session()->RoomState.LocalActorNumber());
    ASSERT_TRUE(saraOnDara);
    account.LocalUser().metaData.rawData.Avatar = 9;
    saraWorld.Service<shooter::zv_EventHandler>().DispatchRoomPropertiesReset();
    app.Await([&] { return saraOnDara->CustomProperties->ReadString(shooter::Keys::CardIdKey) == "0&0"; },
              "Sara's card again with emblem 0");
    shooter::zv_KillCamInfo again = daraWorld.Service<shooter::zv_KillCamInfo>();
    again.TargetName = saraOnDara->NickName;
    shooter::HudInstanceOf<shooter::zv_KillCamUIBase>(daraWorld)->Show(again);
    EXPECT_EQ(KillCamCardLook(daraWorld).value("emblem").toMap().value("icon").toString(), "shield");
}

// Four phones in a Demolition room. Sara, the room's maker, falls in the first round and watches a team-mate; one of
// the other side leaves by the pause menu, then the team-mate whom she watches, and then she, still fallen, leaves by
// hers. Every phone comes out of the match and back to the app.
struct ShooterDemolitionLeave : ShooterMatchBed {
    shooter::zv_ShooterSession& SessionOf(TestPlayer& player) { return *Manager(player).Page().Stage()->session(); }
    shooter::Team TeamOf(TestPlayer& player) {
        const shooter::PlayerPtr me = SessionOf(player).RoomState.LocalPlayer();
        return me ? shooter::zv_Extensions::GetPlayerTeam(*me) : shooter::Team::None;
    }
    bool InTheMatch(TestPlayer& player) {
        shooter::ShooterStage* stage = Manager(player).Page().Stage();
        return stage && stage->session()->RoomState.LocalPlayer() &&
               stage->world()->Service<shooter::zv_GameManager>().HasLiveLocalPlayerInstance();
    }
    void LeaveByThePauseMenu(TestPlayer& player) {
        player.Back();
        player.WaitFor("leaveMatch");
        player.Click("leaveMatch");
        player.Click("leaveYes");
        app.Await([&] { return !player.Client.InExternalGame; }, "the way out of the match");
    }

    // Sara makes a Demolition room, the first `count` of the four sit and are ready, and the match starts on their
    // phones.
    std::vector<TestPlayer*> StartTheMatch(int count = 4) {
        std::vector<TestPlayer*> people{&sara, &dara, &raha, &kian};
        people.resize(count);
        for (TestPlayer* player : people) player->Click(QString("tile:%1/rooms").arg(shooterroom::GameKey));
        sara.Click("createRoom");
        sara.Click("gameSettings");
        sara.WaitFor("shooterRoomConfig/mode");
        for (int step = 0; step < 3; ++step) sara.Click("shooterRoomConfig/mode/next");
        sara.Click("shooterRoomConfig/confirm");
        sara.WaitForGone("shooterRoomConfig/mode");
        sara.Click("confirm");
        sara.WaitFor("user:" + ToQt(sara.Id()));
        sara.Click("seat0");
        EXPECT_TRUE(sara.Client.MyRoom.room.ZorvConfig && sara.Client.MyRoom.room.ZorvConfig->gameMode == "DM");
        for (int seat = 1; seat < count; ++seat) {
            people[seat]->Click("room:" + ToQt(sara.App.Lobby.Room.RoomId()));
            people[seat]->Click("seat" + QString::number(seat));
            sara.WaitFor("seat" + QString::number(seat) + "/name");
        }
        for (TestPlayer* player : people | std::views::drop(1)) player->Click("setReady");
        sara.Click("setReady");
        app.Await([&] { return Manager(sara).Bridge().HasStarted() || sara.IsShown("start"); }, "the start");
        if (sara.IsShown("start")) sara.Click("start");
        app.Await([&] { return std::ranges::all_of(people, [&](TestPlayer* p) { return InTheMatch(*p); }); },
                  "everyone seated in the match");
        return people;
    }
    shooter::zv_Demolition* ModeOf(TestPlayer& player) {
        return dynamic_cast<shooter::zv_Demolition*>(
            Manager(player).Page().Stage()->world()->Service<shooter::zv_GameManager>().GameModeLogic);
    }

    TestPlayer& sara = app.Join("سارا");
    TestPlayer& dara = app.Join("دارا");
    TestPlayer& raha = app.Join("رها");
    TestPlayer& kian = app.Join("کیان");
};

TEST_F(ShooterDemolitionLeave, TheFallenMakerLeavesByThePauseMenuAfterTwoOthers) {
    const std::vector<TestPlayer*> people = StartTheMatch();

    // Her team-mate and the other side, as the match sorted them.
    TestPlayer *mate = nullptr, *enemy = nullptr;
    app.Await(
        [&] {
            mate = enemy = nullptr;
            for (TestPlayer* player : people) {
                if (player == &sara || TeamOf(*player) == shooter::Team::None) continue;
                (TeamOf(*player) == TeamOf(sara) ? mate : enemy) = player;
            }
            return mate && enemy;
        },
        "the two sides");

    // The other side's shot fells her: she watches her team-mate.
    const int32_t saraActor = SessionOf(sara).RoomState.LocalActorNumber();
    shooter::World& world = *Manager(sara).Page().Stage()->world();
    app.Await(
        [&] {
            return world.Service<shooter::zv_ModeCamera>().Spectator.has_value() || (ShootAt(*enemy, saraActor), false);
        },
        "Sara watching her team-mate");
    EXPECT_FALSE(world.Service<shooter::zv_ModeCamera>().Following.empty());
    sara.SavePicture("shooter-demolition-fallen-maker");

    LeaveByThePauseMenu(*enemy);
    LeaveByThePauseMenu(*mate);
    LeaveByThePauseMenu(sara);
    EXPECT_FALSE(Manager(sara).Page().Stage());
    for (TestPlayer* player : people) {
        app.Await([&] { return !player->Client.InExternalGame; }, "every phone out of the match");
        EXPECT_FALSE(player->Device.Landscape);
    }
}

// The attackers' bomb in a handed-off match: who stands on it carries it on every phone, and in a zone his phone
// guides him to plant it.
TEST_F(ShooterDemolitionLeave, TheAttackerWhoStandsOnTheBombCarriesItAndIsGuidedToPlantInAZone) {
    const std::vector<TestPlayer*> people = StartTheMatch(2);
    TestPlayer* attacker = nullptr;
    app.Await(
        [&] {
            for (TestPlayer* player : people) {
                shooter::zv_Demolition* mode = ModeOf(*player);
                if (mode && mode->InitializatedRound && TeamOf(*player) == mode->terroristsTeam) attacker = player;
            }
            return attacker != nullptr;
        },
        "an attacker in a live round");
    shooter::zv_Demolition& mode = *ModeOf(*attacker);
    const int32_t actor = SessionOf(*attacker).RoomState.LocalActorNumber();
    shooter::World& world = *Manager(*attacker).Page().Stage()->world();
    auto& manager = world.Service<shooter::zv_GameManager>();
    app.Await(
        [&] {
            if (manager.LocalPlayer) manager.LocalPlayer->SetPosition(mode.Bomb.Position);
            return std::ranges::all_of(people, [&](TestPlayer* p) {
                shooter::zv_Demolition* seen = ModeOf(*p);
                return seen && seen->Bomb.bombStatus == shooter::zv_DemolitionBomb::BombStatus::Carried &&
                       seen->Bomb.carrierActorNumber == actor;
            });
        },
        "the bomb carried by the attacker on every phone");
    ASSERT_FALSE(mode.Zones.empty());
    app.Await(
        [&] {
            if (manager.LocalPlayer) manager.LocalPlayer->SetPosition(mode.Zones.front().Center);
            return !mode.GuideText.empty();
        },
        "the plant guide in a zone");
    // Each side is the server's to write in a handed-off room, and no honest phone writes it.
    EXPECT_THAT(master.Process.Output(), testing::Not(testing::HasSubstr("may not write")));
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

// Two copies of the app with the developer's controls play a bridged match through the room simulator, without an
// app room: the admin's copy gets a match server from the master and picks the match's map, the other joins it.
struct ShooterRoomSimulator : ShooterMatchBed {
    void OpenSimulator(TestPlayer& player, const std::string& me) {
        player.Click("tabs/settings");
        player.Click("shooterRoomSimulator");
        player.WaitFor("shooterSimulator/status");
        const std::pair<const char*, std::string> fields[] = {
            {"masterUrl", "http://127.0.0.1:" + std::to_string(master.Port)},
            {"myUserId", me},
            {"adminUserId", sara.Id()},
            {"team1Csv", sara.Id()},
            {"team2Csv", dara.Id()}};
        for (const auto& [field, text] : fields) player.Type(QString("shooterSimulator/") + field, ToQt(text));
    }

    ZORVRoomSimulator& Simulator(TestPlayer& player) { return *player.App.ShooterRoomSimulator; }
    bool InTheMatch(TestPlayer& player) {
        shooter::ShooterStage* stage = Manager(player).Page().Stage();
        return stage && stage->session()->Lobby.IsMatchStarted() && stage->session()->RoomState.LocalPlayer() &&
               stage->world()->Service<shooter::zv_GameManager>().LocalPlayer;
    }

    // A player with the developer's controls, whose chat harness is put away.
    TestPlayer& JoinAsDeveloper(const std::string& name) {
        app.Settings.Client.Developer = true;
        TestPlayer& player = app.Join(name);
        player.Key(Qt::Key_F1);
        return player;
    }

    TestPlayer& sara = JoinAsDeveloper("سارا");
    TestPlayer& dara = JoinAsDeveloper("دارا");
};

TEST_F(ShooterRoomSimulator, TheDevelopersPageStartsABridgedMatchOfTwoCopiesWithoutAnAppRoom) {
    OpenSimulator(sara, sara.Id());
    sara.Click("shooterSimulator/allocateCreate");
    app.Await([&] { return Simulator(sara).Status().startsWith("OK (create)"); }, "the match server");
    sara.Click("shooterSimulator/startAdmin");
    // Without the room's settings the admin picks the map and mode himself.
    sara.WaitFor("shooterRoomConfig/confirm");
    sara.SavePicture("shooter-simulator-room-settings");
    sara.Click("shooterRoomConfig/confirm");

    OpenSimulator(dara, dara.Id());
    dara.Type("shooterSimulator/host", Simulator(sara).property("host").toString());
    dara.Type("shooterSimulator/port", Simulator(sara).property("port").toString());
    dara.Click("shooterSimulator/joinPlayer");
    app.Await([&] { return InTheMatch(sara) && InTheMatch(dara); }, "both in the match");
    EXPECT_TRUE(dara.Client.InExternalGame);
    dara.SavePicture("shooter-simulator-match");

    // The match's one kill ends it on both, and both come back to the simulator.
    app.Await([&] { return Simulator(sara).Status().startsWith("Finished") || (ShootTheOtherSide(sara), false); },
              "the match's end");
    app.Await([&] { return Simulator(dara).Status().startsWith("Finished"); }, "the other's end");
    EXPECT_EQ(ToStd(Simulator(sara).Status()), "Finished: 1 winners, 1 losers.");
    for (TestPlayer* player : {&sara, &dara}) {
        app.Await([&] { return !player->Client.InExternalGame && !Manager(*player).Page().Stage(); }, "the way back");
        EXPECT_TRUE(player->IsShown("shooterSimulator/status"));
    }
}

}  // namespace
}  // namespace pelmix
