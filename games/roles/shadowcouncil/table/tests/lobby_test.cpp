/*
 * Checks the game's lobby rules through its descriptor: which seatings may start, and what a free
 * seat is called.
 */
#include <gtest/gtest.h>

#include "client/lobby/room/room_rules.h"
#include "games/roles/shadowcouncil/descriptor.h"
#include "games/roles/shadowcouncil/records.h"
#include "testing/client/seat_picture.h"

namespace pelmix::shadowcouncil {
namespace {

TEST(ShadowCouncilLobby, SeatsAndStart) {
    // The first two seats are the overseers'. The first picture leaves four players from the third
    // seat on, one too few; the second has five.
    const StartCase cases[] = {
        {"RRRRRR......", false},
        {"R.RRRRR.....", true},
    };
    for (const auto& [picture, canStart] : cases) EXPECT_EQ(CanStartBy(Descriptor(), picture), canStart) << picture;
    const SeatCase seats[] = {
        {1, "ناظر", true},
    };
    for (const auto& [seat, label, special] : seats) {
        EXPECT_EQ(FreeSeatBy(Descriptor(), seat), std::pair(label, special)) << seat;
    }
}

}  // namespace
}  // namespace pelmix::shadowcouncil
