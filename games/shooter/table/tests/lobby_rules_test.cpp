#include <gtest/gtest.h>

#include "client/lobby/lists/room_info_helper.h"
#include "client/lobby/room/room_rules.h"
#include "games/shooter/descriptor.h"
#include "games/shooter/records.h"
#include "testing/client/seat_picture.h"

namespace pelmix::shooterroom {
namespace {

TEST(ShooterLobby, StartsWithEverySeatReady) {
    const struct {
        std::string_view Seats;
        bool CanStart;
    } cases[] = {{"RRR.......", false}, {"RRRRRRRRRR", true}};
    for (const auto& [picture, canStart] : cases) {
        EXPECT_EQ(CanStartGame(&Descriptor(), GameKey, picture.size(), SeatsOf(picture)), canStart) << picture;
    }
}

// The shooter's match reads with the names that its form shows.
TEST(ShooterLobby, TheRoomsLineNamesItsMatch) {
    const struct {
        Net_primaryRoom Room;
        const char* Line;
    } cases[] = {
        {{.roomType = GameKey, .sath = 4}, "G  سطح:4"},
        {{.roomType = GameKey, .ZorvConfig = ZorvRoomConfig{.mapName = "M", .time = 90}},
         "G  نقشه:M  حالت:نبرد تیمی  زمان:1  سطح:0"},
        {{.roomType = GameKey, .ZorvConfig = ZorvRoomConfig{.mapName = "M", .gameMode = "XYZ", .time = 600}},
         "G  نقشه:M  حالت:XYZ  زمان:10  سطح:0"},
    };
    for (const auto& [room, line] : cases) {
        EXPECT_EQ(RoomInfoHelper::BuildRoomInfoSummary(room, "G", &Descriptor()), line);
    }
}

// The match puts the first half of the seated players, in seat order, on side 1 and the rest on side 2; the seats
// show it, and an odd number of players, whose match cannot start, shows no sides yet. A mode without teams shows none.
TEST(ShooterLobby, TheSeatsShowTheSideThatTheMatchGivesThem) {
    struct Case {
        std::vector<int> Taken;
        std::string Sides;  // A character a seat: '.', or the side.
        std::string Mode = "TDM";
    } cases[] = {{{0, 1}, "12......"},
                 {{0, 3, 5, 6}, "1..1.22."},
                 {{2, 4, 7}, "........"},
                 {{0, 3, 5, 6}, "........", "GR"},
                 {{0, 1}, "........", "FFA"}};
    const GameDescriptors games({Descriptor()});
    for (const auto& [taken, sides, mode] : cases) EXPECT_EQ(SidesShown(games, GameKey, taken, mode), sides) << mode;
}

}  // namespace
}  // namespace pelmix::shooterroom
