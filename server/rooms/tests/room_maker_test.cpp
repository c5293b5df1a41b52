/*
 * Sends the requests that make, quick-start, edit or retype a room and checks the outcome in two
 * places. Room() reads the room as the server holds it now, while Shown() reads the last room
 * record a given user was sent, so the two may differ. The fixture's probe descriptors decide the
 * seats, clans and endpoints expected here. The last test does without the fixture and gives
 * RoomEndpoints two files of its own.
 */
#include "server/rooms/tests/room_test.h"

namespace pelmix {
namespace {

class RoomMaking : public RoomTest {
protected:
    void Change(const std::string& sender, int mode, Net_primaryRoom record) {
        record.Mode = mode;
        record.Roomid = RoomId;
        Send(sender, record);
    }
};

TEST_F(RoomMaking, TheCreatorModeratesUnseatedAndSetsNothingThatIsTheServers) {
    MakeRoom("mod", {.ClanID = "9", .roomType = "moderated", .AiRoom = true, .Star = 5});
    const RoomRecord shown = Shown("mod");
    // The record shown to the maker was sent while the room was still Creating; the live room has
    // moved on to InRoom by the time it is read below.
    EXPECT_EQ(shown.roomStatus, RoomStatus::Creating);
    EXPECT_TRUE(shown.users.at(0).IsRoomCreator && !shown.users[0].IsSeated());
    EXPECT_EQ(std::tuple(shown.room.ClanID, shown.room.Star, shown.room.AiRoom), std::tuple(NoClanId, 0, false));
    EXPECT_EQ(shown.TextChatAccessLevel, AccessLevel::SpectatorsOnly);
    EXPECT_EQ(Room().roomStatus, RoomStatus::InRoom);
}

TEST_F(RoomMaking, BadRequestsMakeNoRoom) {
    for (const int mode : {RoomMode::Create, RoomMode::QuickStart}) {
        MakeRoom("a", {.roomType = "foursome", .Mode = mode, .PlayerGameCapacity = -1});
        MakeRoom("a", {.roomType = "foursome", .Mode = mode, .PlayerGameCapacity = 52});
        MakeRoom("a", {.roomName = ForbiddenWord, .roomType = "foursome", .Mode = mode});
        Send("b", Net_primaryRoom{.roomType = "foursome", .Mode = mode, .Modir = "a", .Roomid = RoomId});
    }
    MakeRoom("a", {.roomType = "unlisted", .Mode = RoomMode::QuickStart});
    MakeRoom("a", {.roomType = "foursome", .Mode = 1});
    EXPECT_EQ(FindRoom(), nullptr);
    // Notice gives the last message, so the two requests after the loop must not have sent "a" a
    // different one.
    EXPECT_EQ(Notice("a"), RoomTexts::BadRoomName.Text);
}

TEST_F(RoomMaking, ATakenIdReplacesNothing) {
    Playing("watched");
    OtherRoom("intruder");
    for (const int mode : {RoomMode::Create, RoomMode::QuickStart})
        MakeRoom("intruder", {.roomType = "foursome", .Mode = mode});
    EXPECT_THAT(Members(), ElementsAre("mod", "a"));
    EXPECT_THAT(Members("other"), ElementsAre("intruder"));
    // A probe counts itself in when constructed and out when destroyed, so a second game or the
    // end of the first would change the 1.
    EXPECT_EQ(LiveGames, 1);
}

TEST_F(RoomMaking, AQuickStartSeatsRobotsAndPlays) {
    MakeRoom("a", {.roomType = "foursome", .Mode = RoomMode::QuickStart, .PlayerGameCapacity = 4});
    EXPECT_THAT(Room().GetSeatedUserIds(),
                testing::AllOf(SizeIs(4), testing::Contains(testing::StartsWith("robot")).Times(3)));
    EXPECT_EQ(Shown("a").users.at(3).Profile.Name, "ربات 3");
    EXPECT_EQ(Hub.PresenceOf("a"), PelmixPlayerStatus::InGame);
    EXPECT_TRUE(Master.HasLiveGameSession("a"));
}

TEST_F(RoomMaking, AnEditKeepsTypeAndModeratorAndFitsTheSeats) {
    Waiting("foursome", {}, 6);
    Sit("a", 1);
    Sit("b", 5);
    Act("a", SetReady);
    AddRobot("robot1", 2);
    Change("a", RoomMode::Edit, {.PlayerGameCapacity = 2});
    Change("mod", RoomMode::Edit, {.roomName = ForbiddenWord, .PlayerGameCapacity = 2});
    EXPECT_EQ(Room().room.PlayerGameCapacity, 6);
    EXPECT_EQ(Logged.Count("[Security]"), 1);

    Change("mod", RoomMode::Edit,
           {.roomType = "watched", .Modir = "a", .numdast = 3, .AiRoom = true, .PlayerGameCapacity = 4});
    const Net_primaryRoom edited = Shown("b").room;
    EXPECT_EQ(std::tuple(edited.roomType, edited.Modir, edited.AiRoom, edited.numdast),
              std::tuple("foursome", "mod", false, 3));
    // With 4 seats left, "b" in seat 5 has no place any more. The robot goes as well, though its
    // seat 2 still exists, while "a" keeps seat 1.
    EXPECT_THAT(Room().GetPlayerGameCompat(), ElementsAre("", "a", "", ""));
    // The seated "a" accounts for the 1, so his readiness from before the edit is gone.
    EXPECT_EQ(Room().GetSeatedCount() + Room().GetReadyCount(), 1);
}

TEST_F(RoomMaking, AChangeOfTypeRenewsSeatsLevelsClanEndpointAndList) {
    Store.Clans = {{.ID = "7", .UserList = {"mod"}}};
    Net_Profile profile{.UserId = "a", .Sath = std::vector(32, 0)};
    const GameTypeInfo& placed = PlacedType();
    profile.Sath[static_cast<std::size_t>(placed.Index)] = 90;
    Hub.Connect(profile);
    Waiting("teams");
    Sit("a", 0);
    EXPECT_EQ(Room().GamePort, 3100);

    Change("mod", RoomMode::ChangeType, {.roomType = "moderated", .Modir = "a", .PlayerGameCapacity = 9});
    const RoomRecord shown = Shown("a");
    // "moderated" is a clan game without a game server of its own, so the room takes on its
    // moderator's clan "7" and gives up port 3100.
    EXPECT_EQ(std::tuple(shown.room.Modir, shown.room.ClanID, shown.GamePort), std::tuple("mod", "7", 0));
    EXPECT_EQ(std::pair(shown.users[1].Profile.Level, shown.users[1].SeatIndex), std::pair(0, -1));
    EXPECT_THAT(Registry().RoomsOfType("teams", RoomStatus::InRoom), IsEmpty());
    EXPECT_THAT(Registry().RoomsOfType("moderated", RoomStatus::InRoom), SizeIs(1));

    Change("mod", RoomMode::ChangeType, {.roomType = std::string(placed.Key)});
    EXPECT_EQ(Room().room.ClanID, NoClanId);
    // The level follows the room's type: the profile holds 90 at this type's index, while the type
    // before gave 0.
    EXPECT_EQ(Shown("a").users[1].Profile.Level, 90);
}

TEST_F(RoomMaking, AChangeThatWaitedBehindTheStartIsDropped) {
    for (const int mode : {RoomMode::Edit, RoomMode::ChangeType}) {
        Waiting("watched", {}, 2);
        Sit("mod", 0);
        AddRobot("robot1", 1);
        // This readiness completes a full room and so starts the game. It goes straight to Master,
        // and the change sent next must find the game started when its turn comes.
        Master.RouteRoomAction({.ActionType = SetReady, .Profile = {.UserId = "mod"}, .roomid = RoomId}, "mod");
        Change("mod", mode, {.roomType = "foursome"});
        EXPECT_THAT(Room().GetSeatedUserIds(), ElementsAre("mod", "robot1"));
        // The next turn makes its room under the same id, which would be refused while this room
        // still stood.
        Act("mod", ExitGame);
    }
}

TEST_F(RoomMaking, EveryWayIntoARoomLeadsOutOfThePreviousOne) {
    Playing("watched");
    const std::function<void()> ways[] = {
        [&] { MakeRoom("mover", {.roomType = "foursome", .Roomid = "made"}); },
        [&] { MakeRoom("mover", {.roomType = "foursome", .Mode = RoomMode::QuickStart, .Roomid = "quick"}); },
        [&] { Watch("mover"); },
        [&] {
            Send("mover", Net_AutoPlayData{.Type = "start", .UserID = "mover"});
            Loop.Advance(15s);
        },
    };
    OtherRoom("host");
    for (const auto& enter : ways) {
        Join("mover", "other");
        // Without this the check after enter() would also pass for a "mover" who had not been in
        // "other" at all.
        ASSERT_THAT(Members("other"), ElementsAre("host", "mover"));
        enter();
        EXPECT_THAT(Members("other"), ElementsAre("host"));
        EXPECT_NE(Registry().GetRoomByUser("mover"), nullptr);
    }
}

TEST(RoomEndpoints, EachRoomGetsTheLeastUsedOfTheFilesValidLines) {
    const LogCapture log;
    const TemporaryFolder folder;
    AppendToFile(folder / "server_ips.txt", "  # voice\n\n one:4001  \r\nbroken\ntwo:4002");
    AppendToFile(folder / "zorv_ips.txt", "host:0\nhost:70000\n:3100\nhost:\nhost\na:b:3100\na:b:3100\n");
    RoomEndpoints endpoints({.EndpointFolder = folder.Path()});
    // One error comes from "broken" and five from the second file: port 0, port 70000, no host, an
    // empty port and no colon. The comment, the blank line and the repeated entry add none.
    EXPECT_EQ(log.Count(LogLevel::Error), 6);

    const GameDescriptor shooter{.Key = "teams", .OwnGameServer = true};
    std::vector<RoomRecord> rooms(4, {.room = {.roomType = "teams"}, .Game = &shooter});
    for (int made = 0; made < 3; ++made) endpoints.SetIpAddress(rooms[made]);
    EXPECT_EQ(rooms[0].IpAddress + rooms[1].IpAddress + rooms[2].IpAddress, "onetwoone");
    EXPECT_EQ(std::pair(rooms[0].GameIpAddress.Str(), rooms[0].GamePort),
              std::pair(std::string("a:b"), uint16_t(3100)));
    endpoints.Release(rooms[0]);
    endpoints.SetIpAddress(rooms[3]);
    // After the release "one" and "two" carry one room each, and the tie goes to the earlier line.
    EXPECT_EQ(rooms[3].IpAddress, "one");

    WriteFileAtomically(folder / "server_ips.txt", "one:4001\nthree:4003");
    endpoints.ReloadIpsFromFile();
    endpoints.SetIpAddress(rooms[0]);
    // "one" still carries two rooms across the reload and "three" carries none. Had the counts
    // begun anew, the tie would have given "one".
    EXPECT_EQ(rooms[0].IpAddress, "three");
}

}  // namespace
}  // namespace pelmix
