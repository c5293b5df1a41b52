#include <gtest/gtest.h>

#include <algorithm>
#include "client/lobby/lists/room_info_helper.h"
#include "client/lobby/room/room_rules.h"
#include "games/action/divoruzi/descriptor.h"
#include "games/action/divoruzi/records.h"
#include "testing/client/lobby_fixture.h"
#include "testing/client/seat_picture.h"

namespace pelmix::divoruzi {
namespace {

// Even sides of up to six start; robots, which would never play a card, are not offered.
TEST(DivOruziLobby, StartsWithEvenSidesAndNoRobots) {
    const StartCase cases[] = {{"RRRR..", true}, {"RRR...", false}};
    for (const auto& [picture, canStart] : cases) EXPECT_EQ(CanStartBy(Descriptor(), picture), canStart) << picture;
    EXPECT_FALSE(HasRobots(&Descriptor()));
}

TEST(DivOruziLobby, TheRoomsLineNamesItsHealthAndSwitches) {
    EXPECT_EQ(RoomInfoHelper::BuildRoomInfoSummary({.roomType = GameKey, .numdast = 900, .BoolianList = {true}}, "G",
                                                   &Descriptor()),
              "G  سلامتی: 900 کنترل کارکتر: ✅ کارگر: ❌");
}

using DivOruziLobbyTest = GameLobbyTest<Descriptor>;

// Its table joins the room's voice by itself, where another game's talk button joins it first.
TEST_F(DivOruziLobbyTest, TalkingInTheGameLeavesTheVoiceRoomToItsTable) {
    ClientWindow ui(client);
    for (const auto& [type, joined] : {std::pair("foursome", "7"), std::pair(GameKey, "")}) {
        voice.Room.clear();
        RoomRecord game = Room("7", {Member(Me, "سارا", 0), Member("2", "نیما", 1)}, type);
        game.roomStatus = RoomStatus::InGame;
        game.VoiceChatAccessLevel = AccessLevel::PlayersAndSpectators;
        app.Receive(Net_RoomOrGameData{.RoomData = game, .GameData = Net_Follow{}});
        ui.Press("talk");
        ui.Release();
        EXPECT_EQ(voice.Room, joined) << type;
    }
}

// The list of games that a waiting room can change to names it by its list's own name.
TEST_F(DivOruziLobbyTest, TheListOfGamesToChangeToGivesItsOwnName) {
    ClientWindow ui(client);
    Enter(Room("7", {Member(Me, "سارا")}));
    ui.Click("moderate");
    ui.Click("menu/=تغییر بازی");
    const std::vector<PeopleRow> rows = client.Pop().People.Rows();
    const auto row = std::ranges::find(rows, std::string(GameKey), &PeopleRow::Key);
    ASSERT_NE(row, rows.end());
    EXPECT_EQ(row->Name, "فاتحان");
}

}  // namespace
}  // namespace pelmix::divoruzi
