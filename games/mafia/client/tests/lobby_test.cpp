#include <gtest/gtest.h>

#include "client/lobby/lists/room_info_helper.h"
#include "client/lobby/room/room_rules.h"
#include "client/lobby/room/shown_room_info.h"
#include "games/mafia/model/descriptor.h"
#include "games/mafia/model/records.h"
#include "platform/ui/qt_text.h"
#include "testing/client/seat_picture.h"

namespace pelmix::mafia {
namespace {

// Every seat past the overseers' taken and ready, and at least seven ready, starts it; the second seat is an
// overseer's.
TEST(MafiaLobby, StartsWithEveryPlayersSeatReadyAndKeepsTheObserversSeat) {
    const struct {
        std::string_view Seats;
        bool CanStart;
    } cases[] = {{"R.RRRRRRRRR.", false}, {"R.RRRRRRRRRR", true}, {"R.RRRRR", false}};
    for (const auto& [picture, canStart] : cases) {
        EXPECT_EQ(CanStartGame(&Descriptor(), GameKey, picture.size(), SeatsOf(picture)), canStart) << picture;
    }
    const struct {
        int Seat;
        std::string_view Label;
        bool Special;
    } seats[] = {{1, "ناظر", true}, {2, "بشین", false}};
    for (const auto& [seat, label, special] : seats) {
        const SeatLabel shown = FreeSeatLabel(&Descriptor(), GameKey, seat);
        EXPECT_EQ(shown.Text, label) << seat;
        EXPECT_EQ(shown.IsSpecial, special) << seat;
    }
}

// Mafia's line leaves out what is switched off.
TEST(MafiaLobby, TheRoomsLineLeavesOutWhatIsOff) {
    EXPECT_EQ(RoomInfoHelper::BuildRoomInfoSummary({.roomType = GameKey}, "مافیا", &Descriptor()), "مافیا");
    EXPECT_EQ(
        RoomInfoHelper::BuildRoomInfoSummary(
            {.roomType = GameKey, .GroupName = "{0}", .duel = true, .sath = 3, .BoolianList = {true, false, true}},
            "مافیا", &Descriptor()),
        "مافیا سطح:3 دوئل:✅ معتمد:✅ گروه:{0}");
}

TEST(MafiaLobby, NamesThatPeopleWroteKeepTheirDigits) {
    const Net_primaryRoom room{
        .MafiaSenario = {.Name = "Version 2"}, .roomType = GameKey, .GroupName = "گروه 12", .sath = 3};
    EXPECT_EQ(ToStd(RoomInfoHelper::ShownRoomInfo(room, "مافیا", &Descriptor())),
              "مافیا سطح:۳ سناریو:Version 2 گروه:گروه 12");
}

}  // namespace
}  // namespace pelmix::mafia
