/*
 * Checks the game's descriptor against the lobby's shared rules: which seatings can start, what
 * the waiting line says, how free seats are labelled, and that robots are offered.
 */
#include <gtest/gtest.h>

#include "client/lobby/room/room_rules.h"
#include "games/bluffing/rorezared/descriptor.h"
#include "games/bluffing/rorezared/records.h"
#include "testing/client/seat_picture.h"

namespace pelmix::rorezared {
namespace {

TEST(RorezaredLobby, SeatsAndStart) {
    // The first two pictures both hold five R's; only the empty seat 0 stops the second. Seat 0 is
    // the godfather's, as the labels below show.
    const StartCase cases[] = {
        {"RRRRR.....", true},
        {".RRRRR....", false},
        {"RRRRRRRRRR", false},
    };
    for (const auto& [picture, canStart] : cases) EXPECT_EQ(CanStartBy(Descriptor(), picture), canStart) << picture;
    const WaitCase waits[] = {
        {".RRRRR....", "مهسا",
         "بازی وقتی شروع می‌شود که کسی روی صندلی «پدرخوانده» بنشیند"},
    };
    for (const auto& [picture, moderator, said] : waits) {
        EXPECT_EQ(WaitingLineBy(Descriptor(), picture, moderator), said) << picture;
    }
    const SeatCase seats[] = {
        {0, "پدرخوانده", true},
        {1, "بشین", false},
    };
    for (const auto& [seat, label, special] : seats) {
        EXPECT_EQ(FreeSeatBy(Descriptor(), seat), std::pair(label, special)) << seat;
    }
    EXPECT_TRUE(HasRobots(&Descriptor()));
}

}  // namespace
}  // namespace pelmix::rorezared
