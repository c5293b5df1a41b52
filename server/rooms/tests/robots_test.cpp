/*
 * Checks the robots that keep the lists and the quick match alive. RobotProfileFactory supplies
 * their profiles, robot rooms are opened and renewed as the clock runs, and a quick match request
 * is given a group that turns into a room after a wait. The tests look at the Registry for rooms
 * and at the Hub for what each player was sent.
 */
#include <set>

#include "server/rooms/tests/room_test.h"

namespace pelmix {
namespace {

TEST(RobotProfiles, AreWholeAndNeverPickedTwice) {
    Random random(3);
    const std::vector<std::string> favourites = {"foursome", "drawn"};
    const RobotProfileFactory factory(random.Fork(), favourites);
    ASSERT_THAT(factory.AllRobots(), SizeIs(286));
    EXPECT_EQ(factory.BoyRobots().back().UserId, "robotboy129");
    UserIds taken;
    // A null pointer ends the loop once everybody is taken. The set at the end has 286 entries
    // only if no robot was handed out twice.
    while (const Net_Profile* robot = factory.GetRandomRobotExcluding(taken, random)) {
        taken.push_back(robot->UserId);
        EXPECT_FALSE(robot->Name.empty());
        EXPECT_THAT(robot->FavoritesGame, ElementsAre(testing::AnyOfArray(favourites)));
        EXPECT_THAT(robot->Sath,
                    testing::AllOf(SizeIs(50), testing::Each(testing::AllOf(testing::Ge(20), testing::Lt(400)))));
    }
    EXPECT_THAT(std::set(taken.begin(), taken.end()), SizeIs(286));
}

struct RobotRooms : RoomTest {
    // Uses the default settings, under which robot rooms are on.
    RobotRooms() : RoomTest(RoomLayerSettings()) {}
    std::vector<RoomPtr> Listed(const char* type) { return Registry().RoomsOfType(type, RoomStatus::InRoom); }
};

TEST_F(RobotRooms, FillTheListsOfTheHostedGamesAndCanBePlayedIn) {
    Waiting("foursome");
    Loop.Advance(5s);
    EXPECT_THAT(Listed("foursome"), SizeIs(3));
    EXPECT_THAT(Listed("drawn"), SizeIs(3));
    // The waiting room counts towards the three of its type, so the 6 sessions are that room and
    // five robot rooms.
    EXPECT_EQ(Registry().SessionCount(), 6u) << "no other hosted game has robot rooms";
    EXPECT_THAT(Listed("drawn")[0]->room.numdast, testing::AnyOf(4, 5, 6));

    const RoomPtr room = Listed("foursome").front();
    const std::string id = room->room.Roomid;
    EXPECT_EQ(std::tuple(id.size(), room->room.numdast, room->room.Modir), std::tuple(7u, 7, room->GetUserIdInSeat(0)));
    // The robots are already ready, so a's entering, sitting in seat 3 and getting ready is enough
    // to start the game.
    for (const auto action : {AddToRoom, SetSeat, SetReady}) {
        Send("a", Net_UpdateRoom{.ActionType = action, .Profile = {.UserId = "a"}, .roomid = id, .PlayerNumber = 3});
    }
    EXPECT_TRUE(room->IsInGame());
    Loop.Advance(30s);
    // The room in play has left the list, and a new one has taken its place.
    EXPECT_THAT(Listed("foursome"), SizeIs(3));

    // After the game the robots stay in their seats, ready, and the player's ready starts the next one.
    room->Run([&] { room->EndGame({"a"}, {}, {}); });
    Loop.RunUntilIdle();
    EXPECT_FALSE(room->IsInGame());
    EXPECT_EQ(room->GetSeatedCount(), 4);
    // Three robots are ready and a is not, so his ready mark alone brings the next game.
    EXPECT_EQ(std::pair(room->GetReadyCount(), room->room.Modir.Str()), std::pair(3, room->GetUserIdInSeat(0)));
    Send("a", Net_UpdateRoom{.ActionType = SetReady, .Profile = {.UserId = "a"}, .roomid = id});
    EXPECT_TRUE(room->IsInGame());
}

TEST_F(RobotRooms, AreRenewedAfterTheirGraceUnlessSomebodyIsInThem) {
    Loop.Advance(5s);
    UserIds first;
    for (const RoomPtr& room : Registry().AllSessions()) first.push_back(room->room.Roomid);
    Join("a", first[0]);
    const auto survivors = [&] {
        // The rooms are looked up by their old ids, so the ones that replace them do not count as
        // survivors.
        return std::ranges::count_if(first, [&](auto& id) { return FindRoom(id) != nullptr; });
    };
    Loop.Advance(119s);
    EXPECT_EQ(survivors(), 6);
    Loop.Advance(20min);
    EXPECT_EQ(survivors(), 1);
    EXPECT_NE(FindRoom(first[0]), nullptr);
}

struct QuickMatch : RoomTest {
    void Ask(const char* userId, const char* type = "start", int level = 0) {
        // The request claims a false name, and the test below checks that the room shows the one
        // from the connection.
        Send(userId, Net_AutoPlayData{.Level = level, .Type = type, .UserID = userId, .Profile = {.Name = "forged"}});
    }
    std::vector<AutoPlayUser> Group(const char* userId) {
        return Hub.Last<Net_AutoPlayData>(userId).value().AutoPlayUsers;
    }
};

TEST_F(QuickMatch, RobotsFillTheTableAndThePlayerIsAFullMember) {
    Hub.Connect({.Email = "a@example.org", .Name = "Ava", .UserId = "a"});
    Ask("a");
    // The e-mail address must not go out to the group.
    EXPECT_EQ(Group("a").at(0).Profile.Email, "");
    Loop.Advance(8999ms);
    EXPECT_EQ(Registry().SessionCount(), 0u);
    // 8999 and 6001 ms make 15 s: just before 9 s there is no room yet, and by 15 s it has been
    // opened.
    Loop.Advance(6001ms);

    const RoomRecord shown = Shown("a");
    EXPECT_THAT(shown.room.Roomid, testing::MatchesRegex("autoplay_foursome_[0-9a-f]{32}"));
    EXPECT_THAT(shown.users, SizeIs(4));
    EXPECT_TRUE(shown.users[0].Profile.Name == "Ava" && shown.users[0].IsGamer && shown.users[0].IsRoomCreator);
    EXPECT_EQ(Hub.PresenceOf("a"), PelmixPlayerStatus::InGame);
    Disconnect("a");
    // Leaving the connection does not cost him his place: he is marked as disconnected and stays
    // in the room.
    EXPECT_TRUE(Room(shown.room.Roomid).users[0].IsDisconnected);
}

TEST_F(QuickMatch, APlayerWaitsInOneGroupNoHigherThanHisLevel) {
    // b joins a's group at level 100, and asking again at 200 neither moves him nor counts him
    // twice. At 50, low is kept out of that group and waits in his own.
    Ask("a", "start", 100);
    Ask("low", "start", 50);
    Ask("b", "start", 100);
    Ask("b", "start", 200);
    EXPECT_THAT(Group("a"), SizeIs(2));
    EXPECT_THAT(Group("low"), SizeIs(1));

    Disconnect("b");
    Loop.Advance(5s);
    // b's place is free after he disconnects, and within 5 s it is filled by an entry that is
    // already marked as ready.
    EXPECT_THAT(Group("a"), ElementsAre(testing::_, testing::Field(&AutoPlayUser::IsOK, true)));
    // One player withdraws and the other disconnects, so both groups lose their last person and no
    // game may start from them.
    Ask("a", "remove");
    Disconnect("low");
    Loop.Advance(1min);
    EXPECT_EQ(LiveGames, 0);
}

}  // namespace
}  // namespace pelmix
