/*
 * Checks the lobby's view of the game through its descriptor: which seat pictures allow a start,
 * the waiting line that names the moderator, and the text of a room's row.
 */
#include <gtest/gtest.h>

#include "client/lobby/room/room_rules.h"
#include "games/dice/ludu/descriptor.h"
#include "games/dice/ludu/records.h"
#include "testing/client/lobby_fixture.h"
#include "testing/client/seat_picture.h"

namespace pelmix::ludu {
namespace {

// Two ready players start a game of four seats, at the moderator's hand.
TEST(LuduLobby, StartsWithTwoReadyPlayers) {
    const StartCase cases[] = {{"RR..", true}, {"RRs.", false}, {"R...", false}};
    for (const auto& [picture, canStart] : cases) EXPECT_EQ(CanStartBy(Descriptor(), picture), canStart) << picture;
    EXPECT_EQ(WaitingLineBy(Descriptor(), "RR..", "مهسا"), "منتظر شروع بازی به دست مدیر اتاق، مهسا…");
}

using LuduLobbyTest = GameLobbyTest<Descriptor>;

TEST_F(LuduLobbyTest, ARefreshedRowAddsItsSwitch) {
    lobby.OpenRoomView(GameKey);
    RoomRecord room = Room("5", {Member("a", "A", 0)}, GameKey);
    room.room.boolian = true;
    Report({room});
    // The same room comes a second time. The single element expected below shows that the row is
    // updated in place, neither doubled nor given its text twice.
    Report({room});
    EXPECT_THAT(Column(lobby.RoomList.Rooms(), "panelInfo"), testing::ElementsAre("   X7 0+ Yes"));
}

}  // namespace
}  // namespace pelmix::ludu
