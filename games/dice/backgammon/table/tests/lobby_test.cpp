#include <gtest/gtest.h>

#include "client/lobby/lists/room_info_helper.h"
#include "games/dice/backgammon/descriptor.h"
#include "games/dice/backgammon/records.h"

namespace pelmix::backgammon {
namespace {

// The robot room holds a `numdast` that no choice names, and plays one point.
TEST(BackgammonLobby, TheRoomsLine) {
    const struct {
        Net_primaryRoom Room;
        const char* Line;
    } cases[] = {
        {{.roomType = GameKey, .numdast = 2}, "G  5X  سطح:0"},
        {{.roomType = GameKey, .numdast = 7}, "G  1X  سطح:0"},
    };
    for (const auto& [room, line] : cases) {
        EXPECT_EQ(RoomInfoHelper::BuildRoomInfoSummary(room, "G", &Descriptor()), line);
    }
}

}  // namespace
}  // namespace pelmix::backgammon
