/*
 * Checks what the lobby derives from carrom's descriptor: whether a seating can start, what a room
 * form holds and how a room's line reads. The lobby helpers are called directly, with no table
 * behind them.
 */
#include <gtest/gtest.h>

#include "client/lobby/lists/room_info_helper.h"
#include "client/lobby/room/room_rules.h"
#include "games/board/carrom/descriptor.h"
#include "games/board/carrom/records.h"
#include "testing/client/form_shape.h"
#include "testing/client/seat_picture.h"

namespace pelmix::carrom {
namespace {

TEST(CarromLobby, SeatsAndStart) {
    const StartCase cases[] = {
        {"RRRR", true},
        {"RRR.", false},
    };
    for (const auto& [picture, canStart] : cases) EXPECT_EQ(CanStartBy(Descriptor(), picture), canStart) << picture;
    EXPECT_TRUE(HasRobots(&Descriptor()));
}

TEST(CarromLobby, TheFormFillsItsFields) {
    const RoomFormList forms(GameDescriptors({Descriptor()}));
    EXPECT_EQ(FormShape(forms, GameKey, {2, 200, 1}), "4 200 0 true 2 [] []");
}

// A kind of game reads as the form names it; the score shows only where it decides the game.
TEST(CarromLobby, TheRoomsLine) {
    // Both rooms carry 150 in numdast, so only GameType tells them apart: 2 reads آزاد and shows
    // the score, while the unset one reads کلاسیک and leaves it out.
    const struct {
        Net_primaryRoom Room;
        const char* Line;
    } cases[] = {
        {{.roomType = GameKey, .numdast = 150, .GameType = 2}, "G  نوع:آزاد  امتیاز:150"},
        {{.roomType = GameKey, .numdast = 150}, "G  نوع:کلاسیک"},
    };
    for (const auto& [room, line] : cases) {
        EXPECT_EQ(RoomInfoHelper::BuildRoomInfoSummary(room, "G", &Descriptor()), line);
    }
}

}  // namespace
}  // namespace pelmix::carrom
