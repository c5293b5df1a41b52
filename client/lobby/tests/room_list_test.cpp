/*
 * Checks which rooms the list shows, that its rows stay in place while rooms come and go, and how
 * a room is searched for and entered. Reports play the server's replies, and the rows are then
 * compared as ids, where a tilde marks a row whose room can no longer be joined. Opening the list
 * asks the server for one type of room, and leaving it asks with "remove".
 */
#include "protocol/clan_records.h"
#include "testing/client/lobby_fixture.h"

namespace pelmix {
namespace {

using testing::ElementsAre;

using RoomListTest = LobbyTest;

TEST_F(RoomListTest, ARoomIsListedWhileItHasUsersAndASeatThatIsNotReady) {
    lobby.OpenRoomView("foursome");
    EXPECT_EQ(OnlySent<Net_getroomtoserver>().roomtype, "foursome");
    RoomRecord room =
        Room("1", {Member("a", "A", 0, true), Member("b", "B", 1), Member("c", "C", -1, true)}, "foursome", 2);
    // The second room has no id and must not get a row.
    Report({room, Room("", room.users)});
    EXPECT_THAT(Column(lobby.RoomList.Rooms(), "panelInfo"), ElementsAre("چهارنفره  7X  سطح:0  کلید:❌"));
    Report({room});
    EXPECT_THAT(Column(lobby.RoomList.Rooms(), "panelInfo"), ElementsAre("   X7 0+"));

    // Now both seats are ready and the row is marked as gone. The third user is ready too but
    // unseated, so he does not count.
    room.users[1].IsReady = true;
    Report({room});
    EXPECT_THAT(Listed(), ElementsAre("1~"));
    room.users[1].IsReady = false;
    Report({room});
    EXPECT_THAT(Listed(), ElementsAre("1"));
    Report({Room("1", {})});
    EXPECT_THAT(Listed(), ElementsAre("1~"));

    client.Back();
    EXPECT_EQ(OnlySent<Net_getroomtoserver>().roomtype, "remove");
}

// Robot rooms come and go while a player reaches for his friend's row: it must stay where it is, and a tap on it must
// take him to that room and no other.
TEST_F(RoomListTest, RowsKeepTheirPlacesWhileTheListIsShown) {
    ClientWindow ui(client);
    lobby.OpenRoomView("foursome");
    // The host's seat is not ready, which keeps the room open; the robot's is, so the ready count
    // starts at 1.
    const auto room = [](std::string id, std::string host) {
        return Room(id, {Member("h" + id, std::move(host), 0), Member("robot" + id, "ربات", 1, true)});
    };
    Report({room("r1", "ربات یک"), room("f", "دوست"), room("r2", "ربات دو")});
    RoomRecord changed = room("f", "دوست");
    changed.users.push_back(Member("n", "نیما", 2, true));
    // r1 has lost its users, f has gained a ready player, r2 is not mentioned and r3 is new. The
    // first three rows keep their places and r3 goes to the end.
    Report({Room("r1", {}), changed, room("r3", "ربات سه")});
    EXPECT_THAT(Listed(), ElementsAre("r1~", "f", "r2", "r3"));
    EXPECT_THAT(Column(lobby.RoomList.Rooms(), "ready"), ElementsAre("1", "2", "1", "1"));
    ui.SavePicture("room-list-gone");

    ui.Type("search", "ربات");
    // A robot sits in room f as well, yet f is not found: the search goes by the host's name and
    // not by the other players'.
    EXPECT_THAT(Listed(), ElementsAre("r1~", "r2", "r3"));
    ui.Click("search/clear");
    EXPECT_FALSE(ui.CanClick("room:r1"));
    // Asks for the closed room directly, since its row takes no clicks; the request itself must be
    // refused too.
    lobby.RoomList.OpenRoomView("r1");
    EXPECT_EQ(app.Notice(), "این اتاق دیگر باز نیست");
    ui.Click("room:f");
    ui.WaitFor("seat2/=نیما");
    EXPECT_EQ(OnlySent<Net_UpdateRoom>().roomid, "f");

    ui.Back();
    EXPECT_THAT(Listed(), ElementsAre());
    // Drops the requests sent up to here, so that the check below counts the one from the drag
    // alone.
    app.TakeSent<Net_getroomtoserver>();
    Report({room("r2", "ربات دو"), Room("r9", {})});
    ui.Drag("rooms", {0, 240});
    EXPECT_EQ(OnlySent<Net_getroomtoserver>().roomtype, "foursome");
    // Pulling the list down asks the server again and clears the rows, r2 among them, until a new
    // report comes.
    EXPECT_THAT(Listed(), ElementsAre());
}

TEST_F(RoomListTest, IsSearchedAndEnteredByClicks) {
    ClientWindow ui(client);
    lobby.OpenRoomView("foursome");
    app.Loop.Advance(1s);
    ui.WaitFor("empty");
    ui.SavePicture("room-list-empty");

    RoomRecord banning = Room("3", {Member("c", "Abbas", 0), Member("d", "رها", 1, true)});
    banning.BanedList = {Me};
    // "e" is the moderator of room 4, so that room refuses the player, as room 3 does through its
    // ban list.
    client.BlockMeList = {"e"};
    Report({Room("1", {Member("a", "مهسا", 0, true), Member("f", "پویا", 2, true), Member("g", "نگار")}),
            Room("2", {Member("b", LongName)}), banning, Room("4", {Member("e", "کیوان", 1, true)})});
    ui.SavePicture("room-list");
    ui.Resize(360, 640);
    ui.SavePicture("room-list-small");

    ui.Type("search", "z");
    // A single letter does not filter yet: no name holds a "z", and all four rooms stay. Two
    // letters do, in either case, so "aB" finds Abbas.
    EXPECT_EQ(Listed().size(), 4u);
    ui.Type("search", "aB");
    EXPECT_THAT(Listed(), ElementsAre("3"));
    ui.Click("room:3");
    EXPECT_EQ(app.Notice(), "به دلیل جذابیت بیش از حد اخراج شدی");
    ui.Click("search/clear");
    ui.Click("room:4");
    EXPECT_EQ(app.Notice(), "در لیست بلاک مدیر هستی");
    // Both refusals happen in the client, and no room action was sent.
    EXPECT_THAT(Actions(), ElementsAre());

    ui.Click("room:1");
    ui.WaitFor("seat2/=پویا");
    EXPECT_EQ(OnlySent<Net_UpdateRoom>().roomid, "1");
    EXPECT_FALSE(lobby.RoomList.IsActive());
    ui.Back();
    EXPECT_THAT(Actions(), ElementsAre(RoomActionType::RemoveFromRoom));
    // Back from the room, the list is shown again but empty; its old rows are not kept.
    EXPECT_TRUE(lobby.RoomList.IsActive() && Listed().empty());
}

}  // namespace
}  // namespace pelmix
