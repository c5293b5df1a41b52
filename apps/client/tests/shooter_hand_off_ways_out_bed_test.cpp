// The ways out of a match handed over from an app room before it has a result, in the whole app as the program starts
// it: the pause menu's leave and the room's cancel, asked by the windows' input alone and judged by what the windows
// show after, and by the levels that the app's server keeps.
#include <gmock/gmock.h>

#include <QQuickWindow>
#include <set>

#include "apps/testbed/shooter_bed.h"
#include "games/shooter/records.h"
#include "games/shooter/server.h"
#include "platform/log/log_capture.h"
#include "protocol/game_types.h"
#include "server/hub/server_code.h"

namespace pelmix {
namespace {

// Two phones handed from an app room of the shooter into its match, at the content's own length.
struct ShooterWaysOutBed : ShooterBed {
    ShooterWaysOutBed() : ShooterBed(true) {}

    void HandOverToBoth() {
        MakeAppRoom(sara);
        SitInAppRoom(dara, sara, 1);
        StartAppRoom(sara, {&sara, &dara});
    }

    // The player's level in the shooter, as the app's server keeps it.
    int LevelOf(BedPlayer& player) {
        return StaticProfileManager::GetLevel(app.Server.Code().Db().GetProfile(player.Client.MyId(), ""),
                                              shooterroom::GameIndex);
    }

    // What a match called off tells nobody: a winner named over it, its board, its summary.
    static bool AResultShown(BedPlayer& player) {
        return player.IsShown("~WON THE MATCH!") || player.IsShown("shooterResults/panel") ||
               player.IsShown("shooterSummary");
    }

    // Waits until the condition holds; meanwhile none of those windows may show a result.
    static void AwaitWithoutResult(const std::vector<BedPlayer*>& players, const std::function<bool()>& condition,
                                   const std::string& what) {
        std::set<std::string> shown;
        ShooterBed::AwaitLong(
            [&] {
                for (BedPlayer* player : players) {
                    if (AResultShown(*player)) shown.insert(player->Client.MyProfile.Name);
                }
                return condition();
            },
            what);
        EXPECT_THAT(shown, testing::IsEmpty()) << "a result shown for a match called off";
    }

    // Back in the app's room that the match came from, upright, its seats shown.
    static bool InTheRoom(BedPlayer& player) { return !player.IsShown("matchHost") && player.IsShown("seat0"); }
    static bool Upright(BedPlayer& player) { return player.Window().width() < player.Window().height(); }

    LogCapture log;
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
};

// Dara leaves the running match by hand: the back key opens the match's pause menu, and its leave, confirmed, takes
// him out of the match to the app's home page, upright. This early the room calls the match off without points:
// Sara's window names nobody the winner and shows no board, and she is back in the room.
TEST_F(ShooterWaysOutBed, ThePauseMenusEarlyLeaveCallsTheMatchOffWithoutPoints) {
    HandOverToBoth();
    const int levels[] = {LevelOf(sara), LevelOf(dara)};

    // The key opens the menu and closes it again; the match goes on meanwhile. The room's seats have set the sides:
    // the menu offers no change of team and says so.
    dara.Back();
    dara.WaitFor("leaveMatch");
    EXPECT_TRUE(dara.IsShown("teamsByRoom"));
    EXPECT_FALSE(dara.IsShown("changeTeam"));
    dara.SavePicture("shooter-hand-off-pause-teams-by-room");
    dara.Back();
    dara.WaitForGone("leaveMatch");
    EXPECT_TRUE(dara.IsShown("matchHost/ammoPanel")) << "the match goes on after the menu";

    // The app's own game menu asks the match's question; the key takes it back to the menu.
    dara.Click("gameMenu");
    dara.Click("gameMenuSheet/leave");
    dara.WaitFor("=ARE YOU SURE TO LEAVE THE MATCH?");
    dara.SavePicture("shooter-hand-off-leave-question");
    dara.Back();
    dara.WaitFor("leaveMatch");
    EXPECT_TRUE(dara.IsShown("matchHost/ammoPanel")) << "the question's back leaves him in the match";
    dara.Click("leaveMatch");
    dara.Click("leaveYes");

    AwaitWithoutResult(
        {&sara, &dara}, [&] { return !dara.IsShown("matchHost") && dara.IsShown("shooterLobby"); },
        "Dara at the home page");
    EXPECT_FALSE(dara.IsShown("seat0")) << "the leaver is out of the room";
    EXPECT_TRUE(Upright(dara));
    dara.SavePicture("shooter-hand-off-left");
    AwaitWithoutResult({&sara}, [&] { return InTheRoom(sara); }, "Sara back in the room");
    EXPECT_TRUE(Upright(sara));
    EXPECT_EQ(log.Count("مسابقه خیلی زود با خروج تمام شد → کنسل بدونِ امتیاز."), 1) << log.All();
    EXPECT_EQ(log.Count("[ZorvServer] نتیجهی مسابقه از"), 0) << log.All();
    EXPECT_EQ(LevelOf(sara), levels[0]);
    EXPECT_EQ(LevelOf(dara), levels[1]);
}

// Both players ask by the room's menu over the running match that it be cancelled: the app's server ends the match
// before either phone has a result of its own, which never comes, as the match's server plays on. Neither window waits
// out a board: each is back in the room, upright, and nobody's level moves.
TEST_F(ShooterWaysOutBed, AMatchThatBothAskToCancelEndsBeforeItsOwnResultAndGoesBackWithNoBoard) {
    HandOverToBoth();
    const int levels[] = {LevelOf(sara), LevelOf(dara)};
    for (BedPlayer* player : {&sara, &dara}) {
        player->Click("gameMenu");
        player->Click("gameMenuSheet/cancelGame");
    }
    AwaitWithoutResult({&sara, &dara}, [&] { return InTheRoom(sara) && InTheRoom(dara); }, "both back in the room");
    for (BedPlayer* player : {&sara, &dara}) EXPECT_TRUE(Upright(*player));
    sara.SavePicture("shooter-hand-off-cancelled");
    EXPECT_EQ(log.Count("اکثریت لغو را خواستند → کنسلِ مسابقه بدونِ امتیاز."), 1) << log.All();
    EXPECT_EQ(log.Count("[ZorvServer] نتیجهی مسابقه از"), 0) << log.All();
    EXPECT_EQ(LevelOf(sara), levels[0]);
    EXPECT_EQ(LevelOf(dara), levels[1]);
}

}  // namespace
}  // namespace pelmix
