#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "platform/files/files.h"
#include "shooter/loadout/quorlen.h"

namespace pelmix::shooter {
namespace {

struct Lobby : IQuorlenLobby {
    std::string Nick = "Ali";
    bool HasRoom = false;
    std::vector<GameMode> Asked;
    std::vector<ZORVRoomInfo> Created;
    std::string NickName() const override { return Nick; }
    Task<bool> JoinOpenRoom(GameMode mode) override {
        Asked.push_back(mode);
        co_return HasRoom;
    }
    void CreateRoom(ZORVRoomInfo room) override { Created.push_back(std::move(room)); }
};

struct QuorlenTest : ::testing::Test {
    VirtualLoop loop;
    zv_GameData data =
        zv_GameData::FromJson(JsonValue::Parse(*ReadFile(std::string(PELMIX_SHOOTER_CONTENT) + "/GameData.json")));
    Lobby lobby;
    zv_Quorlen panel{lobby, data, zv_QuorlenSettings::Load(PELMIX_SHOOTER_CONTENT), loop, loop, Random(4)};
};

TEST_F(QuorlenTest, ACardJoinsAnOpenRoomOfItsModeOrCreatesOneAfterThreeSeconds) {
    panel.SetActive(true);
    panel.FindMatchForGameMode(GameMode::TDM);
    panel.FindMatchForGameMode(GameMode::CTF);
    EXPECT_EQ(panel.Window(), 1);
    EXPECT_EQ(panel.StateText(), "SEARCHING GAME");
    loop.Advance(2100ms);
    EXPECT_EQ(lobby.Asked, (std::vector<GameMode>{GameMode::TDM}));
    EXPECT_EQ(panel.StateText(), "CREATING GAME");
    EXPECT_TRUE(lobby.Created.empty());
    loop.Advance(1s);
    ASSERT_EQ(lobby.Created.size(), 1u);
    EXPECT_TRUE(lobby.Created[0].roomName.starts_with("[PUBLIC] Al"));
    EXPECT_EQ(lobby.Created[0].gameMode, GameMode::TDM);
    EXPECT_NE(panel.TimeText(), "00:00");
    panel.OnJoinedRoom();
    EXPECT_FALSE(panel.IsActive());
    EXPECT_FALSE(panel.findingMatch());

    lobby.HasRoom = true;
    panel.SetActive(true);
    panel.FindMatchForGameMode(GameMode::TDM);
    loop.Advance(2100ms);
    EXPECT_EQ(panel.StateText(), "JOINING A GAME");
    EXPECT_EQ(lobby.Created.size(), 1u);
}

TEST_F(QuorlenTest, ACancelStopsTheSearchAndABrokenModeReturnsToTheCards) {
    panel.SetActive(true);
    panel.FindMatchForGameMode(GameMode::TDM);
    loop.Advance(1s);
    panel.CancelMatchmaking();
    loop.Advance(5s);
    EXPECT_TRUE(lobby.Asked.empty());
    EXPECT_EQ(panel.Window(), 0);

    data.gameModes[0].timeLimits.clear();
    panel.SetActive(true);
    panel.FindMatchForGameMode(GameMode::TDM);
    loop.Advance(4s);
    EXPECT_EQ(panel.LastWarning(), "Matchmaking mode TDM has incomplete room options.");
    EXPECT_EQ(panel.Window(), 0);
    EXPECT_FALSE(panel.findingMatch());

    panel.PlayRandomMode();
    loop.Advance(3s);
    ASSERT_FALSE(lobby.Created.empty());
    EXPECT_NE(lobby.Created.back().gameMode, GameMode::TDM);
}

}  // namespace
}  // namespace pelmix::shooter
