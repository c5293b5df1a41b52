// The screens of real games, which move into their own tests one by one.
#include <algorithm>

#include "games/action/divoruzi/descriptor.h"
#include "games/action/divoruzi/records.h"
#include "games/cards/hokm/descriptor.h"
#include "games/cards/hokm/records.h"
#include "games/cards/shelem/descriptor.h"
#include "games/cards/shelem/records.h"
#include "games/dice/ludu/descriptor.h"
#include "games/dice/ludu/records.h"
#include "games/mafia/model/descriptor.h"
#include "games/mafia/model/records.h"
#include "games/quiz/descriptor.h"
#include "games/quiz/records.h"
#include "games/shooter/descriptor.h"
#include "games/shooter/records.h"
#include "protocol/clan_records.h"
#include "protocol/shooter_mode_names.h"
#include "testing/client/lobby_fixture.h"
#include "testing/games/room_shape.h"

namespace pelmix::shooterroom {
namespace {

using ShooterLobbyTest = GameLobbyTest<Descriptor>;

// Editing must hand the room's present match settings on to the config panel, so that what the
// player leaves alone survives: the map stays Harbour while the panel changes the goal to 50.
TEST_F(ShooterLobbyTest, EditingARoomStartsFromItsMatchSettings) {
    struct : IShooterRoomConfigPanel {
        // Writes into the config that it is given as soon as it opens, so the test can send the
        // form without closing the panel first.
        void Open(ZorvRoomConfig& config, int) override { config.goal = 50; }
        void CloseImmediate() override {}
    } configPanel;
    RoomRecord room = Room("7", {Member(Me, "سارا")}, GameKey, 10);
    // The 2 players here differ from the room's capacity of 10, so the last check shows that the
    // capacity is what gets sent. No mode is set, yet the form's row names TDM.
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
