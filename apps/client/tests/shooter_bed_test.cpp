// A room's match in the whole app as the program starts it, played by the windows' input alone, from the home page
// through the room list and the waiting room's buttons to the match, its end board and the lobby again.
#include <gmock/gmock.h>

#include <QMap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "apps/testbed/bed_walks.h"
#include "apps/testbed/shooter_bed.h"
#include "games/shooter/table/lobby_page.h"
#include "platform/files/files.h"
#include "platform/json/tree.h"
#include "platform/text/strings.h"
#include "services/shooter-accounts/account_helpers.h"
#include "services/shooter-accounts/accounts_store.h"
#include "shooter/accounts/account_session.h"
#include "testing/audio/listening.h"

namespace pelmix {
namespace {

struct ShooterRoomBed : ShooterBed {
    // The compass's named point nearest its notch, and how far right of the notch it stands, in pixels.
    static std::pair<QString, double> UnderTheNotch(BedPlayer& player) {
        QQuickItem& compass = player.WaitFor("matchHost/compass");
        std::pair<QString, double> nearest{QString(), compass.width()};
        for (QQuickItem* point : compass.childItems()) {
            const QList<QQuickItem*> texts = point->childItems();
            const QString label = texts.isEmpty() ? QString() : texts.front()->property("text").toString();
            if (label.isEmpty() || label == "·") continue;
            const double offset = point->x() + point->width() / 2 - compass.width() / 2;
            if (std::abs(offset) < std::abs(nearest.second)) nearest = {label, offset};
        }
        return nearest;
    }
    // The point of the compass opposite that one.
    static QString Opposite(const QString& point) {
        static const QMap<QString, QString> opposites{{"N", "S"},   {"S", "N"},   {"E", "W"},   {"W", "E"},
                                                      {"NE", "SW"}, {"SW", "NE"}, {"NW", "SE"}, {"SE", "NW"}};
        return opposites.value(point);
    }
};

TEST_F(ShooterRoomBed, ARoomMadeByItsFormIsPlayedFromTheHomeToItsEndBoardAndBackWithALeaveOnTheWay) {
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    const QString room = MakeRoom(sara);
    Seat(dara, room);
    sara.WaitFor("shooterLobbyPage/shooterWaitingRoom/players/ready");
    EXPECT_EQ(sara.TextOf("shooterLobbyPage/shooterWaitingRoom/readyText"), "1/2");
    Start(sara);
    AwaitMatch(sara);
    AwaitMatch(dara);
    sara.SavePicture("shooter-bed-match");

    // The ping, once the match world has sampled it, is labelled under the pause button, in its column.
    TestApp::Await(
        [&] {
            return QRegularExpression("^PING: [0-9]+$")
                .match(sara.Property("matchHost/pingLabel", "text").toString())
                .hasMatch();
        },
        "the ping sampled and labelled");
    const QRectF pause = sara.SceneRect("offlineMenu"), ping = sara.SceneRect("matchHost/ping");
    EXPECT_GE(ping.top(), pause.bottom());
    EXPECT_LT(ping.top() - pause.bottom(), pause.height());
    EXPECT_LT(std::abs(ping.left() - pause.left()), pause.width() / 2);
    // The room's news stand under the pause button and the ping.
    EXPECT_GE(sara.SceneRect("matchHost/roomNotices").top(), std::max(pause.bottom(), ping.bottom()));
    // Her settings' "Show Ping", switched off from the pause menu, takes the ping off her window; a size of the display
    // window's list, which offers the usual ones on her screen and her window's own, is her window's as the screen
    // closes.
    sara.ClickOnto("matchHost");
    sara.Click("offlineMenu");
    sara.Click("settings");
    sara.Click("settingsTab1");
    sara.Click("setting:Show Ping/next");
    const QString own = QString("%1 X %2").arg(sara.Window().width()).arg(sara.Window().height());
    EXPECT_EQ(sara.Property("setting:Resolution/value", "text").toString(), own) << "her window's own size";
    // The mode chosen, windowed again after a step away (a size is applied in a mode chosen), and a size of the list.
    sara.Click("setting:Display Mode/next");
    sara.Click("setting:Display Mode/previous");
    EXPECT_EQ(sara.Property("setting:Display Mode/value", "text").toString(), "WINDOWED");
    sara.Click("setting:Resolution/next");
    const QString chosen = sara.Property("setting:Resolution/value", "text").toString();
    EXPECT_NE(chosen, own);
    sara.Click("settingsBack");
    sara.Click("resume");
    sara.WaitForGone("matchHost/pingLabel");
    TestApp::Await([&] { return QString("%1 X %2").arg(sara.Window().width()).arg(sara.Window().height()) == chosen; },
                   "her window at the size chosen");
    EXPECT_TRUE(sara.IsShown("matchHost/ammoPanel")) << "still in the match";

    // The pause button's menu and its leave, asked once more, bring him back to the lobby while the match goes on,
    // and the room list takes him into it again. How the pointer is handed back there is the pointer's table's.
    dara.ClickOnto("matchHost");
    dara.Click("offlineMenu");
    dara.Click("leaveMatch");
    dara.Click("leaveYes");
    AwaitLobby(dara);
    EXPECT_TRUE(sara.IsShown("matchHost/ammoPanel")) << "the match goes on without him";
    dara.Click("shooterLobbyPage/rooms/room:" + room);
    AwaitMatch(dara);
    // Back in it, he looks with the mouse at once: the menu that was open as he left holds the cursor free no longer.
    dara.ClickOnto("matchHost");
    std::optional<double> facing;
    TestApp::Await([&] { return (facing = HeadingOnMap(dara)).has_value(); }, "his minimap back in the match");
    dara.MovePointer(150, 0);
    TestApp::Await(
        [&] {
            const std::optional<double> now = HeadingOnMap(dara);
            return now && std::abs(std::remainder(*now - *facing, 360.0)) > 30;
        },
        "his look turned by the mouse back in the match");

    AwaitEndBoard(sara);
    AwaitEndBoard(dara);
    dara.SavePicture("shooter-bed-end-board");
    EXPECT_TRUE(sara.PointerShown()) << "the end board gives the pointer back";
    AwaitLobby(sara);
    AwaitLobby(dara);
    EXPECT_TRUE(dara.IsShown("shooterLobbyPage/rooms"));
}

// The look turns by the pointer as the hand moves it, the match putting the pointer back as it goes: twelve hundred
// pixels turn a full circle, six hundred half of one, and as many back undo them, as the compass above the minimap
// shows.
TEST_F(ShooterRoomBed, TwelveHundredPixelsTurnAFullCircleAndAsManyBackUndoIt) {
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    Seat(dara, MakeRoom(sara));
    Start(sara);
    AwaitMatch(sara);
    sara.ClickOnto("matchHost");
    const auto [ahead, offset] = UnderTheNotch(sara);
    ASSERT_FALSE(ahead.isEmpty());
    // The look's smoothing spends the last moves over the next frames: the compass comes to the heading.
    const auto comesTo = [&](const QString& point, const std::string& what) {
        TestApp::Await(
            [&] {
                const auto [now, at] = UnderTheNotch(sara);
                return now == point && std::abs(at - offset) < 3;
            },
            what);
    };
    sara.MovePointer(600, 0);
    comesTo(Opposite(ahead), "half a circle");
    sara.MovePointer(600, 0);
    comesTo(ahead, "a full circle");
    // A picture of his window, which draws it twice as large for a moment, neither turns the look nor leaves the
    // pointer where the hand's moves no longer reach the match: not even from an eighth of the window left of the
    // middle, outside a quarter of the larger window's.
    const int aside = sara.Window().width() * 3 / 8 - sara.Pointer().x();
    sara.MovePointer(aside, 0);
    sara.SavePicture("shooter-bed-looking");
    sara.MovePointer(-aside - 1200, 0);
    comesTo(ahead, "the circle undone");
    sara.MovePointer(-600, 0);
    comesTo(Opposite(ahead), "half a circle the other way");
}

// A player of the level that the shotgun asks and with the coins that the sniper costs, as their locks are lifted here
// for a new player.
struct ShooterLoadoutBed : ShooterBed {
    ShooterLoadoutBed() {
        const std::filesystem::path data = app.Settings.ShooterContent / "GameData.json";
        std::string content = ReadFile(data).value_or("");
        for (const char* lock : {R"("Unlockability": {"UnlockMethod": 3, "Price": 1500, "UnlockAtLevel": 3})",
                                 R"("Unlockability": {"UnlockMethod": 1, "Price": 3000})"}) {
            EXPECT_NE(content.find(lock), std::string::npos) << "the content's guns have other locks";
            content = ReplaceAll(content, lock, R"("Unlockability": {"UnlockMethod": 0, "Price": 0})");
        }
        WriteFileAtomically(data, content);
    }
};

// The class chosen on the loadout screen by its tabs, and the gun chosen there for its primary slot, are the class and
// the gun that he spawns with: the home's dropdown shows the class, and his gun's panel names the gun.
TEST_F(ShooterLoadoutBed, TheClassAndGunChosenOnTheLoadoutScreenAreWhatHeSpawnsWith) {
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    ASSERT_NO_FATAL_FAILURE(ChooseLoadout(sara, 2, "SHOTGUN"));
    sara.WaitFor("shooterLobbyPage/classDropdown/class2");
    EXPECT_TRUE(sara.Property("shooterLobbyPage/classDropdown/class2", "selected").toBool());

    Seat(dara, MakeRoom(sara));
    Start(sara);
    AwaitMatch(sara);
    AwaitMatch(dara);
    EXPECT_EQ(sara.TextOf("matchHost/ammoPanel/weaponName"), "Shotgun");
    EXPECT_EQ(dara.TextOf("matchHost/ammoPanel/weaponName"), "Rifle") << "the other's class as it was";
    sara.SavePicture("shooter-bed-loadout-shotgun");
}

// The sniper of the recon's loadout, held to his eye by the right button, brings up the scope over the match, which
// tells how far its lens looks: looking straight down, his eyes' height over the ground at his feet; looking down a
// little ahead of him, several times as far. Let go, the scope goes.
TEST_F(ShooterLoadoutBed, TheSnipersScopeComesUpByTheRightButtonAndTellsHowFarItsLensLooks) {
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    // The recon's class, whose guns the sniper is among.
    ASSERT_NO_FATAL_FAILURE(ChooseLoadout(sara, 1, "SNIPER"));

    Seat(dara, MakeRoom(sara));
    Start(sara);
    AwaitMatch(sara);
    ASSERT_EQ(sara.TextOf("matchHost/ammoPanel/weaponName"), "Sniper");
    // Once his spawn's protection is over and the match's opening card, over the middle of the window, has gone.
    AwaitProtectionCounted(sara);
    AwaitLong([&] { return !sara.IsShown("matchHost/bannerMap"); }, "the opening card gone");
    sara.ClickOnto("matchHost");
    // The metres that the scope shows once its look has come to rest: half a second of the speaker's time after it
    // came up.
    const auto scoped = [&](const std::string& what) {
        EXPECT_FALSE(sara.IsShown("matchHost/scope"));
        sara.PressButton(Qt::RightButton);
        TestApp::Await([&] { return sara.IsShown("matchHost/scope/distance"); }, what + ": the scope's distance");
        const size_t from = sara.Heard().size();
        TestApp::Await([&] { return sara.Heard().size() >= from + Mixer::SampleRate / 2; }, what + ": at rest");
        const QString shown = sara.Property("matchHost/scope/distance", "text").toString();
        sara.SavePicture(QString::fromStdString("shooter-bed-scope-" + what));
        sara.ReleaseButton(Qt::RightButton);
        sara.WaitForGone("matchHost/scope");
        const QRegularExpressionMatch metres = QRegularExpression("^([0-9]+)").match(shown);
        EXPECT_TRUE(metres.hasMatch()) << shown.toStdString();
        return metres.captured(1).toInt();
    };
    // Past straight down, where the look stops; then back up to a sixth of a right angle below the horizon (twelve
    // hundred pixels turn a full circle).
    sara.MovePointer(0, 600);
    const int down = scoped("down");
    sara.MovePointer(0, -300 + 50);
    const int ahead = scoped("ahead");
    const std::string read = std::to_string(down) + " m down, " + std::to_string(ahead) + " m ahead";
    EXPECT_GE(down, 1) << "his eyes stand over the ground: " << read;
    EXPECT_LE(down, 2) << "by a person's height: " << read;
    EXPECT_GT(ahead, 2 * down) << "the ground a little ahead lies several times as far as under his feet: " << read;
}

// A room of the lobby's form on match servers that know the players' accounts.
struct ShooterCreditedBed : ShooterBed {
    ShooterCreditedBed() : ShooterBed(false, ShooterAccountServer::Shared()) {}

    // The score of the account of that nick, as the account server keeps it in its database; none without one.
    static std::optional<int64_t> StoredScore(const std::string& nick) {
        shooter::AccountsStore store(ShooterAccountServer::Shared().Database);
        for (const auto& [id, json] : store.LoadAll(shooter::accounts::AccountKind)) {
            const JsonValue account = JsonValue::Parse(json);
            if (account["Nick"].AsString() == nick) return account["Score"].AsInt();
        }
        return std::nullopt;
    }
};

// Sara, signed in to her shooter account, plays a room's match to its summary, whose level bar hums from the speaker
// as it fills: its end brings her lobby back, which has read again the account that the match server credited, and
// its level badge stands on the credited score.
TEST_F(ShooterCreditedBed, ALobbyRoomsMatchIsCreditedAndTheLobbyReadsTheAccountAgain) {
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    // Each comes into his account by the app's ticket, names himself the first time, and goes on into the lobby.
    for (auto [player, nick] : {std::pair{&sara, "Sara_3"}, std::pair{&dara, "Dara_3"}}) {
        player->Click("shooterAccount");
        player->WaitFor("accountScreens/nickInput");
        player->Type("accountScreens/nickInput", nick);
        player->Click("accountScreens/nickButton");
        player->WaitFor("accountScreens/summaryName");
        player->Click("accountScreens/continueButton");
        player->WaitFor("shooterLobbyPage/play");
    }
    sara.WaitFor("shooterLobbyPage/levelBadge");
    const std::optional<int64_t> before = StoredScore("Sara_3");
    ASSERT_TRUE(before) << "her account on the account server";

    Seat(dara, MakeRoom(sara, {.Bots = false}));
    Start(sara);
    AwaitMatch(sara);
    // The speaker's samples while the summary's level bar grows, from its first step to its last and the moment the
    // speaker takes to play it.
    const QString fill = "shooterSummary/levelBar/fill";
    std::optional<size_t> fillFrom;
    size_t fillTo = 0;
    std::optional<double> width;
    AwaitLong(
        [&] {
            if (sara.IsShown(fill)) {
                const double now = sara.Property(fill, "width").toDouble();
                if (width && now > *width) {
                    if (!fillFrom) fillFrom = sara.Heard().size();
                    fillTo = sara.Heard().size();
                }
                width = now;
            }
            return sara.IsShown("shooterLobbyPage/play") && !sara.IsShown("shooterSummary");
        },
        "the summary's level bar, and the lobby after it");
    ASSERT_TRUE(fillFrom) << "the summary's level bar filling";
    const size_t end = std::min(sara.Heard().size(), fillTo + Mixer::SampleRate / 4);
    // It hums from the speaker as it fills with what the match earned her: a rise through 495 Hz.
    const double bar = StrongestTenth(sara.Heard().subspan(*fillFrom, end - *fillFrom), 495);
    EXPECT_GT(bar, 0.004) << "the level bar's hum as it fills";
    // The account server credited the match, and her lobby shows the level of what it keeps.
    std::optional<int64_t> credited;
    TestApp::Await([&] { return (credited = StoredScore("Sara_3")) > before; }, "the match credited to her account");
    const int level = sara.App.ShooterLobby.Content().LevelOf(*credited);
    TestApp::Await([&] { return sara.Property("shooterLobbyPage/levelBadge", "number").toInt() == level; },
                   "the level badge of the credited score, " + std::to_string(level));
}

}  // namespace
}  // namespace pelmix
