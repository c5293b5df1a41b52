#include <gtest/gtest.h>

#include "client/lobby/lists/room_info_helper.h"
#include "client/lobby/room/room_rules.h"
#include "games/action/divoruzi/descriptor.h"
#include "games/action/divoruzi/records.h"
#include "testing/client/seat_picture.h"

namespace pelmix::divoruzi {
namespace {

// Even sides of up to six start; robots, which would never play a card, are not offered.
TEST(DivOruziLobby, StartsWithEvenSidesAndNoRobots) {
    const struct {
        std::string_view Seats;
        bool CanStart;
    } cases[] = {{"RRRR..", true}, {"RRR...", false}};
    for (const auto& [picture, canStart] : cases) {
        EXPECT_EQ(CanStartGame(&Descriptor(), GameKey, picture.size(), SeatsOf(picture)), canStart) << picture;
    }
    EXPECT_FALSE(HasRobots(&Descriptor(), GameKey));
}

TEST(DivOruziLobby, TheRoomsLineNamesItsHealthAndSwitches) {
    EXPECT_EQ(RoomInfoHelper::BuildRoomInfoSummary({.roomType = GameKey, .numdast = 900, .BoolianList = {true}}, "G",
                                                   &Descriptor()),
              "G  سلامتی: 900 کنترل کارکتر: ✅ کارگر: ❌");
}

}  // namespace
}  // namespace pelmix::divoruzi
