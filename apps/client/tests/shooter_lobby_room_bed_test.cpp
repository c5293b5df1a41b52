// A room of the shooter's own lobby, in the whole app as the program starts it, with two on each side: made by the
// lobby's form, joined from its list, played from the waiting room to its summary and back, with each side's talk heard
// by its own side alone, and a joiner's leave and return on the way. Driven by the windows' input alone, and judged
// by what the windows show and the speakers play.
#include <gmock/gmock.h>

#include <fmt/format.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <regex>
#include <set>

#include "apps/testbed/bed_talk.h"
#include "apps/testbed/bed_walks.h"
#include "apps/testbed/shooter_bed.h"
#include "platform/files/files.h"

namespace pelmix {
namespace {

// Four phones side by side; the lobby's room lasts a minute and a half, long enough for the talks, the leave and the
// return before its clock ends it.
struct ShooterLobbyRoomBed : ShooterBed {
    // Before the phones join, which read both.
    bool Prepare() {
        const std::filesystem::path data = app.Settings.ShooterContent / "GameData.json";
        static const std::regex shortest(R"("timeLimits": \[30, )");
        WriteFileAtomically(data, std::regex_replace(ReadFile(data).value_or(""), shortest, R"("timeLimits": [90, )"));
        Phones = 4;
        return true;
    }

    // He talks: his side hears it whole, and nobody else any of it.
    void ExpectHeardBySideAlone(BedPlayer& talker, const std::vector<BedPlayer*>& side, const std::string& when) {
        pelmix::ExpectHeardBySideAlone(talker, people, side, when);
    }

    const bool _ready = Prepare();
    BedPlayer& sara = Join("Sara");
    BedPlayer& raha = Join("Raha");
    BedPlayer& dara = Join("Dara");
    BedPlayer& kian = Join("Kian");
    const std::vector<BedPlayer*> people{&sara, &raha, &dara, &kian};
};

// What a player's window shows of his match, where his gun's panel is missing from it.
std::string MatchShown(BedPlayer& player) {
    if (player.IsShown("shooterSummary")) return "the end board";
    QQuickItem* host = player.Find("matchHost");
    const QObject* stage = host ? host->property("stage").value<QObject*>() : nullptr;
    if (!stage) return "no match";
    const std::optional<int> clock = player.MatchClock();
    // What the panel's own showing hangs on, and the first of its holders that is hidden.
    const QObject* hud = stage->property("hud").value<QObject*>();
    const QObject* vehicles = stage->property("vehicles").value<QObject*>();
    const QVariantMap bank = hud ? hud->property("widgets").toMap().value("bank").toMap() : QVariantMap();
    std::string hidden = "none";
    if (const auto* panel = host->findChild<QQuickItem*>("ammoPanel")) {
        for (const QQuickItem* level = panel; level && level != host; level = level->parentItem()) {
            if (!level->isVisible() && level->parentItem() && level->parentItem()->isVisible()) {
                hidden = level == panel ? "the panel" : level->metaObject()->className();
            }
        }
    } else {
        hidden = "no panel";
    }
    return fmt::format(
        "the match, {}, its clock at {}; the kill camera {}, a vehicle's panel {}, the gun's figures {}, hidden: {}",
        stage->property("armed").toBool() ? "armed" : "unarmed", clock ? std::to_string(*clock) : "nothing",
        hud && hud->property("killCamera").toBool() ? "on" : "off",
        vehicles && vehicles->property("state").toMap().value("panel").toBool() ? "on" : "off",
        bank.value("weapon", true).toBool() ? "on" : "off", hidden);
}

// Sara makes the room by the form, its teams chosen by its members; the others find it in their lists and take their
// sides. Each side's talk is heard by its team-mate alone. Dara leaves by the pause menu while the match goes on: his
// side's talk no longer reaches him in the lobby, and the list takes him back into the match, where he talks to his
// side and fires again.
// The clock ends the match; each summary counts its figures and counts back to the lobby, upright and uncovered, whose
// Back leads to the home page. (This was played before on the lobby's own objects, which the windows now show.)
TEST_F(ShooterLobbyRoomBed, ARoomOfTheFormIsPlayedWithEachSidesTalkFromItsWaitingRoomToItsSummaryAndBack) {
    const QString room = MakeRoom(sara, {.Mode = "Team Death Match", .Bots = false, .AutoTeams = false});
    const QString team1 = "shooterLobbyPage/shooterWaitingRoom/team1";
    sara.Click(team1);
    TestApp::Await([&] { return sara.Property(team1, "kind").toInt() == 0; }, "her side taken");
    Seat(raha, room, 1);
    Seat(dara, room, 2);
    Seat(kian, room, 2);
    TestApp::Await([&] { return sara.TextOf("shooterLobbyPage/shooterWaitingRoom/readyText") == "3/4"; },
                   "the three ready on the host's screen");
    for (BedPlayer* joiner : {&raha, &dara, &kian}) {
        EXPECT_FALSE(joiner->IsShown("shooterLobbyPage/shooterWaitingRoom/start")) << "only the host starts";
    }
    dara.SavePicture("shooter-lobby-room-waiting");
    Start(sara);
    for (BedPlayer* player : people) AwaitMatch(*player);
    for (BedPlayer* player : people) EXPECT_GT(player->Window().width(), player->Window().height()) << "landscape";

    ExpectHeardBySideAlone(sara, {&raha}, "in the match");
    ExpectHeardBySideAlone(dara, {&kian}, "in the match");

    // The pause menu's leave brings Dara back to the lobby while the match goes on.
    dara.ClickOnto("matchHost");
    dara.Click("offlineMenu");
    dara.Click("leaveMatch");
    dara.Click("leaveYes");
    AwaitLobby(dara);
    EXPECT_FALSE(dara.IsShown("shooterLobbyPage/localLevelCover")) << "the lobby is seen";
    EXPECT_TRUE(sara.IsShown("matchHost/ammoPanel"))
        << "the match goes on without him; her window shows " << MatchShown(sara);
    ExpectHeardBySideAlone(kian, {}, "with Dara in the lobby");
    dara.Click("shooterLobbyPage/rooms/room:" + room);
    AwaitMatch(dara);
    ExpectHeardBySideAlone(dara, {&kian}, "back in the match");
    EXPECT_TRUE(FireIntoTheSky(dara, sara)) << "his gun fires again: Sara's window shows him where he fires";

    for (BedPlayer* player : people) AwaitEndBoard(*player);
    ShooterBed::AwaitLong([&] { return dara.IsShown("shooterSummary/statsArea/stats/row:KILLS"); },
                          "the summary's figures");
    dara.SavePicture("shooter-lobby-room-summary");
    for (BedPlayer* player : people) {
        AwaitLobby(*player);
        EXPECT_LT(player->Window().width(), player->Window().height()) << "upright again";
        EXPECT_FALSE(player->IsShown("shooterLobbyPage/localLevelCover")) << "no cover over the lobby after the match";
        EXPECT_FALSE(player->IsShown("shooterLobbyPage/shooterWaitingRoom")) << "the lobby's home, not the room";
    }
    // Back from the lobby after the match: the home page it was opened from, which opens it again.
    dara.Back();
    dara.WaitForGone("shooterLobbyPage");
    dara.WaitFor("shooterLobby");
    dara.Click("shooterLobby");
    dara.WaitFor("shooterLobbyPage/play");
}

// Sara's phone window is wider than tall, 950 × 640. The room form stands still as she steps through its modes, the
// rows that some modes hide keeping their room: the row she steps and the form's create button stay where her finger
// and eye found them. In her waiting room every button (the sides, ready, start and the way out) is in sight and
// takes a click without a scroll.
struct ShooterLobbyLandscapeBed : ShooterBed {};

TEST_F(ShooterLobbyLandscapeBed, TheRoomFormStandsStillAsItsModeChangesAndTheWaitingRoomShowsEveryButton) {
    BedPlayer& sara = Join("Sara");
    OpenShooter(sara);
    sara.Resize(950, 640);
    sara.Click("shooterLobbyPage/newRoom");
    const QString form = "shooterLobbyPage/shooterRoomForm/";
    sara.WaitFor(form + "createRoom");
    // The create button's place from the mode row's, which a scroll of the form moves alike.
    const auto createFromMode = [&] {
        return sara.SceneRect(form + "createRoom").top() - sara.SceneRect(form + "mode").top();
    };
    const double kept = createFromMode();
    std::set<QString> modes;
    for (int step = 0; step < 12 && sara.Property(form + "mode/next", "enabled").toBool(); ++step) {
        sara.Click(form + "mode/next");
        const QRectF before = sara.SceneRect(form + "mode");
        TestApp::Await(
            [&] {
                const QString shown = sara.TextOf(form + "mode/value").c_str();
                return !modes.contains(shown) && modes.insert(shown).second;
            },
            "the next mode shown");
        sara.SavePicture("shooter-lobby-landscape-form");
        EXPECT_EQ(sara.SceneRect(form + "mode"), before)
            << "the mode row moved on " << sara.TextOf(form + "mode/value");
        EXPECT_EQ(createFromMode(), kept) << "the create button moved on " << sara.TextOf(form + "mode/value");
    }
    EXPECT_GE(modes.size(), 3u) << "she stepped through the modes";

    // Back to the first mode, of two sides, which she lets her members choose.
    while (sara.Property(form + "mode/previous", "enabled").toBool()) sara.Click(form + "mode/previous");
    sara.Click(form + "autoTeams");
    sara.Click(form + "createRoom");
    const QString room = "shooterLobbyPage/shooterWaitingRoom/";
    sara.WaitFor(room + "start");
    sara.SavePicture("shooter-lobby-landscape-waiting");
    const QRectF window(0, 0, sara.Window().width(), sara.Window().height());
    for (const QString button : {"team1", "team2", "leave", "ready", "start"}) {
        SCOPED_TRACE(button.toStdString());
        ASSERT_TRUE(sara.IsShown(room + button));
        EXPECT_TRUE(window.contains(sara.SceneRect(room + button))) << "within her window";
        EXPECT_TRUE(sara.CanClick(room + button)) << "a click reaches it without a scroll";
    }
}

// Two phones and the bed's short rooms.
struct ShooterRoomSidesBed : ShooterBed {};

// Demolition plays no bots, so a room of it made with the form's bots switch on and its teams left to its members waits
// for a player on each side: while both stand on one, the host's window says so and his start does nothing.
TEST_F(ShooterRoomSidesBed, ARoomOfAModeWithoutBotsWaitsForAPlayerOnEachSideWhateverItsBotsSwitchSays) {
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    const QString room =
        MakeRoom(sara, {.Mode = "Demolition", .Map = "Sangar Depot", .Bots = true, .AutoTeams = false});
    const QString waiting = "shooterLobbyPage/shooterWaitingRoom/";
    // She takes the first side, its button then the primary one, and he takes it too.
    constexpr int Primary = 0;
    sara.Click(waiting + "team1");
    TestApp::Await([&] { return sara.Property(waiting + "team1", "kind").toInt() == Primary; }, "her side taken");
    Seat(dara, room, 1);
    TestApp::Await([&] { return sara.IsShown(waiting + "players/player1"); }, "Dara in her room");
    EXPECT_TRUE(sara.IsShown(waiting + "sidesWaiting")) << "the host told that a side has nobody";
    EXPECT_FALSE(sara.Property(waiting + "start", "enabled").toBool()) << "a start offered with one side empty";
    sara.SavePicture("shooter-bed-room-sides-waiting");
}

// Rooms are found by their names: the form names each phone's room apart from the one that another phone made.
TEST_F(ShooterRoomSidesBed, TwoPhonesRoomsMadeByTheFormsOwnNamesAreNamedApart) {
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    const QString hers = MakeRoom(sara);
    const QString his = MakeRoom(dara);
    EXPECT_NE(hers.toStdString(), his.toStdString()) << "two rooms of one name";
}

}  // namespace
}  // namespace pelmix
