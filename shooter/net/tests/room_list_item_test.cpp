// A row of the room list: a room's texts, whether it is private, and whether it may be joined or is full.
#include "shooter/net/room_list_item.h"

#include <gtest/gtest.h>

#include "shooter/net/keys.h"
#include "shooter/net/lobby.h"

namespace pelmix::shooter {
namespace {

// The row is filled from a room's info alone, without a server or a connection.
TEST(RoomListItemTest, ShowsARoomsTextsAndWhetherItMayBeJoined) {
    // The row asks this callback for the word behind the goal, so the texts expected below depend
    // on it.
    const auto row = [](int32_t players, TablePtr properties) {
        zv_RoomListItemUI item([](GameMode mode) { return mode == GameMode::CTF ? "Captures" : "Kills"; });
        item.SetInfo(zv_LiteNetLobby::CreateRoomInfo("Arena", 10, players, std::move(properties)));
        return item;
    };
    TablePtr properties = MakeTable();
    properties->Set(std::string(Keys::CustomSceneName), std::string("Sangar Depot"));
    properties->Set(std::string(Keys::GameModeKey), std::string("CTF"));
    properties->Set(std::string(Keys::RoomGoal), int32_t{3});
    // Four of ten places are taken, so joining is offered. The table holds no ping, yet the row
    // shows 500 ms.
    const zv_RoomListItemUI open = row(4, properties);
    EXPECT_EQ(open.RoomNameText, "Arena");
    EXPECT_EQ(open.cacheInfo.Name, "Arena") << "the room that its join button joins";
    EXPECT_EQ(open.PlayersText, "4/10");
    EXPECT_EQ(open.MaxKillText, "3 Captures");
    EXPECT_EQ(open.PingText, "500 ms");
    EXPECT_TRUE(open.ShowJoinButton);
    EXPECT_FALSE(open.ShowPrivate);

    // The same table is now marked private, and at 10 of 10 players the full text replaces the
    // join button.
    properties->Set(std::string(Keys::PrivateKey), true);
    const zv_RoomListItemUI full = row(10, properties);
    EXPECT_FALSE(full.ShowJoinButton);
    EXPECT_TRUE(full.ShowFullText);
    EXPECT_TRUE(full.ShowPrivate);
    // Without a goal the row shows a dash in place of the number.
    EXPECT_EQ(row(0, MakeTable()).MaxKillText, "- Kills");
}

}  // namespace
}  // namespace pelmix::shooter
