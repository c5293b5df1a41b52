// Offline play from the shooter lobby in the running app, to its end: the match stops at its mode's limit, its
// summary shows what was played and that nothing of it is credited, and its count or its button brings the lobby back.
#include <gmock/gmock.h>
#include <QQuickItem>

#include "apps/testbed/test_app.h"
#include "games/shooter/table/lobby_page.h"
#include "games/shooter/table/tests/short_content.h"
#include "platform/files/files.h"
#include "platform/text/strings.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/room_menu.h"
#include "shooter/net/keys.h"
#include "shooter/net/session.h"
#include "testing/process/child_process.h"

namespace pelmix {
namespace {

struct OfflineMatch : testing::Test {
    OfflineMatch()
        : master({"pelmix-server", "shooter-master", "--port", "0", "--fleet", "1", "--fleet-max", "1"},
                 ChildProcess::Environment{{"PELMIX_SHOOTER_MASTER_KEY", "lobby-key"},
                                           {"PELMIX_TICKET_SECRET", TestServer::TicketSecret}}),
          masterPort(master.WaitUntilListening()) {}

    // Opens the lobby and plays offline until the match's summary is up.
    void PlayToTheSummary() {
        sara.Click("shooterLobbyPage/playOffline");
        app.Await([&] { return offline().IsActive() && offline().Stage(); }, "the offline match");
        app.Await([&] { return summary().IsActive(); }, "the summary at the match's end");
    }
    ShooterOfflineMatchPage& offline() { return sara.App.ShooterLobby.OfflineMatch(); }
    zv_TessivarUI& summary() { return *offline().Summary(); }

    ChildProcess master;
    const uint16_t masterPort;
    TestApp app;
    const bool contentReady = (app.Settings.ShooterContent = ShortOfflineContent(app.Folder), true);
    TestPlayer& sara = app.Join("Sara");
};

TEST_F(OfflineMatch, EndsAtItsModesLimitOnASummaryCreditedToNobodyThatCountsBackToTheLobby) {
    ShooterLobbyPage& lobby = sara.App.ShooterLobby;
    lobby.SetMasterUrl("http://127.0.0.1:" + std::to_string(masterPort));
    sara.Click("shooterLobby");
    sara.WaitFor("shooterLobbyPage/play");
    if (lobby.NameWanted()) sara.Click("shooterLobbyPage/playerName/nameEnter");
    // Free-for-all on the mode's own limits, not the endless default.
    const shooter::ZORVRoomInfo room = ShooterOfflineMatchPage::OfflineRoom(lobby.Content().Data);
    EXPECT_EQ(room.gameMode, shooter::GameMode::FFA);
    EXPECT_EQ(room.time, 30);
    EXPECT_EQ(room.goal, 25);

    // The phone's Back in the match opens its pause menu and closes it again, never leaving the match.
    sara.Click("shooterLobbyPage/playOffline");
    app.Await([&] { return offline().IsActive() && offline().Stage(); }, "the offline match");
    const auto menuOpen = [&] { return offline().Stage()->menus()->property("pauseOpen").toBool(); };
    app.Await(
        [&] {
            shooter::World& world = *offline().Stage()->world();
            return world.FindComponent<shooter::zv_RoomMenu>() && world.Service<shooter::zv_GameManager>().Joined;
        },
        "the match joined");
    sara.Back();
    app.Await(menuOpen, "the pause menu by Back");
    sara.Back();
    app.Await([&] { return !menuOpen(); }, "the pause menu closed by Back");
    EXPECT_TRUE(offline().IsActive());

    app.Await([&] { return summary().IsActive(); }, "the summary at the match's end");
    shooter::zv_ShooterSession& session = *offline().Stage()->session();
    EXPECT_EQ(session.RoomState.CurrentRoom()->CustomProperties->ReadInt32(shooter::Keys::TimeRoomKey, 0), 30);
    app.Await([&] { return summary().StatsShown(); }, "the summary's figures");
    // What was played, as the room held it at the match's end, and no gain.
    EXPECT_EQ(sara.TextOf("shooterSummary/gainXP"), "+0");
    EXPECT_EQ(sara.TextOf("shooterSummary/gainCOINS"), "+0");
    EXPECT_EQ(sara.TextOf("shooterSummary/notCredited"), zv_TessivarUI::NotCreditedText);
    EXPECT_THAT(ToStd(summary().MatchInfo()), testing::EndsWith(" | Offline Room"));
    EXPECT_THAT(sara.TextOf("shooterSummary/countdown"), testing::StartsWith("RETURN TO LOBBY IN "));
    EXPECT_LE(summary().Remaining(), 15);
    // Every bot of the room in the one table, with the player's own row, whose kills are the summary's: the game's
    // bot kills count as kills (bots that give a new player a match may end one this short without any).
    const QVariantList tables = summary().Scoreboard();
    ASSERT_EQ(tables.size(), 1);
    const QVariantList rows = tables[0].toMap().value("rows").toList();
    EXPECT_GE(rows.size(), 2);
    int own = 0;
    for (const QVariant& row : rows) {
        if (!row.toMap().value("local").toBool()) continue;
        ++own;
        EXPECT_EQ(row.toMap().value("kills").toInt(), summary().Stats().Kills);
    }
    EXPECT_EQ(own, 1);
    EXPECT_EQ(sara.TextOf("shooterSummary/row:KILLS"), std::to_string(summary().Stats().Kills));
    // She never fired: the bots' kills are theirs, never the host's own player's.
    EXPECT_EQ(summary().Stats().Kills, 0);
    sara.Resize(960, 540);
    sara.SavePicture("shooter-offline-summary");
    sara.Resize(640, 360);
    sara.SavePicture("shooter-offline-summary-small");
    sara.Resize(960, 540);
    // Down its statistics to the match's scoreboard.
    QQuickItem* statistics = sara.Find("shooterSummary/statsArea");
    ASSERT_NE(statistics, nullptr);
    statistics->setProperty("contentY", statistics->property("contentHeight").toDouble() - statistics->height());
    sara.SavePicture("shooter-offline-summary-scoreboard");
    // The count ends it, and the lobby is seen again.
    app.Await([&] { return !offline().IsActive(); }, "the lobby after the summary's count");
    EXPECT_FALSE(summary().IsActive());
    EXPECT_EQ(offline().Stage(), nullptr);
    sara.WaitForGone("shooterLobbyPage/localLevelCover");
    EXPECT_TRUE(sara.IsShown("shooterLobbyPage/playOffline"));

    // Played again, the summary's button ends it sooner: its first press fills the bar at once, its second leaves.
    PlayToTheSummary();
    sara.Click("shooterSummary/back");
    EXPECT_TRUE(summary().StatsShown());
    EXPECT_TRUE(offline().IsActive());
    sara.Click("shooterSummary/back");
    app.Await([&] { return !offline().IsActive() && !offline().Stage(); }, "the lobby after the summary's button");
    EXPECT_GT(summary().Remaining(), 5);
    EXPECT_TRUE(sara.IsShown("shooterLobbyPage/playOffline"));
}

}  // namespace
}  // namespace pelmix
