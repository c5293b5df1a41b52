/*
 * Checks what Mafia's descriptor changes in the shared lobby. The first tests call the rules and
 * the text builders directly with small records: when a game may start, how a free seat is
 * labelled and how a room is summed up in one line. The tests on the fixture then feed rooms to a
 * client in a window and read back the list, the messages sent and the notices shown. Rooms must
 * be reported or entered before anything in them is clicked.
 */
#include <gtest/gtest.h>

#include "client/lobby/lists/room_info_helper.h"
#include "client/lobby/room/room_rules.h"
#include "client/lobby/room/shown_room_info.h"
#include "games/mafia/model/descriptor.h"
#include "games/mafia/model/records.h"
#include "platform/ui/qt_text.h"
#include "protocol/clan_records.h"
#include "testing/client/lobby_fixture.h"
#include "testing/client/seat_picture.h"

namespace pelmix::mafia {
namespace {

// Every seat past the overseers' taken and ready, and at least seven ready, starts it; the second seat is an
// overseer's.
TEST(MafiaLobby, StartsWithEveryPlayersSeatReadyAndKeepsTheObserversSeat) {
    // The first picture has ten ready but a gap on the last seat. The second has its gap on the
    // overseer's seat, which does not count. The third has no gap among the players, but only six
    // ready.
    const StartCase cases[] = {{"R.RRRRRRRRR.", false}, {"R.RRRRRRRRRR", true}, {"R.RRRRR", false}};
    for (const auto& [picture, canStart] : cases) EXPECT_EQ(CanStartBy(Descriptor(), picture), canStart) << picture;
    // Seats count from 0 here, so seat 1 is the second one, with the observer's label, and seat 2
    // is a player's.
    const SeatCase seats[] = {{1, "ناظر", true}, {2, "بشین", false}};
    for (const auto& [seat, label, special] : seats) {
        EXPECT_EQ(FreeSeatBy(Descriptor(), seat), std::pair(label, special)) << seat;
    }
}

// Mafia's line leaves out what is switched off.
TEST(MafiaLobby, TheRoomsLineLeavesOutWhatIsOff) {
    EXPECT_EQ(RoomInfoHelper::BuildRoomInfoSummary({.roomType = GameKey}, "مافیا", &Descriptor()), "مافیا");
    // The group is named "{0}" to show that a name that looks like a placeholder comes out as
    // written.
    EXPECT_EQ(
        RoomInfoHelper::BuildRoomInfoSummary(
            {.roomType = GameKey, .GroupName = "{0}", .duel = true, .sath = 3, .BoolianList = {true, false, true}},
            "مافیا", &Descriptor()),
        "مافیا سطح:3 دوئل:✅ معتمد:✅ گروه:{0}");
}

TEST(MafiaLobby, NamesThatPeopleWroteKeepTheirDigits) {
    // The level 3 is shown as a Persian digit, while the 2 and the 12 inside the names stay as
    // they were typed.
    const Net_primaryRoom room{
        .MafiaSenario = {.Name = "Version 2"}, .roomType = GameKey, .GroupName = "گروه 12", .sath = 3};
    EXPECT_EQ(ToStd(RoomInfoHelper::ShownRoomInfo(room, "مافیا", &Descriptor())),
              "مافیا سطح:۳ سناریو:Version 2 گروه:گروه 12");
}

struct MafiaLobbyTest : GameLobbyTest<Descriptor> {
    static RoomRecord Mafia(std::string id, std::string host, std::string clan, int stars) {
        RoomRecord room = Room(id, {Member("h" + id, std::move(host), 0, true), Member("2", "نیما")}, GameKey, 12);
        room.room.ClanID = std::move(clan);
        // Both fields get the same number, so the order of the list does not tell which of them it
        // is sorted by.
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
    // Reported out of order on purpose. Clan 77 is the viewer's, so "b" with 3 stars and "a" with
    // 1 come before "c", although "c" has 5; "d", with no clan and no stars, is last.
    Report({Mafia("a", "مهسا", "77", 1), Mafia("d", LongName, NoClanId, 0), duel, Mafia("b", "آرش", "77", 3)});
    EXPECT_THAT(Listed(), testing::ElementsAre("b", "a", "c", "d"));
    ui.SavePicture("room-list-mafia");

    ui.Click("room:c/clan");
    EXPECT_EQ(OnlySent<Net_Clan>().ID, "88");
    // These letters are in the group name of "c", so the search has to look beyond the hosts'
    // names.
    ui.Type("search", "شب");
    EXPECT_THAT(Listed(), testing::ElementsAre("c"));
}

TEST_F(MafiaLobbyTest, TheWaitingRoomHasObserversSeatsAndExplainsItsRoles) {
    // Answers with the role's own name, so the notice at the end shows which role was asked about.
    struct : RoleCatalogue {
        std::string GetRollAbility(std::string_view role) const override { return "about " + std::string(role); }
    } roles;
    lobby.Extras.SetRoles(roles);
    bool pressed = false;
    lobby.Extras.AddButton({"music", "موسیقی", "music-note", [&pressed] { pressed = true; }});
    RoomRecord room = Room("9", {Member(Me, "سارا", 0, true)}, GameKey, 12);
    for (const char* name : {"مهسا", "آرش", LongName, "Nima_77", "رها", "کیوان"}) {
        // The host is already in the list, so the six guests get seats 2 to 7, and every other one
        // is ready, beginning with the first. Seat 1 stays free to show its label.
        room.users.push_back(Member(name, name, 1 + room.users.size(), room.users.size() % 2));
    }
    room.room.MafiaSenario = {.Name = "بازپرس"};
    // Has to follow the assignment above, which replaces the whole scenario together with its
    // roles.
    room.room.MafiaSenario.Rolls.resize(2);

    ClientWindow ui(client);
    Enter(room);
    ui.WaitFor("seat1/=ناظر");
    ui.SavePicture("waiting-room-mafia");
    ui.Click("music");
    EXPECT_TRUE(pressed);
    ui.Click("roles");
    // Rows count from 0, so row 1 belongs to Rolls[1].
    ui.Click("people/row:1/button0");
    EXPECT_EQ(app.Notice(), "about " + EnumName(room.room.MafiaSenario.Rolls[1]));
}

}  // namespace
}  // namespace pelmix::mafia
