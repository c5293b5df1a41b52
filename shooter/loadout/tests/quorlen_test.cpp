#include <gtest/gtest.h>

#include <algorithm>

#include "platform/async/virtual_loop.h"
#include "platform/files/files.h"
#include "shooter/loadout/quorlen.h"
#include "shooter/net/keys.h"

namespace pelmix::shooter {
namespace {

struct Lobby : IQuorlenLobby {
    std::string Nick = "Ali";
    bool Realtime = false, Inside = false;
    std::optional<std::string> OpenRoom;
    std::vector<GameMode> Asked;
    std::vector<ZORVRoomInfo> Created;
    std::vector<std::string> Joined, Calls;
    std::function<void()> Yes;
    std::string NickName() const override { return Nick; }
    bool UsesRealtimeBackend() const override { return Realtime; }
    Task<std::optional<std::string>> FindOpenRoom(GameMode mode) override {
        Asked.push_back(mode);
        co_return OpenRoom;
    }
    void JoinToRoom(const std::string& room) override { Joined.push_back(room); }
    void CreateRoom(ZORVRoomInfo room) override { Created.push_back(std::move(room)); }
    void JoinRandomRoom() override { Calls.push_back("random"); }
    bool InRoom() const override { return Inside; }
    void AskToLeaveRoom(const std::string& question, std::function<void()> onYes) override {
        Calls.push_back(question);
        Yes = std::move(onYes);
    }
    void LeaveRoom() override { Calls.push_back("leave"); }
    void FadeBlackScreen(double seconds) override { Calls.push_back("fade " + std::to_string(seconds).substr(0, 3)); }
};

RoomListEntry Room(std::string name, std::string mode, std::optional<std::string> password, int players = 1,
                   bool open = true) {
    RoomListEntry room{.Name = std::move(name), .MaxPlayers = 4, .PlayerCount = players, .IsOpen = open};
    room.Properties->Set(std::string(Keys::GameModeKey), std::move(mode));
    if (password) room.Properties->Set(std::string(Keys::RoomPassword), *password);
    return room;
}

struct QuorlenTest : ::testing::Test {
    QuorlenTest() {
        panel.UI().PlaySound = [this](const std::string& sound) { sounds.push_back(sound); };
    }
    zv_Quorlen& Make(zv_QuorlenSettings::CreatedRoomBehave behave) {
        zv_QuorlenSettings settings = zv_QuorlenSettings::Load(PELMIX_SHOOTER_CONTENT);
        settings.onCreatedRoomBehave = behave;
        waiting.emplace(lobby, data, settings, loop, loop, Random(4));
        return *waiting;
    }

    VirtualLoop loop;
    zv_GameData data =
        zv_GameData::FromJson(JsonValue::Parse(*ReadFile(std::string(PELMIX_SHOOTER_CONTENT) + "/GameData.json")));
    Lobby lobby;
    zv_Quorlen panel{lobby, data, zv_QuorlenSettings::Load(PELMIX_SHOOTER_CONTENT), loop, loop, Random(4)};
    std::optional<zv_Quorlen> waiting;
    std::vector<std::string> sounds;
};

// On the shooter's own network a card asks the lobby after 2 s; with no room it creates one a second later, with one
// it joins it a second later and the panel closes.
TEST_F(QuorlenTest, ACardJoinsAnOpenRoomOfItsModeOrCreatesOneAfterThreeSeconds) {
    panel.SetActive(true);
    panel.FindMatchForGameMode(GameMode::TDM);
    panel.FindMatchForGameMode(GameMode::CTF);
    EXPECT_EQ(panel.UI().windows(), 1);
    EXPECT_EQ(panel.UI().stateText(), "SEARCHING GAME");
    EXPECT_EQ(sounds, (std::vector<std::string>{"start"}));
    loop.Advance(2100ms);
    EXPECT_EQ(lobby.Asked, (std::vector<GameMode>{GameMode::TDM}));
    EXPECT_EQ(panel.UI().stateText(), "CREATING GAME");
    EXPECT_TRUE(lobby.Created.empty());
    loop.Advance(1s);
    ASSERT_EQ(lobby.Created.size(), 1u);
    EXPECT_TRUE(lobby.Created[0].roomName.starts_with("[PUBLIC] Al"));
    EXPECT_EQ(lobby.Created[0].gameMode, GameMode::TDM);
    EXPECT_EQ(panel.UI().matchmakingTime(), 4);
    EXPECT_EQ(panel.UI().timeLapseText(), "00:04");
    panel.OnCreatedRoom();
    EXPECT_FALSE(panel.IsActive());
    EXPECT_FALSE(panel.findingMatch());

    lobby.OpenRoom = "[PUBLIC] Da17";
    panel.SetActive(true);
    panel.FindMatchForGameMode(GameMode::TDM);
    loop.Advance(2100ms);
    EXPECT_EQ(panel.UI().stateText(), "JOINING A GAME");
    EXPECT_TRUE(lobby.Joined.empty());
    loop.Advance(1s);
    EXPECT_EQ(lobby.Joined, (std::vector<std::string>{"[PUBLIC] Da17"}));
    EXPECT_EQ(lobby.Created.size(), 1u);
    EXPECT_FALSE(panel.IsActive());
    EXPECT_EQ(panel.UI().windows(), 0);
    // The search ends when the room takes the player, or when the join fails.
    EXPECT_TRUE(panel.findingMatch());
    panel.OnRoomFailed();
    EXPECT_FALSE(panel.findingMatch());
}

// The realtime client's rooms: the first kept room of the mode that is open, not full and has the empty password.
TEST_F(QuorlenTest, TheRealtimePathJoinsTheFirstFittingKeptRoom) {
    lobby.Realtime = true;
    panel.UpdateCachedRoomList({Room("a-locked", "TDM", "sesame"), Room("b-full", "TDM", "", 4),
                                Room("c-bare", "TDM", std::nullopt), Room("d-ctf", "CTF", ""),
                                Room("e-open", "TDM", ""), Room("f-open", "TDM", "")});
    panel.UpdateCachedRoomList({Room("e-open", "TDM", "", 1, false)});
    panel.SetActive(true);
    panel.FindMatchForGameMode(GameMode::TDM);
    loop.Advance(3100ms);
    EXPECT_TRUE(lobby.Asked.empty());
    EXPECT_EQ(lobby.Joined, (std::vector<std::string>{"f-open"}));
    // The panel stays until the room is joined.
    EXPECT_TRUE(panel.IsActive());
    panel.OnJoinedRoom(1);
    EXPECT_FALSE(panel.IsActive());

    // No fitting room: the search creates one.
    panel.SetActive(true);
    panel.FindMatchForGameMode(GameMode::ELIM);
    loop.Advance(3100ms);
    ASSERT_EQ(lobby.Created.size(), 1u);
    EXPECT_EQ(lobby.Created[0].gameMode, GameMode::ELIM);

    // The random card asks the client for any room, and its failure creates a random one.
    panel.OnRoomFailed();
    panel.PlayRandomMode();
    loop.Advance(2100ms);
    EXPECT_EQ(lobby.Calls, (std::vector<std::string>{"random"}));
    panel.OnJoinRandomFailed();
    EXPECT_EQ(lobby.Created.size(), 2u);
}

// Waiting for another player, the panel stays on its state after creating and closes when someone else enters.
TEST_F(QuorlenTest, WaitingForAnotherPlayerKeepsThePanelUntilSomeoneEnters) {
    zv_Quorlen& quorlen = Make(zv_QuorlenSettings::CreatedRoomBehave::WaitForAnotherPlayer);
    quorlen.SetActive(true);
    quorlen.FindMatchForGameMode(GameMode::TDM);
    loop.Advance(3100ms);
    quorlen.OnCreatedRoom();
    quorlen.OnJoinedRoom(1);
    EXPECT_TRUE(quorlen.IsActive());
    EXPECT_TRUE(quorlen.waitingForAnotherPlayer());
    EXPECT_EQ(quorlen.UI().stateText(), "WAITING FOR MORE PLAYERS");
    quorlen.OnPlayerEntered(true);
    EXPECT_TRUE(quorlen.IsActive());
    quorlen.OnPlayerEntered(false);
    EXPECT_FALSE(quorlen.IsActive());
}

TEST_F(QuorlenTest, ACancelStopsTheSearchAndABrokenModeReturnsToTheCards) {
    panel.SetActive(true);
    panel.FindMatchForGameMode(GameMode::TDM);
    loop.Advance(1s);
    panel.CancelMatchmaking();
    loop.Advance(5s);
    EXPECT_TRUE(lobby.Asked.empty());
    EXPECT_EQ(panel.UI().windows(), 0);
    EXPECT_FALSE(panel.IsActive());

    data.gameModes[0].timeLimits.clear();
    panel.SetActive(true);
    panel.FindMatchForGameMode(GameMode::TDM);
    loop.Advance(4s);
    EXPECT_EQ(panel.LastWarning(), "Matchmaking mode TDM has incomplete room options.");
    EXPECT_EQ(panel.UI().windows(), 0);
    EXPECT_FALSE(panel.findingMatch());

    panel.UI().roomTypeOption = 1;
    panel.PlayRandomMode();
    loop.Advance(3s);
    ASSERT_FALSE(lobby.Created.empty());
    EXPECT_NE(lobby.Created.back().gameMode, GameMode::TDM);
    EXPECT_EQ(lobby.Created.back().password.size(), 7u);

    // Inside a realtime room the cancel asks first, and leaves under the black screen.
    lobby.Realtime = lobby.Inside = true;
    panel.SetActive(true);
    panel.FindMatchForGameMode(GameMode::CTF);
    panel.CancelMatchmaking();
    EXPECT_TRUE(panel.IsActive());
    ASSERT_TRUE(lobby.Yes);
    lobby.Yes();
    EXPECT_EQ(lobby.Calls, (std::vector<std::string>{"Are you sure to leave this room?", "fade 0.5", "leave"}));
    EXPECT_FALSE(panel.IsActive());
    EXPECT_EQ(panel.UI().windows(), 0);
}

// One card for each enabled mode in the game data's order, named in upper case with its team picture; a card under
// the finger shows its mode's description and plays the hover sound.
TEST_F(QuorlenTest, TheCardsFollowTheGameDataAndPreviewTheirMode) {
    data.gameModes[1].isEnabled = false;
    EXPECT_FALSE(panel.UI().initialized());
    const std::vector<zv_ModeCardOptionUI> cards = panel.UI().InstanceGameModes();
    EXPECT_TRUE(panel.UI().initialized());
    std::vector<std::string> names;
    for (const zv_ModeCardOptionUI& card : cards) names.push_back(card.modeNameText);
    EXPECT_EQ(names.front(), "TEAM DEATH MATCH");
    EXPECT_EQ(static_cast<std::ptrdiff_t>(names.size()),
              std::ranges::count(data.gameModes, true, &GameModeSettings::isEnabled));
    const auto gunRace = std::ranges::find(cards, GameMode::GR, &zv_ModeCardOptionUI::cacheGameMode);
    ASSERT_NE(gunRace, cards.end());
    EXPECT_EQ(gunRace->teamModeImg, zv_ModeCardOptionUI::teamModeSprites[0]);
    EXPECT_EQ(cards.front().teamModeImg, zv_ModeCardOptionUI::teamModeSprites[1]);

    panel.SetActive(true);
    panel.OnHover(cards.front());
    EXPECT_EQ(panel.UI().descriptionText(), "Two teams, one goal: reach the kill limit first.");
    EXPECT_EQ(sounds, (std::vector<std::string>{"tick"}));
    panel.SetActive(false);
    panel.SetActive(true);
    EXPECT_TRUE(panel.UI().descriptionText().empty());

    // A mode without its extra information still has a card, with no picture of its own.
    zv_ModeCardOptionUI bare;
    bare.Init(data.gameModes[0], zv_QuorlenSettings{});
    EXPECT_EQ(bare.extraInfo, nullptr);
    EXPECT_TRUE(bare.backgroundImg.empty());
}

}  // namespace
}  // namespace pelmix::shooter
