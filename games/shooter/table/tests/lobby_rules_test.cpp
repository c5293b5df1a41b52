#include <gtest/gtest.h>

#include "client/lobby/lists/room_info_helper.h"
#include "client/lobby/room/room_rules.h"
#include "games/shooter/descriptor.h"
#include "games/shooter/records.h"
#include "protocol/shooter_mode_names.h"
#include "testing/client/lobby_fixture.h"
#include "testing/client/seat_picture.h"

namespace pelmix::shooterroom {
namespace {

TEST(ShooterLobby, StartsWithEverySeatReady) {
    const StartCase cases[] = {{"RRR.......", false}, {"RRRRRRRRRR", true}};
    for (const auto& [picture, canStart] : cases) EXPECT_EQ(CanStartBy(Descriptor(), picture), canStart) << picture;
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
        {{.roomType = GameKey, .sath = 7, .ZorvConfig = ZorvRoomConfig{.mapName = "M", .time = 600}},
         "G  نقشه:M  حالت:نبرد تیمی  زمان:10  سطح:7"},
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

using ShooterLobbyTest = GameLobbyTest<Descriptor>;

TEST_F(ShooterLobbyTest, EditingARoomStartsFromItsMatchSettings) {
    struct : IShooterRoomConfigPanel {
        void Open(ZorvRoomConfig& config, int) override { config.goal = 50; }
        void CloseImmediate() override {}
    } configPanel;
    RoomRecord room = Room("7", {Member(Me, "سارا")}, GameKey, 10);
    room.room.ZorvConfig = {.mapName = "Harbour", .maxPlayers = 2};
    Enter(room);

    RoomMaker& panel = lobby.MakeRoom.Panel();
    panel.SetConfigPanel(configPanel);
    lobby.Room.Moderation()->EditGame();
    // The form's row names the map and mode that the room is made with.
    EXPECT_EQ(panel.GameSettingsShown().toStdString(), "Harbour · " + std::string(ShooterModeShownName("TDM")));
    panel.OpenGameSettings();
    panel.sendformake();
    const ZorvRoomConfig sent = OnlySent<Net_primaryRoom>().ZorvConfig.value();
    EXPECT_TRUE(sent.mapName == "Harbour" && sent.goal == 50 && sent.maxPlayers == 10);
}

}  // namespace
}  // namespace pelmix::shooterroom
