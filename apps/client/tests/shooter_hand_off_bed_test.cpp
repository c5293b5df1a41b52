// Matches handed over from an app room, in the whole app as the program starts it and played by the windows' input
// alone: the room made, sat and started by the app's own screens, the match's kills shot down by the mouse, and its
// end read off the boards that the windows show.
#include <gmock/gmock.h>

#include <QtQuick3D/qquick3dobject.h>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <chrono>

#include "apps/testbed/bed_talk.h"
#include "apps/testbed/bed_walks.h"
#include "apps/testbed/shooter_bed.h"
#include "games/shooter/records.h"
#include "games/shooter/server.h"
#include "games/shooter/table/game_manager.h"
#include "games/shooter/table/lobby_page.h"
#include "games/shooter/table/match_page.h"
#include "games/shooter/table/room_simulator.h"
#include "platform/files/files.h"
#include "platform/log/log_capture.h"
#include "platform/log/log_helper.h"
#include "platform/text/strings.h"
#include "protocol/game_types.h"
#include "server/hub/server_code.h"
#include "shooter/accounts/account_session.h"
#include "shooter/net/session.h"
#include "shooter/runtime/runtime.h"
#include "shooter/view/coordinates.h"
#include "shooter/view/shooter_stage.h"

namespace pelmix {
namespace {

constexpr char OneKill[] = "1 کشته";

// A file of the content with that text in the place of another, which it must hold.
void Rewrite(const std::filesystem::path& file, const std::string& text, const std::string& with) {
    const std::string read = ReadFile(file).value_or("");
    if (read.find(text) == std::string::npos) throw Error(file.filename().string() + " holds no " + text);
    WriteFileAtomically(file, ReplaceAll(read, text, with));
}

// The content with a match of one kill offered first in the room's settings of a team death match.
void OfferAMatchOfOneKill(const std::filesystem::path& content) {
    Rewrite(content / "GameData.json", R"("GameGoalsOptions": [25, 50, 75, 100])",
            R"("GameGoalsOptions": [1, 25, 50, 75, 100])");
}

// On Sangar, where each side spawns at its own end behind the covers there, the shooter walks up the yard's middle
// and shoots the other down, who stands where he spawned, until `killed` holds.
void ShootAcrossSangar(BedPlayer& target, BedPlayer& shooter, const std::function<bool()>& killed) {
    AwaitArmed(target);
    AwaitArmed(shooter);
    shooter.ClickOnto("matchHost");
    const double north = SideOf(shooter) == 1 ? 1 : -1;
    ASSERT_TRUE(WalkAlong(shooter, {{0, -14 * north}, {0, 10 * north}}, 0.8, killed)) << "up the middle";
    ShootDown(target, shooter, killed);
}

// The host makes an app room of the shooter in the mode that many steps along the room settings' modes from the
// first, the team death match (three for Demolition); its seats show.
void MakeModeRoom(BedPlayer& host, int modeSteps) {
    host.Click(QStringLiteral("tile:zorv/rooms"));
    host.Click("createRoom");
    host.Click("gameSettings");
    host.WaitFor("shooterRoomConfig/mode");
    for (int step = 0; step < modeSteps; ++step) host.Click("shooterRoomConfig/mode/next");
    host.Click("shooterRoomConfig/confirm");
    host.WaitForGone("shooterRoomConfig/mode");
    host.Click("confirm");
    host.WaitFor("seat0");
}

// A room of the app's shooter, by its tile's rooms, for two; the match of the mode's own length.
struct ShooterHandOffBed : ShooterBed {
    // What a row changes in the content or in the phones' settings, before the phones start.
    using Change = std::function<void(const std::filesystem::path& content, ClientAppSettings& settings)>;
    explicit ShooterHandOffBed(const Change& change = {}) : ShooterBed(true), _ready(Prepare(change)) {}
    ShooterHandOffBed(const ShooterAccountServer& accounts, const Change& change = {})
        : ShooterBed(true, accounts), _ready(Prepare(change)) {}

    bool Prepare(const Change& change) {
        OfferAMatchOfOneKill(app.Settings.ShooterContent);
        if (change) change(app.Settings.ShooterContent, app.Settings);
        return true;
    }

    // Sara makes the room as chosen, Dara takes the second seat, and both are handed into its match.
    void HandOverToBoth(const AppRoomChoice& choice = {.Goal = OneKill}) {
        MakeAppRoom(sara, choice);
        SitInAppRoom(dara, sara, 1);
        StartAppRoom(sara, {&sara, &dara});
    }

    // The player's level in the shooter, as the app's server keeps it.
    int LevelOf(BedPlayer& player) {
        return StaticProfileManager::GetLevel(app.Server.Code().Db().GetProfile(player.Client.MyId(), ""),
                                              shooterroom::GameIndex);
    }

    // The board's word at the match's end, as his window shows it.
    static std::string Outcome(BedPlayer& player) {
        ShooterBed::AwaitLong([&] { return player.IsShown("shooterResults/panel/outcome"); }, "the match's board");
        return player.TextOf("shooterResults/panel/outcome");
    }

    // The match's end on his window: its summary, the board under it, or the match gone.
    static bool MatchOver(BedPlayer& player) {
        return player.IsShown("shooterSummary") || player.IsShown("shooterResults/panel") ||
               !player.IsShown("matchHost");
    }

    // Back in the app's room that the match came from, upright, its seats shown.
    static void AwaitTheRoom(BedPlayer& player) {
        try {
            ShooterBed::AwaitLong([&] { return !player.IsShown("matchHost") && player.IsShown("seat0"); },
                                  "the room again after the match");
        } catch (...) {
            player.SavePicture("debug-room");
            throw;
        }
        EXPECT_LT(player.Window().width(), player.Window().height()) << "upright again";
    }

    LogCapture log;
    const bool _ready;
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
};

// The moderator starts and both are handed into the match. A third player finds the match's room in the shooter's
// lobby. Dara shoots Sara down, the match's one kill: each board tells its side how it went, both phones report the
// match, and both are back in the room. (Each side's talk is played with two on a side, in `ShooterHandOffTalkBed`.)
TEST_F(ShooterHandOffBed, TheModeratorStartsAndBothAreHandedIntoTheMatch) {
    HandOverToBoth();
    sara.SavePicture("shooter-hand-off-match");

    BedPlayer& raha = Join("Raha");
    OpenShooter(raha);
    raha.WaitFor("shooterLobbyPage/rooms/~مسابقه‌ی اتاق پلمیکس · ");
    raha.SavePicture("shooter-lobby");

    const int level = LevelOf(dara);
    ASSERT_NO_FATAL_FAILURE(
        ShootAcrossSangar(sara, dara, [&] { return !sara.IsShown("matchHost/ammoPanel") || MatchOver(dara); }));
    EXPECT_THAT(Outcome(dara), testing::StartsWith("برنده شدی"));
    EXPECT_THAT(Outcome(sara), testing::StartsWith("باختی"));
    // Each board lists both players, however soon the other phone leaves the finished match.
    for (BedPlayer* player : {&sara, &dara}) {
        EXPECT_TRUE(WaitUntil([&] { return player->IsShown("shooterResults/panel/rows/row1"); }))
            << "both on the board";
    }
    dara.SavePicture("shooter-hand-off-won");
    sara.SavePicture("shooter-hand-off-lost");
    for (BedPlayer* player : {&sara, &dara}) AwaitTheRoom(*player);
    EXPECT_EQ(log.Count("[ZorvServer] نتیجهی مسابقه از"), 1) << log.All();
    // The other phone's report came after the match had closed.
    EXPECT_EQ(log.Count("[ZorvServer] گزارشِ تکراریِ پایانِ مسابقه از"), 1) << log.All();
    EXPECT_GT(LevelOf(dara), level);
}

// Four phones in a room of the app's shooter, whose first two seats are one side and the last two the other.
struct ShooterHandOffTalkBed : ShooterBed {
    ShooterHandOffTalkBed() : ShooterBed(true) {}
    // Before the phones join.
    bool Prepare() {
        Phones = 4;
        return true;
    }
    const bool _ready = Prepare();
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    BedPlayer& raha = Join("Raha");
    BedPlayer& kian = Join("Kian");
    const std::vector<BedPlayer*> people{&sara, &dara, &raha, &kian};
};

// The moderator starts the room of four and each is handed into the match, where each side's talk is heard by its
// team-mate alone, and stays so while the moderator silences Kian from the bar's list of the room's players: told so
// when he presses his talk key, Kian is heard by nobody.
TEST_F(ShooterHandOffTalkBed, EachSidesTalkIsHeardByItsTeamMateAloneUntilTheModeratorSilencesHim) {
    MakeAppRoom(sara);
    for (int seat = 1; seat < 4; ++seat) SitInAppRoom(*people[seat], sara, seat);
    StartAppRoom(sara, people);
    sara.SavePicture("shooter-hand-off-four");

    ExpectHeardBySideAlone(sara, people, {&dara}, "in the match");
    ExpectHeardBySideAlone(kian, people, {&raha}, "in the match");

    // Dara talks on while the moderator silences Kian: the room's news of it keeps each side in its own channel.
    dara.ClickOnto("matchHost");
    PressTalk(dara);
    dara.WaitFor("matchHost/micOpen");
    const QString kianRow = "people/row:" + QString::fromStdString(kian.Client.MyId());
    const auto whileSilenced = HeardWhile(dara, people, [&] {
        sara.Click("gameMenu");
        sara.Click("players");
        sara.Click(kianRow);
        sara.Click("menu/=سکوت");
        sara.WaitFor(kianRow + "/mark");
        Listen(dara, 5);
    });
    for (BedPlayer* other : {&raha, &kian}) {
        EXPECT_FALSE(HeardAnyOf(whileSilenced.at(other)))
            << "Dara to " << other->Client.MyProfile.Name << " as the room silences Kian: another side hears the talk";
    }
    dara.ClickOnto("matchHost");
    PressTalk(dara);
    dara.WaitForGone("matchHost/micOpen");
    sara.SavePicture("shooter-match-players");
    sara.Back();
    sara.WaitForGone(kianRow);
    const auto heard = HeardWhile(kian, people, [&] {
        kian.ClickOnto("matchHost");
        PressTalk(kian);
        kian.WaitFor("=توسط مدیر اتاق سکوت شدهای");
        Listen(kian, TalkSeconds);
    });
    EXPECT_FALSE(kian.IsShown("matchHost/micOpen")) << "his window shows his microphone open";
    for (const auto& [listener, played] : heard) {
        EXPECT_FALSE(HeardAnyOf(played)) << listener->Client.MyProfile.Name << " hears the silenced Kian";
    }
    // The notice goes by itself, and gives him the match again.
    ShooterBed::AwaitLong([&] { return !kian.IsShown("=توسط مدیر اتاق سکوت شدهای"); }, "the notice gone");
}

// A match that its clock ends, a minute long, as the room's settings may offer.
struct ShooterHandOffClockBed : ShooterHandOffBed {
    ShooterHandOffClockBed()
        : ShooterHandOffBed([](const std::filesystem::path& content, ClientAppSettings& /*settings*/) {
              Rewrite(content / "GameData.json", R"("GameGoalsOptions": [1, 25, 50, 75, 100], "timeLimits": [300,)",
                      R"("GameGoalsOptions": [1, 25, 50, 75, 100], "timeLimits": [60, 300,)");
          }) {}
};

// Sara has looked into the shooter's lobby before she made the room, and left it by its header's Back. After the
// match, each Back leads to the screen before it, from the room to the list of rooms and on to the home page: the
// lobby, closed, stays closed, and the home's Back asks whether to leave the app.
TEST_F(ShooterHandOffClockBed, AfterTheMatchEachBackLeadsToTheScreenBeforeItDownToTheHomePage) {
    OpenShooter(sara);
    sara.Click("shooterLobbyPage/back");
    sara.WaitForGone("shooterLobbyPage");
    HandOverToBoth({.Goal = "25 کشته", .Time = "1 دقیقه"});
    AwaitTheRoom(sara);
    // Back on the menu's scene, a phone writes nothing more to the match's room, which it has left.
    EXPECT_THAT(master.Process.Output(), testing::Not(testing::HasSubstr("Dropped code 207")));

    sara.Back();
    sara.WaitFor("RoomList");
    EXPECT_FALSE(sara.IsShown("shooterLobbyPage"));
    sara.Back();
    sara.WaitForGone("RoomList");
    sara.WaitFor("shooterLobby");
    EXPECT_FALSE(sara.IsShown("shooterLobbyPage"));
    sara.SavePicture("shooter-back-home");
    sara.Back();
    sara.WaitFor("=خروج از برنامه ؟");
}

// The counter-UAV earned by one kill, as a room's streak may ask.
struct ShooterStreakBed : ShooterHandOffBed {
    ShooterStreakBed()
        : ShooterHandOffBed([](const std::filesystem::path& content, ClientAppSettings& /*settings*/) {
              Rewrite(content / "KillStreakData.json", R"("abilityExecuter": "CounterUAV", "KillsRequired": 3,)",
                      R"("abilityExecuter": "CounterUAV", "KillsRequired": 1,)");
          }) {}
};

// Dara's kill of Sara earns the counter-UAV, whose slot lights up on his HUD: a click on it calls it, and Sara's
// minimap fills with noise.
TEST_F(ShooterStreakBed, AnEarnedKillStreakIsCalledByAClickOnItsSlot) {
    HandOverToBoth({.Goal = "25 کشته"});
    ASSERT_NO_FATAL_FAILURE(ShootAcrossSangar(sara, dara, [&] { return !sara.IsShown("matchHost/ammoPanel"); }));
    QString slot;
    ShooterBed::AwaitLong(
        [&] {
            for (int index = 0; index < 4 && slot.isEmpty(); ++index) {
                const QString path = "matchHost/abilitySlot" + QString::number(index);
                if (dara.IsShown(path) && dara.Property(path, "enabled").toBool()) slot = path;
            }
            return !slot.isEmpty();
        },
        "the earned streak's slot lit");
    dara.SavePicture("shooter-kill-streak-earned");
    ShooterBed::AwaitLong([&] { return sara.IsShown("matchHost/ammoPanel"); }, "her spawn again");
    dara.Click(slot);
    TestApp::Await([&] { return !dara.Property(slot, "enabled").toBool(); }, "the call");
    TestApp::Await([&] { return sara.IsShown("matchHost/minimapNoise"); }, "the noise on Sara's minimap");
    dara.SavePicture("shooter-kill-streak-called");
    sara.SavePicture("shooter-kill-streak-jammed");
}

// A match of two minutes that its clock ends, long enough for a kill on the kill camera before its end; the shotgun
// open to a new player, as his level or his coins open a gun, so that his loadout may carry it.
void TwoMinutesOffered(const std::filesystem::path& content, ClientAppSettings& /*settings*/) {
    Rewrite(content / "GameData.json", R"("GameGoalsOptions": [1, 25, 50, 75, 100], "timeLimits": [300,)",
            R"("GameGoalsOptions": [1, 25, 50, 75, 100], "timeLimits": [120, 300,)");
}
struct ShooterHandOffLoadoutBed : ShooterHandOffBed {
    ShooterHandOffLoadoutBed()
        : ShooterHandOffBed([](const std::filesystem::path& content, ClientAppSettings& settings) {
              TwoMinutesOffered(content, settings);
              Rewrite(content / "GameData.json",
                      R"("Unlockability": {"UnlockMethod": 3, "Price": 1500, "UnlockAtLevel": 3})",
                      R"("Unlockability": {"UnlockMethod": 0, "Price": 0})");
          }) {}
};

// Sara's loadout screen gives Support the shotgun and her customiser fits her pistol with the long magazine, by
// clicks: the match that she is handed into spawns her with both, and when she kills Dara his kill camera shows her
// card; at its end, which its clock brings, her summary counts her kill and the match's board.
TEST_F(ShooterHandOffLoadoutBed, TheMatchSpawnsTheLobbysLoadoutAndFittedGunsAndEndsOnItsSummary) {
    // Support's tab.
    ASSERT_NO_FATAL_FAILURE(ChooseLoadout(sara, 2, "SHOTGUN"));
    sara.Click("shooterLobbyPage/customizer");
    sara.Click("shooterCustomizer/weapons/=PISTOL");
    sara.Click("shooterCustomizer/part3");
    sara.Click("shooterCustomizer/option2");
    // Back closes the options, and the fitting is saved.
    sara.Back();
    sara.WaitForGone("shooterCustomizer/options");
    sara.Click("shooterCustomizer/saveCustomizer");
    sara.Click("shooterCustomizer/back");
    sara.WaitForGone("shooterCustomizer/part3");
    sara.Back();
    sara.WaitForGone("shooterLobbyPage");

    HandOverToBoth({.Goal = "25 کشته", .Time = "2 دقیقه"});
    EXPECT_EQ(GunInHand(sara), "Shotgun") << "the class's primary";
    // Her pistol, in its slot, carries the long magazine's ten more rounds.
    sara.ClickOnto("matchHost");
    TakeGun(sara, Qt::Key_2, "Pistol");
    // The panel counts the drawn gun's rounds once it is in her hand.
    EXPECT_TRUE(sara.UntilOnMatchClock(5s, [&] { return sara.TextOf("matchHost/ammoPanel/ammo") == "22"; }))
        << sara.TextOf("matchHost/ammoPanel/ammo") << " rounds in the pistol";
    sara.SavePicture("shooter-hand-off-loadout");

    ASSERT_NO_FATAL_FAILURE(ShootAcrossSangar(dara, sara, [&] { return !dara.IsShown("matchHost/ammoPanel"); }));
    TestApp::Await([&] { return dara.IsShown("killerCard") && dara.Property("killerCard", "drawn").toBool(); },
                   "Sara's card on Dara's kill camera");
    EXPECT_EQ(dara.Property("killerCard/killerEmblem", "look").toMap().value("icon").toString(), "shield");
    dara.SavePicture("shooter-hand-off-kill-camera");

    ShooterBed::AwaitLong([&] { return sara.IsShown("shooterSummary/statsArea/stats/row:KILLS"); },
                          "Sara's summary with its figures");
    EXPECT_EQ(sara.TextOf("shooterSummary/statsArea/stats/row:KILLS"), "1");
    // The match's scoreboard, a table a side, with both of them.
    EXPECT_TRUE(sara.IsShown("shooterSummary/scoreboard/table0/row0"));
    EXPECT_TRUE(sara.IsShown("shooterSummary/scoreboard/table1/row0"));
    EXPECT_THAT(sara.TextOf("shooterSummary/countdown"), testing::StartsWith("RETURN TO LOBBY IN "));
    sara.SavePicture("shooter-hand-off-summary");
    AwaitTheRoom(sara);
}

// The room's match on match servers that know the players' accounts: Sara signs in to hers in the app, Dara plays as a
// guest.
struct ShooterOperatorsBed : ShooterHandOffBed {
    ShooterOperatorsBed() : ShooterHandOffBed(ShooterAccountServer::Shared(), TwoMinutesOffered) {}

    // Her first time in the shooter's account: she chooses her nick and sees her summary.
    void ChooseNick(const QString& nick) {
        sara.Click("shooterAccount");
        sara.WaitFor("accountScreens/nickInput");
        sara.Type("accountScreens/nickInput", nick);
        sara.Click("accountScreens/nickButton");
        sara.WaitFor("accountScreens/summaryName");
    }

    // The colour of the jacket that `seer`'s window draws on `whose` body, where his world stands that body: none
    // before it draws one there.
    static std::optional<QColor> JacketOf(BedPlayer& seer, BedPlayer& whose) {
        shooter::ShooterStage* stage = StageOf(seer);
        shooter::ShooterStage* other = StageOf(whose);
        if (!stage || !other || !stage->world() || !other->session()) return {};
        const shooter::zv_LiteNetView* view =
            shooter::zv_LiteNetRuntime::Of(*stage->world())
                .FindPlayerViewByOwner(other->session()->RoomState.LocalActorNumber());
        if (!view) return {};
        // Every body's jacket hangs there above its feet.
        const QVector3D chest = shooter::ToView(view->Object().TransformPoint(shooter::Vec3{0, 1.2f, 0}));
        std::optional<QColor> jacket;
        const std::function<void(QQuick3DObject*)> look = [&](QQuick3DObject* node) {
            if (!node || jacket) return;
            const QVariant tint = node->property("tint");
            const QVariant place = node->property("place");
            if (tint.isValid() && place.isValid() && node->property("visible").toBool() &&
                (place.value<QVector3D>() - chest).length() < 0.05f) {
                jacket = tint.value<QColor>();
                return;
            }
            for (QQuick3DObject* child : node->childItems()) look(child);
        };
        const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (!item || jacket) return;
            if (item->inherits("QQuick3DViewport") && item->isVisible()) {
                look(qobject_cast<QQuick3DObject*>(item->property("scene").value<QObject*>()));
            }
            for (QQuickItem* child : item->childItems()) walk(child);
        };
        walk(seer.Window().contentItem());
        return jacket;
    }
    static shooter::ShooterStage* StageOf(BedPlayer& player) {
        auto* manager = dynamic_cast<ZorvGameManager*>(player.Client.Games().TableOf(shooterroom::GameKey));
        return manager ? manager->Page().Stage() : nullptr;
    }
};

// By clicks her account buys سورنا in the shop and her lobby keeps him for her team; the match server shows her as him
// to Dara, and Dara, who owns nothing, as his team's default to her. Her side wins by her kill of Dara: once her
// summary is over her lobby has read her account again, which the server credited, without another sign-in, and the
// level that the match took her to shows over the room she came back to, once: closed, it is not shown again in the
// lobby.
TEST_F(ShooterOperatorsBed, ABoughtOperatorSpawnsAsItselfOnEveryPeerAndAGuestAsHisTeamsDefault) {
    ChooseNick("Sara_7");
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
    sara.Click("shooterLobbyPage/shooterOperators/operator2");
    sara.Click("shooterLobbyPage/shooterOperators/back");
    // Back closes the operators' window, then the lobby, and the account's windows, to the app.
    sara.Back();
    sara.WaitForGone("shooterLobbyPage/shooterOperators");
    for (int step = 0; step < 5 && (sara.IsShown("shooterLobbyPage") || sara.IsShown("accountScreens") ||
                                    sara.IsShown("shopScreens"));
         ++step) {
        sara.Back();
    }
    sara.WaitForGone("accountScreens");

    const shooter::zv_DataBase& account = sara.App.ShooterAccounts->Session();
    const int64_t score = account.LocalUser().Score;
    HandOverToBoth();
    // Each sees the other: سورنا in his dark olive jacket, the second team's default in its rust-red one.
    const QColor sorenasJacket("#2f3a2c"), defaultsJacket("#8a4a3e");
    TestApp::Await([&] { return JacketOf(dara, sara) && JacketOf(sara, dara); }, "each body in the other's window");
    EXPECT_EQ(JacketOf(dara, sara)->name().toStdString(), sorenasJacket.name().toStdString())
        << "Dara sees her as سورنا";
    EXPECT_EQ(JacketOf(sara, dara)->name().toStdString(), defaultsJacket.name().toStdString())
        << "nobody sold سورنا to Dara";
    sara.SavePicture("shooter-operators-dara-as-default");
    dara.SavePicture("shooter-operators-sara-as-sorena");

    // Her kill ends the match, which may take her crosshair before his window has shown his death.
    ASSERT_NO_FATAL_FAILURE(
        ShootAcrossSangar(dara, sara, [&] { return !dara.IsShown("matchHost/ammoPanel") || MatchOver(sara); }));
    EXPECT_THAT(Outcome(sara), testing::StartsWith("برنده شدی")) << "her kill ends the match";
    AwaitTheRoom(sara);
    TestApp::Await([&] { return account.LocalUser().Score > score; }, "the credited score read again");
    const int level = sara.App.ShooterLobby.Content().LevelOf(account.LocalUser().Score);
    ASSERT_GT(level, 1) << "the match took her past her first level";
    sara.WaitFor("shooterLevelUp/levelNumber");
    EXPECT_EQ(sara.TextOf("shooterLevelUp/levelNumber"), std::to_string(level));
    sara.SavePicture("shooter-level-up-over-the-room");
    sara.Click("shooterLevelUp/levelUpClose");
    sara.WaitForGone("shooterLevelUp/levelNumber");
    // Dismissed, the level does not come back: not in the shooter's lobby that she opens next from the home page.
    sara.Back();
    sara.WaitFor("RoomList");
    sara.Back();
    sara.WaitFor("shooterLobby");
    OpenShooter(sara);
    const auto looked = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    TestApp::Await(
        [&] { return sara.IsShown("shooterLevelUp/levelNumber") || std::chrono::steady_clock::now() > looked; },
        "two seconds of the lobby");
    EXPECT_FALSE(sara.IsShown("shooterLevelUp/levelNumber")) << "the level that she closed, again in the lobby";
}

// By clicks her account buys emblem 2 for 200 in the lobby's emblems and equips it; when she kills Dara, his kill
// camera's card shows it with her nick.
TEST_F(ShooterOperatorsBed, AnEmblemBoughtAndEquippedShowsOnTheCardOfThePlayerItsOwnerKills) {
    ChooseNick("Sara_9");
    sara.Click("accountScreens/continueButton");
    sara.WaitForGone("accountScreens");
    sara.Click("shooterLobbyPage/emblems");
    sara.Click("shooterLobbyPage/shooterEmblems/cell2");
    EXPECT_EQ(sara.TextOf("shooterLobbyPage/shooterEmblems/badgeAction"), "PURCHASE");
    sara.Click("shooterLobbyPage/shooterEmblems/badgeAction");
    // The price is named and asked first.
    sara.WaitFor("shooterLobbyPage/confirmationWindow/yes");
    EXPECT_TRUE(sara.TextOf("shooterLobbyPage/confirmationWindow/confirmationText").ends_with(" for 200 SK?"))
        << sara.TextOf("shooterLobbyPage/confirmationWindow/confirmationText");
    sara.Click("shooterLobbyPage/confirmationWindow/yes");
    TestApp::Await([&] { return sara.TextOf("shooterLobbyPage/shooterEmblems/badgeAction") == "EQUIP"; },
                   "the emblem's purchase");
    sara.Click("shooterLobbyPage/shooterEmblems/badgeAction");
    TestApp::Await([&] { return sara.TextOf("shooterLobbyPage/shooterEmblems/badgeAction") == "EQUIPPED"; },
                   "the emblem equipped and saved");
    sara.SavePicture("shooter-hand-off-emblem-equipped");
    for (int step = 0; step < 6 && (sara.IsShown("shooterLobbyPage") || sara.IsShown("accountScreens")); ++step) {
        sara.Back();
    }
    sara.WaitForGone("shooterLobbyPage");
    sara.WaitForGone("accountScreens");

    HandOverToBoth({.Goal = "25 کشته", .Time = "2 دقیقه"});
    ASSERT_NO_FATAL_FAILURE(ShootAcrossSangar(dara, sara, [&] { return !dara.IsShown("matchHost/ammoPanel"); }));
    TestApp::Await([&] { return dara.IsShown("killerCard") && dara.Property("killerCard", "drawn").toBool(); },
                   "Sara's card on Dara's kill camera");
    EXPECT_EQ(dara.Property("killerCard/killerEmblem", "look").toMap().value("icon").toString(), "crown");
    EXPECT_EQ(dara.Property("killerCard/killerCallingCard", "look").toMap().value("name").toString(), "Recruit");
    EXPECT_EQ(dara.TextOf("killerCard/killerName"), "Sara_9") << "the kill names her by her account's nick";
    dara.SavePicture("shooter-hand-off-emblem-kill-camera");
}

// A match that the other side leaves by the pause menu past the room's first minutes is the stayer's, whatever the
// count, in a team death match and in Demolition: her window names her side the winner, her board says she won, no
// next round is told over the match's end, her summary names the mode, she is back in the room after it, and the
// app's server credits her.
struct ShooterLaterLeaveBed : ShooterHandOffBed, testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(ShooterLaterLeaveBed, ALaterLeaveIsTheStayersWinOnHerScreenAndInHerCredit) {
    const auto [modeSteps, mode] = GetParam();
    MakeModeRoom(sara, modeSteps);
    SitInAppRoom(sara, sara, 0);
    SitInAppRoom(dara, sara, 1);
    StartAppRoom(sara, {&sara, &dara});
    const int level = LevelOf(sara);
    // The room's first minutes on the server's clock, which her round's clock shows no faster.
    (void)sara.UntilOnMatchClock(std::chrono::duration_cast<std::chrono::seconds>(shooterroom::MinMatchForExitWin) + 5s,
                                 [] { return false; });
    ASSERT_TRUE(sara.IsShown("matchHost/ammoPanel")) << "the match still on";
    dara.Back();
    dara.WaitFor("leaveMatch");
    dara.Click("leaveMatch");
    dara.Click("leaveYes");

    bool nextRound = false;
    ShooterBed::AwaitLong(
        [&] {
            nextRound = nextRound || sara.IsShown("~IS NEXT");
            return sara.IsShown("~WON THE MATCH!");
        },
        "her side named the winner");
    EXPECT_THAT(Outcome(sara), testing::StartsWith("برنده شدی"));
    EXPECT_FALSE(nextRound || sara.IsShown("~IS NEXT")) << "a next round told over the match's end";
    ShooterBed::AwaitLong([&] { return sara.IsShown(QString("shooterSummary/~") + mode); }, "her summary of the mode");
    sara.SavePicture("shooter-hand-off-left-later-" + QString::number(modeSteps));
    AwaitTheRoom(sara);
    EXPECT_EQ(log.Count("[ZorvServer] تیمِ 2 کاملاً خارج شد → تیمِ 1 برنده."), 1) << log.All();
    EXPECT_GT(LevelOf(sara), level);
}

INSTANTIATE_TEST_SUITE_P(Modes, ShooterLaterLeaveBed,
                         testing::Values(std::pair{0, "Team Death Match"}, std::pair{3, "Demolition"}),
                         [](const auto& info) { return info.param.first == 0 ? "TeamDeathMatch" : "Demolition"; });

// Four phones in a Demolition room. Sara, the room's maker, falls in the first round and watches a team-mate; one of
// the other side leaves by the pause menu, then the team-mate whom she watches, and then she, still fallen, leaves by
// hers. Every phone comes out of the match and back to the app, and none wrote a side, which the server alone writes
// in a room handed over from the app.
struct ShooterDemolitionLeaveBed : ShooterBed {
    ShooterDemolitionLeaveBed() : ShooterBed(true) { Phones = 4; }

    static void LeaveByThePauseMenu(BedPlayer& player) {
        player.Back();
        player.WaitFor("leaveMatch");
        player.Click("leaveMatch");
        player.Click("leaveYes");
        ShooterBed::AwaitLong([&] { return !player.Client.InExternalGame; }, "the way out of the match");
    }
};

TEST_F(ShooterDemolitionLeaveBed, TheFallenMakerLeavesByThePauseMenuAfterTwoOthers) {
    const std::vector<BedPlayer*> people{&Join("Sara"), &Join("Dara"), &Join("Raha"), &Join("Kian")};
    BedPlayer& sara = *people[0];
    MakeModeRoom(sara, 3);
    SitInAppRoom(sara, sara, 0);
    for (int seat = 1; seat < 4; ++seat) SitInAppRoom(*people[seat], sara, seat);
    StartAppRoom(sara, people);

    // Her team-mate and the other side, by the sides that the room's seats gave them: the first two seats one side.
    BedPlayer& mate = *people[1];
    BedPlayer& enemy = *people[2];
    // A loaded machine's long frames may spend the round's time before his shot: her gun goes from her window as her
    // round's clock runs out, she stands up in the next round, and he goes for her again. Her gun gone while the
    // clock still ran is her fall, which she watches her team-mate after.
    // She watches him: the fallen's card names him while it stands, and the line below the view after it.
    const auto watching = [&] {
        return sara.IsShown("matchHost/~در حال تماشای Dara") ||
               (sara.IsShown("matchHost/killCam/~SPECTATING") && sara.IsShown("matchHost/killCam/=Dara"));
    };
    for (int round = 0; round < 3 && !watching(); ++round) {
        std::optional<int> clockAtGone;
        ASSERT_NO_FATAL_FAILURE(ShootAcrossSangar(sara, enemy, [&] {
            if (sara.IsShown("matchHost/ammoPanel")) return false;
            if (!clockAtGone) clockAtGone = sara.MatchClock().value_or(0);
            return true;
        }));
        const bool fell = clockAtGone > 1;
        ShooterBed::AwaitLong([&] { return watching() || sara.IsShown("matchHost/ammoPanel"); },
                              "Sara watching her team-mate or in the next round");
        ASSERT_TRUE(watching() || !fell) << "she fell with " << *clockAtGone
                                         << " s on her round's clock, and stood up again without watching him";
    }
    ASSERT_TRUE(watching()) << "Sara watching her team-mate";
    sara.SavePicture("shooter-demolition-fallen-maker");

    LeaveByThePauseMenu(enemy);
    LeaveByThePauseMenu(mate);
    // Fallen, she stays so for the rest of the round: no gun of her own comes back to her.
    EXPECT_FALSE(sara.IsShown("matchHost/ammoPanel")) << "Sara's gun in her hand again when she leaves, fallen";
    LeaveByThePauseMenu(sara);
    for (BedPlayer* player : people) {
        ShooterBed::AwaitLong([&] { return !player->Client.InExternalGame; }, "every phone out of the match");
        EXPECT_LT(player->Window().width(), player->Window().height()) << "upright again";
    }
    EXPECT_THAT(master.Process.Output(), testing::Not(testing::HasSubstr("may not write")));
}

// Two copies of the app with the developer's controls play a bridged match through the room simulator, without an
// app room: the admin's copy gets a match server from the master and picks the match's map, the other joins it; the
// match's one kill, shot by the mouse, ends it on both, and both come back to the simulator.
struct ShooterRoomSimulatorBed : ShooterHandOffBed {
    // The developer's controls, whose chat harness the F1 key puts away.
    ShooterRoomSimulatorBed()
        : ShooterHandOffBed([](const std::filesystem::path& /*content*/, ClientAppSettings& settings) {
              settings.Client.Developer = true;
          }) {}

    void OpenSimulator(BedPlayer& player) {
        player.Click("tabs/settings");
        // The harness's key reaches the window that has the keyboard.
        player.Window().requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&player.Window()));
        if (player.IsShown("~VodArav Test Harness")) player.Key(Qt::Key_F1);
        player.WaitForGone("~VodArav Test Harness");
        player.Click("shooterRoomSimulator");
        player.WaitFor("shooterSimulator/status");
        const std::pair<const char*, std::string> fields[] = {
            {"masterUrl", "http://127.0.0.1:" + std::to_string(master.Port)},
            {"myUserId", player.Client.MyId()},
            {"adminUserId", sara.Client.MyId()},
            {"team1Csv", sara.Client.MyId()},
            {"team2Csv", dara.Client.MyId()}};
        for (const auto& [field, text] : fields) {
            player.Type(QString("shooterSimulator/") + field, QString::fromStdString(text));
        }
    }
    static std::string Status(BedPlayer& player) { return player.TextOf("shooterSimulator/status"); }
};

TEST_F(ShooterRoomSimulatorBed, TheDevelopersPageStartsABridgedMatchOfTwoCopiesWithoutAnAppRoom) {
    OpenSimulator(sara);
    sara.Click("shooterSimulator/allocateCreate");
    TestApp::Await([&] { return Status(sara).starts_with("OK (create)"); }, "the match server");
    sara.Click("shooterSimulator/startAdmin");
    // Without the room's settings the admin picks the map and mode himself.
    sara.WaitFor("shooterRoomConfig/confirm");
    for (int step = 0; step < 6 && sara.TextOf("shooterRoomConfig/goal/value") != OneKill; ++step) {
        sara.Click("shooterRoomConfig/goal/next");
    }
    ASSERT_EQ(sara.TextOf("shooterRoomConfig/goal/value"), OneKill);
    sara.SavePicture("shooter-simulator-room-settings");
    sara.Click("shooterRoomConfig/confirm");

    OpenSimulator(dara);
    // The match server's address, which the admin's page was given and he passes on.
    dara.Type("shooterSimulator/host", sara.App.ShooterRoomSimulator->property("host").toString());
    dara.Type("shooterSimulator/port", sara.App.ShooterRoomSimulator->property("port").toString());
    dara.Click("shooterSimulator/joinPlayer");
    for (BedPlayer* player : {&sara, &dara}) AwaitMatch(*player);
    dara.SavePicture("shooter-simulator-match");

    ASSERT_NO_FATAL_FAILURE(ShootAcrossSangar(sara, dara, [&] { return !sara.IsShown("matchHost/ammoPanel"); }));
    for (BedPlayer* player : {&sara, &dara}) {
        ShooterBed::AwaitLong([&] { return player->IsShown("shooterSimulator/status"); }, "the way back");
        TestApp::Await([&] { return Status(*player).starts_with("Finished"); }, "the match's end");
    }
    EXPECT_EQ(Status(dara), "Finished: 1 winners, 1 losers.");
}

}  // namespace
}  // namespace pelmix
