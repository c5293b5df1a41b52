#include <gtest/gtest.h>

#include "client/lobby/lists/room_info_helper.h"
#include "client/lobby/room/room_rules.h"
#include "games/cards/hokm/descriptor.h"
#include "games/cards/hokm/records.h"
#include "testing/client/form_shape.h"
#include "testing/client/lobby_fixture.h"
#include "testing/client/seat_picture.h"
#include "testing/games/room_shape.h"

namespace pelmix::hokm {
namespace {

// The server starts the game once its four seats are ready; robots may fill them.
TEST(HokmLobby, TheServerStartsItAndRobotsMaySit) {
    EXPECT_FALSE(CanStartBy(Descriptor(), "RRRR"));
    EXPECT_EQ(WaitingLineBy(Descriptor(), "RR..", "مهسا"), "منتظر بقیهٔ بازیکن‌ها…");
    EXPECT_EQ(FreeSeatBy(Descriptor(), 0), std::pair(std::string_view("بشین"), false));
    EXPECT_TRUE(HasRobots(&Descriptor()));
}

TEST(HokmLobby, TheFormFillsItsRoundsAndSwitch) {
    const RoomFormList forms(GameDescriptors({Descriptor()}));
    EXPECT_EQ(FormShape(forms, GameKey, {3, 1}), "4 3 0 true 0 [] []");
}

TEST(HokmLobby, TheRoomsLineNamesItsRoundsLevelAndSwitch) {
    const struct {
        Net_primaryRoom Room;
        const char* Line;
    } cases[] = {
        {{}, ""},
        {{.roomType = GameKey, .numdast = 7, .boolian = true, .sath = 2}, "G  7X  سطح:2  سرس نرس:✅"},
        // A quick match leaves `numdast` at 0 and plays to the form's first value.
        {{.roomType = GameKey}, "G  7X  سطح:0  سرس نرس:❌"},
    };
    for (const auto& [room, line] : cases) {
        EXPECT_EQ(RoomInfoHelper::BuildRoomInfoSummary(room, "G", &Descriptor()), line);
    }
}

using HokmLobbyTest = GameLobbyTest<Descriptor>;

// Its form's slider sets the points to win and its switch the sars and nars, as a player clicks them.
TEST_F(HokmLobbyTest, TheFormMakesARoomByClicks) {
    ClientWindow ui(client);
    lobby.RoomCrate(GameKey);
    ui.SavePicture("create-hokm");
    ui.ClickAt("control0/slider", {0.5, 0.5});
    ui.Click("control1/switch");
    ui.Click("confirm");
    EXPECT_EQ(RoomShape(OnlySent<Net_primaryRoom>()), "4 4 0 true 0 [] []");
}

}  // namespace
}  // namespace pelmix::hokm
