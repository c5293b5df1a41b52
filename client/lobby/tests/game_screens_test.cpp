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

namespace pelmix::mafia {
namespace {

struct MafiaLobbyTest : GameLobbyTest<Descriptor> {
    static RoomRecord Mafia(std::string id, std::string host, std::string clan, int stars) {
        RoomRecord room = Room(id, {Member("h" + id, std::move(host), 0, true), Member("2", "نیما")}, GameKey, 12);
        room.room.ClanID = std::move(clan);
        room.room.Star = room.room.sath = stars;
        room.room.MafiaSenario.Name = "بازپرس";
        return room;
    }
};

TEST_F(MafiaLobbyTest, TheRoomListPutsTheOwnClanFirstAndThenTheStars) {
    client.MyProfile.ClanID = "77";
    ClientWindow ui(client);
    lobby.OpenRoomView(GameKey);
    RoomRecord duel = Mafia("c", "کیوان", "88", 5);
    duel.room.duel = true;
    duel.room.GroupName = "شب‌نشینی";
    Report({Mafia("a", "مهسا", "77", 1), Mafia("d", LongName, NoClanId, 0), duel, Mafia("b", "آرش", "77", 3)});
    EXPECT_THAT(Listed(), testing::ElementsAre("b", "a", "c", "d"));
    ui.SavePicture("room-list-mafia");

    ui.Click("room:c/clan");
    EXPECT_EQ(OnlySent<Net_Clan>().ID, "88");
    ui.Type("search", "شب");
    EXPECT_THAT(Listed(), testing::ElementsAre("c"));
}

TEST_F(MafiaLobbyTest, TheWaitingRoomHasObserversSeatsAndExplainsItsRoles) {
    struct : RoleCatalogue {
        std::string GetRollAbility(std::string_view role) const override { return "about " + std::string(role); }
    } roles;
    lobby.Extras.SetRoles(roles);
    bool pressed = false;
    lobby.Extras.AddButton({"music", "موسیقی", "music-note", [&pressed] { pressed = true; }});
    RoomRecord room = Room("9", {Member(Me, "سارا", 0, true)}, GameKey, 12);
    for (const char* name : {"مهسا", "آرش", LongName, "Nima_77", "رها", "کیوان"}) {
        room.users.push_back(Member(name, name, 1 + room.users.size(), room.users.size() % 2));
    }
    room.room.MafiaSenario = {.Name = "بازپرس"};
    room.room.MafiaSenario.Rolls.resize(2);

    ClientWindow ui(client);
    Enter(room);
    ui.WaitFor("seat1/=ناظر");
    ui.SavePicture("waiting-room-mafia");
    ui.Click("music");
    EXPECT_TRUE(pressed);
    ui.Click("roles");
    ui.Click("people/row:1/button0");
    EXPECT_EQ(app.Notice(), "about " + EnumName(room.room.MafiaSenario.Rolls[1]));
}

}  // namespace
}  // namespace pelmix::mafia

namespace pelmix::shooterroom {
namespace {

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
