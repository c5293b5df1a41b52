#include "shooter/view/lobby/kill_cam_card.h"

#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "shooter/match/match_context.h"
#include "shooter/net/session.h"
#include "shooter/player/hud_state.h"

namespace pelmix {
namespace {

using namespace shooter;

// The killer's card as he published it: his emblem and calling card, the first emblem for an id outside the
// catalogue, and nothing before his card has arrived.
TEST(KillCamCard, DrawsTheKillersPublishedEmblemAndCard) {
    VirtualLoop loop;
    World world{{&loop, 7, Role::Client, PELMIX_SHOOTER_CONTENT}};
    struct : IShooterWorld {
    } nothing;
    zv_ShooterSession session(loop, Random(1), nothing, ShooterSessionSettings{});
    MatchContextOf(world).Session = &session;
    session.Lobby.AdmitPlayerToRoom(3);
    const PlayerPtr dara = session.RoomState.AddOrUpdatePlayer(3, "Dara", nullptr, false);
    world.Service<zv_KillCamInfo>().TargetName = "Dara(die)";
    EXPECT_FALSE(KillCamCardLook(world).value("drawn").toBool());

    const auto icon = [&] { return KillCamCardLook(world).value("emblem").toMap().value("icon").toString(); };
    dara->CustomProperties->Set("cardID", std::string("2&1"));
    const QVariantMap look = KillCamCardLook(world);
    EXPECT_TRUE(look.value("drawn").toBool());
    EXPECT_EQ(icon(), "crown");
    EXPECT_EQ(look.value("card").toMap().value("name").toString(), "Veteran");
    dara->CustomProperties->Set("cardID", std::string("9&1"));
    EXPECT_EQ(icon(), "shield");
    world.Service<zv_KillCamInfo>().TargetName = "Nobody";
    EXPECT_FALSE(KillCamCardLook(world).value("drawn").toBool());
}

}  // namespace
}  // namespace pelmix
