/*
 * Checks two lobby matters that rest on the game's descriptor: which seat pictures let a game
 * start, and the shape of the room form.
 */
#include <gtest/gtest.h>

#include "client/lobby/room/room_rules.h"
#include "games/board/airsoccer/descriptor.h"
#include "games/board/airsoccer/records.h"
#include "testing/client/form_shape.h"
#include "testing/client/seat_picture.h"

namespace pelmix::airsoccer {
namespace {

TEST(AirSoccerLobby, SeatsAndStart) {
    const StartCase cases[] = {
        {"RR..", true}, {"RRRR", true},  // four can start, as for carrom
    };
    // The picture is streamed into the message so that a failing case names itself.
    for (const auto& [picture, canStart] : cases) EXPECT_EQ(CanStartBy(Descriptor(), picture), canStart) << picture;
}

TEST(AirSoccerLobby, TheFormFillsItsFields) {
    const RoomFormList forms(GameDescriptors({Descriptor()}));
    EXPECT_EQ(FormShape(forms, GameKey, {5, 2, 4, 0}), "4 5 0 false 0 [2 4] []");
}

}  // namespace
}  // namespace pelmix::airsoccer
