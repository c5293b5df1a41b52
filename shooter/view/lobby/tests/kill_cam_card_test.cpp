#include "shooter/view/lobby/kill_cam_card.h"

#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "platform/log/log_capture.h"
#include "shooter/bots/bot_host.h"
#include "shooter/core/game_data.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/match_context.h"
#include "shooter/net/frames.h"
#include "shooter/net/session.h"

namespace pelmix {
namespace {

using namespace shooter;

// A client's match world with Dara in the room, the card in the kill camera's place.
struct KillCamCardTest : testing::Test {
    KillCamCardTest() {
        MatchContextOf(world).Session = &session;
        session.Lobby.AdmitPlayerToRoom(3);
        dara = session.RoomState.AddOrUpdatePlayer(3, "Dara", nullptr, false);
        InstallKillCamCard(world);
    }
    zv_KillCamUIPro& Card() { return *HudWidgetOf<zv_KillCamUIPro>(world); }
    QVariantMap Look() { return KillCamCardLook(world); }
    QString EmblemIcon() { return Look().value("emblem").toMap().value("icon").toString(); }
    void KilledBy(const std::string& name, const std::string& gun = "Rifle") {
        HudInstanceOf<zv_KillCamUIBase>(world)->Show(
            {.TargetName = name, .GunID = GameDataOf(world).GetWeaponID(gun), .KillerActor = -1, .Active = true});
    }

    VirtualLoop loop;
    World world{{&loop, 7, Role::Client, PELMIX_SHOOTER_CONTENT}};
    struct : IShooterWorld {
    } nothing;
    zv_ShooterSession session{loop, Random(1), nothing, ShooterSessionSettings{}};
    PlayerPtr dara;
};

// A player's card is the one he published, the first emblem for an id outside the catalogue, nothing before it has
// arrived or when it is malformed; his level is his properties', his gun its icon and its name.
TEST_F(KillCamCardTest, APlayersCardIsTheOneHePublishedWithHisLevelAndGun) {
    dara->CustomProperties->Set("TotalScore", int32_t(320));
    LogCapture log;
    KilledBy("Dara(die)", "Sniper");
    EXPECT_FALSE(Look().value("drawn").toBool());
    EXPECT_TRUE(log.Contains("Player card id data has not been sync yet."));
    EXPECT_EQ(Card().KillerNameText, "Dara");
    EXPECT_EQ(Card().GunNameText, "SNIPER");
    EXPECT_EQ(Card().GunImage, "sniper");
    EXPECT_EQ(Card().LevelNumberText, "3") << "the level is shown before the card arrives";

    dara->CustomProperties->Set("cardID", std::string("2&1"));
    KilledBy("Dara");
    EXPECT_TRUE(Look().value("drawn").toBool());
    EXPECT_EQ(EmblemIcon(), "crown");
    EXPECT_EQ(Look().value("card").toMap().value("name").toString(), "Veteran");
    EXPECT_TRUE(Look().value("emblem").toMap().value("vignetteTexture").toString().startsWith("image://svg/"));

    dara->CustomProperties->Set("cardID", std::string("9&1"));
    KilledBy("Dara");
    EXPECT_EQ(EmblemIcon(), "shield");
    dara->CustomProperties->Set("cardID", std::string("2&x"));
    KilledBy("Dara");
    EXPECT_FALSE(Look().value("drawn").toBool()) << "a malformed card draws nothing";
}

// A bot shows emblem 0 and card 0, and the level of its score once its statistics have come; a name that is nobody's
// in the match draws no card.
TEST_F(KillCamCardTest, ABotShowsTheFirstBadgesAndItsScoresLevel) {
    world.Service<zv_GameManager>().RegisterZORVPlayer({.Name = "BOT Kaveh", .isRealPlayer = false}, true);
    LogCapture log;
    KilledBy("BOT Kaveh");
    EXPECT_TRUE(Look().value("drawn").toBool());
    EXPECT_EQ(EmblemIcon(), "shield");
    EXPECT_EQ(Look().value("card").toMap().value("name").toString(), "Recruit");
    EXPECT_EQ(Card().LevelNumberText, "");
    EXPECT_TRUE(log.Contains("Couldn't found the bot BOT Kaveh."));

    BotRoster book;
    book.AddRecord({.Name = "BOT Kaveh", .Score = 650, .BotTeam = Team::Team2});
    zv_BotsHost::Of(world).OnMatchEvent(EventCode::BotStatsSnapshotEvent, book.RosterSnapshot());
    KilledBy("BOT Kaveh");
    EXPECT_EQ(Card().LevelNumberText, "4");
    ASSERT_TRUE(Card().Level);
    EXPECT_EQ(Card().Level->Icon, "level-4");

    KilledBy("Nobody");
    EXPECT_FALSE(Look().value("drawn").toBool());
    EXPECT_TRUE(log.Contains("Couldn't found the player Nobody."));
    EXPECT_FALSE(Card().Level);
}

}  // namespace
}  // namespace pelmix
