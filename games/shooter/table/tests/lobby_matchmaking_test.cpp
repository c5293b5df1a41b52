// The shooter lobby's Play panel in the running app, driven by clicks, against the real master with its fleet of
// match servers: the first phone finds no room of its mode and makes one, the second joins it.
#include <gmock/gmock.h>

#include <QQuickItem>

#include <functional>
#include <thread>

#include "apps/testbed/test_app.h"
#include "apps/testbed/voice_relay_bed.h"
#include "client/core/page_stack.h"
#include "games/shooter/table/lobby_page.h"
#include "games/shooter/table/tests/short_content.h"
#include "platform/ui/frame_ticker.h"
#include "shooter/bots/bot.h"
#include "shooter/bots/bot_host.h"
#include "shooter/hud/team_voice.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/match_clock.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "shooter/net/session.h"
#include "shooter/view/shooter_stage.h"
#include "testing/process/child_process.h"

namespace pelmix {
namespace {

struct ShooterMaster {
    ShooterMaster()
        : Process({"pelmix-server", "shooter-master", "--port", "0", "--fleet", "1", "--fleet-max", "2"},
                  ChildProcess::Environment{{"PELMIX_SHOOTER_MASTER_KEY", "lobby-key"},
                                            {"PELMIX_TICKET_SECRET", TestServer::TicketSecret}}),
          Port(Process.WaitUntilListening()) {}

    ChildProcess Process;
    const uint16_t Port;
};

// The shooter's content with the game's idle check on, as its data may have it: a minute of standing still in a match
// takes the player out of it.
std::filesystem::path IdleKickContent(const TemporaryFolder& folder) {
    const std::filesystem::path content = folder.Path() / "shooter";
    std::filesystem::copy(PELMIX_SHOOTER_CONTENT, content, std::filesystem::copy_options::recursive);
    const std::string data = ReadFile(content / "GameData.json").value_or("");
    const std::string version = R"("GameVersion": "1.0",)";
    if (data.find(version) == std::string::npos) throw std::runtime_error("the content's data has another version");
    WriteFileAtomically(content / "GameData.json", ReplaceAll(data, version, version + R"( "DetectAFK": true,)"));
    return content;
}

struct LobbyMatchmaking : testing::Test {
    void Open(TestPlayer& player) {
        player.App.ShooterLobby.SetMasterUrl("http://127.0.0.1:" + std::to_string(master.Port));
        player.Click("shooterLobby");
        player.WaitFor("shooterLobbyPage/play");
        // Without a shooter account the player is a guest, who names himself: his app name stands in the field.
        if (player.App.ShooterLobby.NameWanted()) player.Click("shooterLobbyPage/playerName/nameEnter");
    }
    // The host opens the room form from his lobby's home, fills it with `fill` where given and makes the room; its
    // name, once his lobby has it.
    std::string MakeRoom(TestPlayer& host, const std::function<void()>& fill = {}) {
        Open(host);
        host.Click("shooterLobbyPage/newRoom");
        host.WaitFor("shooterLobbyPage/shooterRoomForm/createRoom");
        if (fill) fill();
        host.Click("shooterLobbyPage/shooterRoomForm/createRoom");
        const auto made = [&] { return host.App.ShooterLobby.Lobby()->JustCreatedRoomName(); };
        app.Await([&] { return !made().empty(); }, "the room of the form");
        return made();
    }
    // The player opens his lobby and picks the room from its list.
    void PickRoom(TestPlayer& player, const std::string& room) {
        Open(player);
        const QString row = "shooterLobbyPage/rooms/room:" + QString::fromStdString(room);
        app.Await([&] { return player.IsShown(row); }, "the room in the other lobby's list");
        player.Click(row);
    }
    // The name of the room that the player's lobby joined or made, as its session knows it.
    static std::string RoomOf(TestPlayer& player) {
        return player.App.ShooterLobby.Lobby()->MasterSession.PendingJoinRoomName;
    }

    ShooterMaster master;
    VoiceRelayBed voice;
    TestApp app{voice.ServerOptions()};
    // The tests that play a match to its end play short ones; those of the idle check have it on.
    static inline bool ShortMatches = false;
    static inline bool IdleKicks = false;
    const bool contentReady = (ShortMatches && (app.Settings.ShooterContent = ShortOfflineContent(app.Folder), true)) ||
                              (IdleKicks && (app.Settings.ShooterContent = IdleKickContent(app.Folder), true));
    TestPlayer& sara = app.Join("Sara");
    TestPlayer& dara = app.Join("Dara");
};

// What a phone's window shows at each of its frames: the waiting room's loading screen, the lobby's black cover (its
// opacity; none where it is not drawn) and the match's page, at the phone's time.
struct WindowFilm {
    struct Frame {
        double At;
        bool Loading;
        double Cover;
        bool Match;
    };
    explicit WindowFilm(TestPlayer& player)
        : Ticks(player.Client.Frames().Subscribe([this, &player](double seconds) {
              Now += seconds;
              const QQuickItem* cover = player.Find("shooterLobbyPage/localLevelCover");
              Frames.push_back({.At = Now,
                                .Loading = player.IsShown("shooterLobbyPage/shooterWaitingRoom/loadingScreen"),
                                .Cover = cover ? cover->opacity() : 0,
                                .Match = player.IsShown("shooterOffline")});
          })) {}
    // The first frame from `from` on that holds, or the end.
    size_t First(const std::function<bool(const Frame&)>& holds, size_t from = 0) const {
        while (from < Frames.size() && !holds(Frames[from])) ++from;
        return from;
    }

    std::vector<Frame> Frames;
    double Now = 0;
    Subscription Ticks;
};

// The move from a waiting room to its map as the phone showed it: the loading screen over the room for two seconds
// with no cover rising, then the lobby's black cover rising over it for a third of a second, standing whole until the
// match's page shows, and gone from the first of the match's frames on. A joiner whom the start reached before his
// room showed sees the cover of his way in still lifting off it as the loading screen comes: that one only falls.
void ExpectTheCoverRoseBeforeTheMap(const WindowFilm& film) {
    const auto& frames = film.Frames;
    const size_t loading = film.First([](const auto& frame) { return frame.Loading; });
    ASSERT_LT(0, loading) << "the film begins before the start";
    size_t rising = loading;
    while (rising < frames.size() && frames[rising].Cover <= frames[rising - 1].Cover) ++rising;
    const size_t whole = film.First([](const auto& frame) { return frame.Cover >= 0.999; }, rising);
    const size_t match = film.First([](const auto& frame) { return frame.Match; });
    ASSERT_LT(match, frames.size()) << "the match's page never showed";
    ASSERT_LT(loading, rising) << "the loading screen shows first";
    ASSERT_LT(whole, match) << "the cover stood whole before the match's page showed";
    // Each wait is counted from the frame before the one that first showed its step: the step began after it.
    EXPECT_GE(frames[rising].At - frames[loading - 1].At, 2 - 0.01) << "two seconds of the loading screen";
    EXPECT_GE(frames[whole].At - frames[rising - 1].At, 0.3 - 0.01) << "the cover rises over 0.3 s";
    EXPECT_EQ(frames[rising - 1].Cover, 0) << "the loading screen stood uncovered before the cover rose";
    for (size_t i = rising; i < match; ++i) {
        EXPECT_TRUE(frames[i].Loading && !frames[i].Match)
            << "frame " << i << ": the cover rises over the waiting room";
    }
    for (size_t i = whole; i < match; ++i) EXPECT_GE(frames[i].Cover, 0.999) << "frame " << i << " before the map";
    for (size_t i = match; i < frames.size(); ++i) EXPECT_EQ(frames[i].Cover, 0) << "frame " << i << " of the match";
}

// A room's match played from its waiting room to its end.
struct LobbyRoomMatch : LobbyMatchmaking {
    static void SetUpTestSuite() { ShortMatches = true; }
    static void TearDownTestSuite() { ShortMatches = false; }
};

// A room's match where the game's idle check is on.
struct LobbyIdleMatch : LobbyMatchmaking {
    static void SetUpTestSuite() { IdleKicks = true; }
    static void TearDownTestSuite() { IdleKicks = false; }
};

TEST_F(LobbyMatchmaking, TheFirstTdmCardMakesAPublicRoomAndTheSecondJoinsIt) {
    Open(sara);
    sara.SavePicture("shooter-lobby-home");
    sara.Click("shooterLobbyPage/play");
    sara.WaitFor("shooterLobbyPage/shooterMatchmaking/mode:TDM");
    sara.Click("shooterLobbyPage/shooterMatchmaking/mode:TDM");
    const auto made = [&] { return sara.App.ShooterLobby.Lobby()->JustCreatedRoomName(); };
    app.Await([&] { return !made().empty(); }, "the room that the card made");
    EXPECT_THAT(made(), testing::MatchesRegex(R"(\[PUBLIC\] Sa[0-9]+)"));

    Open(dara);
    app.Await([&] { return dara.IsShown("shooterLobbyPage/rooms/room:" + QString::fromStdString(made())); },
              "the new room in the other lobby's list");
    dara.SavePicture("shooter-lobby-rooms");
    dara.Click("shooterLobbyPage/play");
    dara.Click("shooterLobbyPage/shooterMatchmaking/mode:TDM");
    app.Await([&] { return RoomOf(dara) == made(); }, "the second card joining the first room");
    // Both are in the room, and each shows the other the emblem and card that his account has equipped.
    const auto cardOfOther = [&](TestPlayer& seer, TestPlayer& other) {
        shooter::zv_ShooterSession* session = seer.App.ShooterLobby.Session();
        const auto& room = session->RoomState.CurrentRoom();
        if (!room || room->Name != made()) return std::string();
        for (const shooter::PlayerPtr& player : session->RoomState.HumanPlayerList()) {
            if (player->CustomProperties->ReadString(shooter::Keys::BridgeUserIdKey) == other.Id()) {
                return player->CustomProperties->ReadString(shooter::Keys::CardIdKey);
            }
        }
        return std::string();
    };
    app.Await([&] { return cardOfOther(dara, sara) == "0&0" && cardOfOther(sara, dara) == "0&0"; },
              "both in the room with their cards");
}

// A private room's password is the match server's to check: a wrong one comes back refused and the prompt opens
// again saying so; the right one takes the player in.
TEST_F(LobbyMatchmaking, TheServerRefusesAWrongRoomPasswordAndThePromptSaysSo) {
    const std::string room = MakeRoom(sara, [&] {
        sara.Click("shooterLobbyPage/shooterRoomForm/private");
        sara.Type("shooterLobbyPage/shooterRoomForm/password", "sesame");
    });
    PickRoom(dara, room);
    // At once, as quick hands type: the server takes one join a connection in each of its intervals, and the app
    // holds a sooner one back until it may go.
    dara.WaitFor("shooterLobbyPage/enterPasswordUI/passwordField");
    dara.Type("shooterLobbyPage/enterPasswordUI/passwordField", "open");
    dara.Click("shooterLobbyPage/enterPasswordUI/passwordJoin");
    EXPECT_TRUE(dara.App.ShooterLobby.EmptyLoading());
    app.Await([&] { return dara.IsShown("shooterLobbyPage/enterPasswordUI/passwordLogText"); }, "the server's refusal");
    EXPECT_FALSE(dara.IsShown("shooterLobbyPage/emptyLoading"));
    EXPECT_EQ(dara.TextOf("shooterLobbyPage/enterPasswordUI/passwordLogText"), "Wrong room password");
    dara.SavePicture("shooter-lobby-wrong-password");

    dara.Type("shooterLobbyPage/enterPasswordUI/passwordField", "sesame");
    dara.Click("shooterLobbyPage/enterPasswordUI/passwordJoin");
    app.Await(
        [&] {
            const auto& joined = dara.App.ShooterLobby.Session()->RoomState.CurrentRoom();
            return joined && joined->Name == room && dara.App.ShooterLobby.Session()->Lobby.HasJoinedLobbyRoom();
        },
        "the private room joined with its password");
    EXPECT_FALSE(dara.IsShown("shooterLobbyPage/enterPasswordUI"));
    app.Await([&] { return !dara.App.ShooterLobby.EmptyLoading(); }, "the join's cover gone with the room joined");
}

// A guest's name is what he types, unless the game data refuses it; a kick from his room brings him back to the
// lobby, which tells him why.
TEST_F(LobbyMatchmaking, AGuestNamesHimselfAndARoomKickShowsItsPopUp) {
    sara.App.ShooterLobby.SetMasterUrl("http://127.0.0.1:" + std::to_string(master.Port));
    sara.Click("shooterLobby");
    sara.WaitFor("shooterLobbyPage/playerName/nameField");
    EXPECT_EQ(sara.TextOf("shooterLobbyPage/playerName/nameField"), "Sara");
    sara.Type("shooterLobbyPage/playerName/nameField", "[Admin]");
    sara.Click("shooterLobbyPage/playerName/nameEnter");
    EXPECT_TRUE(sara.IsShown("shooterLobbyPage/playerName"));
    EXPECT_EQ(sara.TextOf("shooterLobbyPage/playerName/nameField"), "");
    sara.Type("shooterLobbyPage/playerName/nameField", "Kian");
    sara.SavePicture("shooter-lobby-guest-name");
    sara.Click("shooterLobbyPage/playerName/nameEnter");
    EXPECT_FALSE(sara.IsShown("shooterLobbyPage/playerName"));
    EXPECT_EQ(sara.App.ShooterLobby.Session()->Network.NickName(), "Kian");
    EXPECT_EQ(sara.TextOf("shooterLobbyPage/PlayerNameText"), "Kian") << "the home names him as he typed";

    sara.Click("shooterLobbyPage/newRoom");
    sara.WaitFor("shooterLobbyPage/shooterRoomForm/createRoom");
    sara.Click("shooterLobbyPage/shooterRoomForm/createRoom");
    shooter::zv_RealtimeNetwork& network = sara.App.ShooterLobby.Session()->Network;
    app.Await([&] { return network.InRoom() && sara.App.ShooterLobby.Session()->Lobby.HasJoinedLobbyRoom(); },
              "the room made");
    network.DispatchNetworkEvent(shooter::EventCode::KickPlayerEvent, shooter::PropertyTable());
    app.Await([&] { return sara.IsShown("shooterLobbyPage/kickPopup"); }, "the kick's pop-up");
    EXPECT_FALSE(network.InRoom());
    EXPECT_EQ(sara.TextOf("shooterLobbyPage/kickPopup/popupText"), "از اتاق بازی اخراج شدید.");
    sara.SavePicture("shooter-lobby-kicked");
    sara.Click("shooterLobbyPage/kickPopup/popupClose");
    EXPECT_FALSE(sara.IsShown("shooterLobbyPage/kickPopup"));
}

// The lobby's question runs the answer that was clicked, once; a question asked over an open one answers that one no.
// Its message closes with its button.
TEST_F(LobbyMatchmaking, TheConfirmationWindowRunsTheClickedAnswerAndTheMessageCloses) {
    Open(sara);
    ShooterLobbyPage& lobby = sara.App.ShooterLobby;
    // A new player's badge is the first level's.
    EXPECT_TRUE(sara.IsShown("shooterLobbyPage/levelBadge"));
    EXPECT_EQ(lobby.LevelIcon().value("id").toInt(), 1);
    // The content chooses operators in the lobby, which shows their entry until it is hidden.
    EXPECT_TRUE(sara.IsShown("shooterLobbyPage/operators"));
    lobby.SetActiveAddonObject(ShooterLobbyPage::OperatorsEntry, false);
    lobby.SetActiveAddonObject(99, true);
    EXPECT_FALSE(sara.IsShown("shooterLobbyPage/operators"));
    EXPECT_TRUE(sara.IsShown("shooterLobbyPage/play"));
    lobby.SetActiveAddonObject(ShooterLobbyPage::OperatorsEntry, true);
    EXPECT_TRUE(sara.IsShown("shooterLobbyPage/operators"));
    std::vector<std::string> answers;
    const auto ask = [&](const std::string& name) {
        lobby.ShowConfirmationWindow(
            "اتصال به سرور بازی برقرار نشد. دوباره تلاش شود؟", [&answers, name] { answers.push_back(name + " yes"); },
            [&answers, name] { answers.push_back(name + " no"); });
    };
    ask("first");
    ask("second");
    EXPECT_EQ(answers, (std::vector<std::string>{"first no"}));
    sara.WaitFor("shooterLobbyPage/confirmationWindow/yes");
    sara.SavePicture("shooter-lobby-confirmation");
    sara.Click("shooterLobbyPage/confirmationWindow/no");
    EXPECT_FALSE(sara.IsShown("shooterLobbyPage/confirmationWindow"));
    ask("third");
    sara.Click("shooterLobbyPage/confirmationWindow/yes");
    EXPECT_EQ(answers, (std::vector<std::string>{"first no", "second no", "third yes"}));
    EXPECT_FALSE(sara.IsShown("shooterLobbyPage/confirmationWindow"));

    // Another server region is the window's question, and its no keeps the region.
    auto& regions = static_cast<ZorvRegionSelector&>(*lobby.RegionsPanel());
    sara.Click("shooterLobbyPage/regionsButton");
    app.Await([&] { return regions.Selected() == "local"; }, "the master's region");
    regions.ChangeServerCloud("eu");
    sara.WaitFor("shooterLobbyPage/confirmationWindow/no");
    EXPECT_EQ(sara.TextOf("shooterLobbyPage/confirmationWindow/confirmationText"), "Change server region?");
    sara.SavePicture("shooter-lobby-region-question");
    sara.Click("shooterLobbyPage/confirmationWindow/no");
    EXPECT_FALSE(sara.IsShown("shooterLobbyPage/confirmationWindow"));
    EXPECT_EQ(ToStd(regions.Selected()), "local");
    lobby.toggleRegions();

    lobby.ShowOverAllMessage("اتصال به سرور بازی برقرار نشد.");
    sara.WaitFor("shooterLobbyPage/messageWindow/messageClose");
    EXPECT_EQ(sara.TextOf("shooterLobbyPage/messageWindow/messageText"), "اتصال به سرور بازی برقرار نشد.");
    sara.SavePicture("shooter-lobby-message");
    sara.Click("shooterLobbyPage/messageWindow/messageClose");
    EXPECT_FALSE(sara.IsShown("shooterLobbyPage/messageWindow"));

    lobby.ShowEmptyLoading(true);
    sara.WaitFor("shooterLobbyPage/emptyLoading");
    sara.SavePicture("shooter-lobby-empty-loading");
    lobby.ShowEmptyLoading(false);
    EXPECT_FALSE(sara.IsShown("shooterLobbyPage/emptyLoading"));
}

// The lobby's entries change its window by name: a barracks screen fades in over the home and its top menu, and its
// back brings them again; a sheet opens over the home with its own entry at rest.
TEST_F(LobbyMatchmaking, TheEntriesChangeTheWindowByNameWithTheFade) {
    Open(sara);
    ShooterLobbyPage& lobby = sara.App.ShooterLobby;
    EXPECT_EQ(ToStd(lobby.CurrentWindow()), "home");
    EXPECT_TRUE(sara.IsShown("shooterLobbyPage/topMenu"));
    sara.Click("shooterLobbyPage/loadouts");
    sara.WaitFor("shooterLobbyPage/shooterLoadouts/back");
    EXPECT_EQ(ToStd(lobby.CurrentWindow()), "loadouts");
    EXPECT_EQ(lobby.FadeAlpha(), 1);
    EXPECT_FALSE(lobby.ShownWindows().contains("top menu"));
    sara.Click("shooterLobbyPage/shooterLoadouts/back");
    app.Await([&] { return lobby.CurrentWindow() == "home" && lobby.FadeAlpha() == 1; }, "the home again");
    EXPECT_FALSE(lobby.Loadouts()->IsActive());
    EXPECT_TRUE(sara.IsShown("shooterLobbyPage/topMenu"));

    sara.Click("shooterLobbyPage/newRoom");
    sara.WaitFor("shooterLobbyPage/shooterRoomForm/createRoom");
    EXPECT_EQ(ToStd(lobby.CurrentWindow()), "create room");
    EXPECT_EQ(lobby.ShownWindows(), (QStringList{"home", "top menu", "create room"}));
    EXPECT_FALSE(sara.Property("shooterLobbyPage/newRoom", "enabled").toBool());
    sara.SavePicture("shooter-lobby-room-form-window");
    // No other entry can be reached over the open form.
    EXPECT_FALSE(sara.CanClick("shooterLobbyPage/loadouts"));
    // The phone's back key closes the form.
    sara.Back();
    app.Await([&] { return lobby.CurrentWindow() == "home"; }, "the home after the form");
    EXPECT_TRUE(sara.Property("shooterLobbyPage/newRoom", "enabled").toBool());
}

// The home's class dropdown shows the saved class; the class chosen there is the one that the loadout screen opens on,
// and the class chosen on the loadout screen's tabs shows on the home.
TEST_F(LobbyMatchmaking, TheHomesClassDropdownAndTheLoadoutScreenKeepOneClass) {
    Open(sara);
    ShooterLobbyPage& lobby = sara.App.ShooterLobby;
    sara.WaitFor("shooterLobbyPage/classDropdown/class0");
    EXPECT_TRUE(sara.Property("shooterLobbyPage/classDropdown/class0", "selected").toBool());
    sara.Click("shooterLobbyPage/classDropdown/class2");
    EXPECT_EQ(lobby.CurrentClass(), 2);
    EXPECT_TRUE(sara.Property("shooterLobbyPage/classDropdown/class2", "selected").toBool());
    sara.SavePicture("shooter-lobby-home-class");
    sara.Click("shooterLobbyPage/loadouts");
    sara.WaitFor("shooterLobbyPage/shooterLoadouts/back");
    EXPECT_EQ(ToStd(lobby.Loadouts()->Title()), "SUPPORT CLASS");
    sara.Click("shooterLobbyPage/shooterLoadouts/classes/class1");
    sara.Click("shooterLobbyPage/shooterLoadouts/back");
    app.Await([&] { return lobby.CurrentWindow() == "home"; }, "the home again");
    EXPECT_TRUE(sara.Property("shooterLobbyPage/classDropdown/class1", "selected").toBool());
}

// The lobby's offline button: the black cover fades in, then the level loads on this phone with the player and the
// bots that fill its room; the match's menu leaves it, and the lobby is seen again, as after the back key or the
// match's end by its clock and its summary's count.
TEST_F(LobbyRoomMatch, TheOfflineButtonPlaysTheLevelWithBotsAndItsLeaveComesBackToTheLobby) {
    Open(sara);
    ShooterLobbyPage& lobby = sara.App.ShooterLobby;
    ShooterOfflineMatchPage& offline = lobby.OfflineMatch();
    Clock& clock = sara.Client.GetClock();
    sara.Click("shooterLobbyPage/playOffline");
    const auto clicked = clock.Now();
    EXPECT_TRUE(lobby.BlackCover());
    EXPECT_FALSE(offline.IsActive()) << "the level waits for the cover";
    app.Await([&] { return offline.IsActive(); }, "the offline level");
    EXPECT_GE(clock.Now() - clicked, ShooterLobbyPage::LocalLevelFade);
    ASSERT_NE(offline.Stage(), nullptr);
    shooter::World& world = *offline.Stage()->world();
    app.Await([&] { return world.Service<shooter::zv_GameManager>().LocalPlayer != nullptr; }, "the player's body");
    // A bot seen first at one place is seen later well away from it.
    std::map<std::string, shooter::Vec3> seenAt;
    app.Await(
        [&] {
            for (shooter::zv_AIShooterAgent* bot : shooter::zv_BotsHost::Of(world).Bots()) {
                if (bot->isDeath) continue;
                const shooter::Vec3 at = bot->Object().Position();
                const auto [first, fresh] = seenAt.try_emplace(bot->AIName, at);
                if (!fresh && (at - first->second).Length() > 2) return true;
            }
            return false;
        },
        "a bot on the move");
    EXPECT_EQ(offline.Stage()->session()->RoomState.CurrentRoom()->Name, "Offline Room");
    sara.SavePicture("shooter-lobby-offline-match");

    sara.Click("shooterOffline/offlineMenu");
    sara.WaitFor("leaveMatch");
    EXPECT_FALSE(sara.IsShown("shooterOffline/offlineMenu")) << "the menu's own resume closes it";
    sara.SavePicture("shooter-lobby-offline-menu");
    sara.Click("leaveMatch");
    sara.Click("leaveYes");
    app.Await([&] { return !offline.IsActive(); }, "the lobby again");
    EXPECT_EQ(offline.Stage(), nullptr);
    EXPECT_FALSE(lobby.BlackCover());
    sara.WaitForGone("shooterLobbyPage/localLevelCover");
    EXPECT_TRUE(sara.IsShown("shooterLobbyPage/playOffline"));
    EXPECT_FALSE(sara.Device.Landscape);
    sara.SavePicture("shooter-lobby-home-offline");

    // Played again, the phone's back key ends it as well.
    sara.Click("shooterLobbyPage/playOffline");
    app.Await([&] { return offline.Stage() && offline.Stage()->session()->Lobby.HasJoinedLobbyRoom(); },
              "the offline level again");
    sara.Back();
    app.Await([&] { return !offline.IsActive() && !offline.Stage(); }, "the lobby after the back key");
    EXPECT_FALSE(lobby.BlackCover());

    // And played to its end: the clock ends it, and its summary counts back to the lobby.
    sara.Click("shooterLobbyPage/playOffline");
    app.Await([&] { return offline.Stage() && offline.Stage()->session()->Lobby.HasJoinedLobbyRoom(); },
              "the offline level a third time");
    app.Await([&] { return sara.IsShown("shooterSummary"); }, "the summary at the match's end");
    app.Await([&] { return !offline.IsActive() && !offline.Stage(); }, "the lobby after the summary");
    EXPECT_TRUE(sara.IsShown("shooterLobbyPage/playOffline"));
}

}  // namespace
}  // namespace pelmix

namespace pelmix {
namespace {

// A room made by the form and joined from the list, played with each side's talk from its waiting room to its summary
// and back, with a joiner's leave and return, is played on the whole-app bed
// (`ShooterLobbyRoomBed.ARoomOfTheFormIsPlayedWithEachSidesTalkFromItsWaitingRoomToItsSummaryAndBack`).

// The host need not wait for the others' ready: a start before anybody said so still counts down on the server, and
// both, the unready joiner too, come onto the map and play, each from his waiting room under the lobby's black cover.
// The phones stall for that long (none: they do not) on their second frame after the host's start, while the
// start goes round: as a busy machine holds up the program, and its next frame then comes that much later.
void StartBeforeEveryoneIsReady(LobbyRoomMatch& test, std::chrono::milliseconds stall) {
    TestPlayer& sara = test.sara;
    TestPlayer& dara = test.dara;
    ShooterLobbyPage& host = sara.App.ShooterLobby;
    const std::string room = test.MakeRoom(sara);
    sara.WaitFor("shooterLobbyPage/shooterWaitingRoom/start");

    ShooterLobbyPage& guest = dara.App.ShooterLobby;
    test.PickRoom(dara, room);
    // At once, before the joiner has a side or a word of his own.
    test.app.Await([&] { return host.WaitingRoom()->Rows().size() == 2; }, "the joiner in the host's waiting room");
    EXPECT_EQ(host.WaitingRoom()->ReadyText(), "0/2");
    WindowFilm hostFilm(sara), guestFilm(dara);
    int framesSinceStart = -1;
    Subscription stalls = sara.Client.Frames().Subscribe([&](double) {
        if (framesSinceStart >= 0 && ++framesSinceStart == 2) std::this_thread::sleep_for(stall);
    });
    sara.Click("shooterLobbyPage/shooterWaitingRoom/start");
    framesSinceStart = 0;
    const auto playing = [](ShooterLobbyPage& lobby) {
        shooter::ShooterStage* stage = lobby.OfflineMatch().Stage();
        return lobby.OfflineMatch().IsActive() && stage == lobby.Stage() && stage->onMap() &&
               stage->session()->World.HasLocalPlayerInMatch();
    };
    test.app.Await([&] { return playing(host) && playing(guest); }, "both on the room's map, spawned");
    for (ShooterLobbyPage* lobby : {&host, &guest}) {
        EXPECT_EQ(lobby->Stage()->world()->Service<shooter::zv_MatchTimeManager>().TimeState,
                  shooter::RoomTimeState::Started);
    }
    hostFilm.Ticks = {};
    guestFilm.Ticks = {};
    ExpectTheCoverRoseBeforeTheMap(hostFilm);
    ExpectTheCoverRoseBeforeTheMap(guestFilm);
}

TEST_F(LobbyRoomMatch, AStartBeforeEveryoneIsReadyStillCountsDownAndBothPlay) {
    StartBeforeEveryoneIsReady(*this, {});
    sara.SavePicture("shooter-room-match-unready-start");
}

// A stall longer than the loading screen's wait, as the start comes: the wait is counted on frames that show it.
TEST_F(LobbyRoomMatch, PhonesThatStallAsTheStartComesStillShowTheLoadingScreenForItsWait) {
    StartBeforeEveryoneIsReady(*this, std::chrono::milliseconds(2500));
}

}  // namespace
}  // namespace pelmix

namespace pelmix {
namespace {

// Both stand still in their room's match while the phones' clock runs on: the last ten seconds of the game's minute
// warn them in the match's prompt, then each is taken out of the match, and his lobby's pop-up says why.
TEST_F(LobbyIdleMatch, APlayerWhoStandsStillInHisRoomsMatchIsWarnedAndTakenOutAndHisLobbySaysWhy) {
    ShooterLobbyPage& host = sara.App.ShooterLobby;
    ShooterLobbyPage& guest = dara.App.ShooterLobby;
    const std::string room = MakeRoom(sara);
    sara.WaitFor("shooterLobbyPage/shooterWaitingRoom/start");
    PickRoom(dara, room);
    app.Await([&] { return host.WaitingRoom()->Rows().size() == 2; }, "the joiner in the host's waiting room");
    sara.Click("shooterLobbyPage/shooterWaitingRoom/start");
    const auto playing = [](ShooterLobbyPage& lobby) {
        shooter::ShooterStage* stage = lobby.OfflineMatch().Stage();
        return lobby.OfflineMatch().IsActive() && stage == lobby.Stage() && stage->onMap() &&
               stage->session()->World.HasLocalPlayerInMatch() &&
               stage->world()->Service<shooter::zv_MatchTimeManager>().TimeState == shooter::RoomTimeState::Started;
    };
    app.Await([&] { return playing(host) && playing(guest); }, "both on the room's map, the match under way");

    // A quarter of a second of the clock at a time, each taken by a frame of each match's world (a longer leap is more
    // than one frame of the world goes), until both lobbies say why they left. The room's bots play by the server's
    // clock, which the leaps do not hurry: on a slow machine they find the still players and kill them. A death holds
    // his count, and the leaps wait for him to come back.
    bool warned = false;
    const auto out = [](TestPlayer& player) { return player.IsShown("shooterLobbyPage/kickPopup"); };
    for (int quarter = 0; quarter < 90 * 4 && !(out(sara) && out(dara)); ++quarter) {
        std::vector<std::pair<TestPlayer*, double>> times;
        for (TestPlayer* player : {&sara, &dara}) {
            shooter::ShooterStage* stage = player->App.ShooterLobby.Stage();
            times.emplace_back(player, stage ? stage->world()->Time().Time : 0);
        }
        app.Skip(250ms);
        for (auto [player, before] : times) {
            ShooterLobbyPage& lobby = player->App.ShooterLobby;
            app.Await(
                [&] {
                    return out(*player) || (playing(lobby) && lobby.Stage()->world()->Time().Time >= before + 0.25);
                },
                "a quarter second of the match, alive in it or out of it");
        }
        warned |= sara.IsShown("~You are AFK, you will be kicked in:");
    }
    EXPECT_TRUE(warned) << "the warning before the kick";
    for (TestPlayer* player : {&sara, &dara}) {
        player->WaitFor("shooterLobbyPage/kickPopup/popupClose");
        EXPECT_EQ(player->TextOf("shooterLobbyPage/kickPopup/popupText"),
                  "مدتی بی‌حرکت ماندید و از بازی بیرون آمدید.");
        EXPECT_FALSE(player->App.ShooterLobby.Session()->Network.InRoom());
    }
    sara.SavePicture("shooter-lobby-idle-kick");
    sara.Click("shooterLobbyPage/kickPopup/popupClose");
    EXPECT_FALSE(sara.IsShown("shooterLobbyPage/kickPopup"));
}

}  // namespace
}  // namespace pelmix
