/*
 * Checks the game's descriptor through two lobby helpers, one deciding from a picture of the seats
 * whether a game can start and one writing a room's summary line, each against a table of cases.
 */
#include <gtest/gtest.h>

#include "client/lobby/lists/room_info_helper.h"
#include "client/lobby/room/room_rules.h"
#include "games/bluffing/coup/descriptor.h"
#include "games/bluffing/coup/records.h"
#include "testing/client/seat_picture.h"

namespace pelmix::coup {
namespace {

TEST(CoupLobby, SeatsAndStart) {
    const StartCase cases[] = {
        {"RRR.....", true},
        {"RRRRRRRR", false},
    };
    for (const auto& [picture, canStart] : cases) EXPECT_EQ(CanStartBy(Descriptor(), picture), canStart) << picture;
}

// The options read by name, and only those that are on.
TEST(CoupLobby, TheRoomsLine) {
    // The flags count by position: true, false, true adds the words of the first and third options
    // and nothing for the second. The second room sets no sath, which has to read as level 0.
    const struct {
        Net_primaryRoom Room;
        const char* Line;
    } cases[] = {
        {{.roomType = GameKey, .sath = 1, .BoolianList = {false, false, false}}, "G  سطح:1"},
        {{.roomType = GameKey, .BoolianList = {true, false, true}}, "G  سطح:0  کودتا پلاس  نقش آنارشیست"},
    };
    for (const auto& [room, line] : cases) {
        EXPECT_EQ(RoomInfoHelper::BuildRoomInfoSummary(room, "G", &Descriptor()), line);
    }
}

}  // namespace
}  // namespace pelmix::coup
