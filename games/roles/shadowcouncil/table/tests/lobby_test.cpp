#include <gtest/gtest.h>

#include "client/lobby/room/room_rules.h"
#include "games/roles/shadowcouncil/descriptor.h"
#include "games/roles/shadowcouncil/records.h"
#include "testing/client/seat_picture.h"

namespace pelmix::shadowcouncil {
namespace {

TEST(ShadowCouncilLobby, SeatsAndStart) {
    const struct {
        std::string_view Seats;
        bool CanStart;
    } cases[] = {
        {"RRRRRR......", false},
        {"R.RRRRR.....", true},
    };
    for (const auto& [picture, canStart] : cases) {
        EXPECT_EQ(CanStartGame(&Descriptor(), GameKey, picture.size(), SeatsOf(picture)), canStart) << picture;
    }
    const struct {
        int Seat;
        std::string_view Label;
        bool Special;
    } seats[] = {
        {1, "ناظر", true},
    };
    for (const auto& [seat, label, special] : seats) {
        const SeatLabel shown = FreeSeatLabel(&Descriptor(), GameKey, seat);
        EXPECT_EQ(shown.Text, label) << seat;
        EXPECT_EQ(shown.IsSpecial, special) << seat;
    }
}

}  // namespace
}  // namespace pelmix::shadowcouncil
