#include <gtest/gtest.h>

#include "client/lobby/room/room_rules.h"
#include "games/bluffing/rorezared/descriptor.h"
#include "games/bluffing/rorezared/records.h"
#include "testing/client/seat_picture.h"

namespace pelmix::rorezared {
namespace {

TEST(RorezaredLobby, SeatsAndStart) {
    const struct {
        std::string_view Seats;
        bool CanStart;
    } cases[] = {
        {"RRRRR.....", true},
        {".RRRRR....", false},
        {"RRRRRRRRRR", false},
    };
    for (const auto& [picture, canStart] : cases) {
        EXPECT_EQ(CanStartGame(&Descriptor(), GameKey, picture.size(), SeatsOf(picture)), canStart) << picture;
    }
    const struct {
        std::string_view Seats;
        const char* Moderator;
        std::string_view Said;
    } waits[] = {
        {".RRRRR....", "مهسا",
         "بازی وقتی شروع می‌شود که کسی روی صندلی «پدرخوانده» بنشیند"},
    };
    for (const auto& [picture, moderator, said] : waits) {
        EXPECT_EQ(WaitingFor(&Descriptor(), GameKey, picture.size(), SeatsOf(picture), moderator), said) << picture;
    }
    const struct {
        int Seat;
        std::string_view Label;
        bool Special;
    } seats[] = {
        {0, "پدرخوانده", true},
        {1, "بشین", false},
    };
    for (const auto& [seat, label, special] : seats) {
        const SeatLabel shown = FreeSeatLabel(&Descriptor(), GameKey, seat);
        EXPECT_EQ(shown.Text, label) << seat;
        EXPECT_EQ(shown.IsSpecial, special) << seat;
    }
    EXPECT_TRUE(HasRobots(&Descriptor(), GameKey));
}

}  // namespace
}  // namespace pelmix::rorezared
