/*
 * Checks what a client is told about the rooms it asks for: the open list and its updates, the
 * list of games to watch, and the statistics. The "reader" subscribes or asks, rooms are opened or
 * changed, and TakeLists returns what has reached him since the last call. Other tests cover when
 * a deserted room is cleaned up and why a room counts as invalid. BatchedLists repeats the
 * requests with batching on, where answers wait for the clock.
 */
#include "server/rooms/room_cleanup.h"
#include "server/rooms/tests/room_test.h"

namespace pelmix {
namespace {

// The constructors are inherited so that BatchedLists can pass its own settings.
class Lists : public RoomTest {
protected:
    using RoomTest::RoomTest;

    void MakeRooms(const std::string& type, int count, bool isPrivate = false) {
        for (int made = 0; made < count; ++made) {
            // The id holds the type, the private flag and a number, as in "moderated-false-0", and
            // serves as the creator's user id as well, so each room has its own creator.
            const std::string id = fmt::format("{}-{}-{}", type, isPrivate, made);
            MakeRoom(id, {.roomType = type, .Roomid = id, .privateset = isPrivate});
        }
    }
    void Subscribe(const char* type) { Send("reader", Net_getroomtoserver{.userId = "reader", .roomtype = type}); }
    void AskForGames(const char* type) {
        Send("reader", Net_SeeData{.Type = "sendmelist", .Type2 = type, .Net_Profile = {.UserId = "reader"}});
    }
    std::vector<Net_getroomtoserver> TakeLists() {
        // Taking the lists empties the record of all sent messages, so anything else a test wants
        // to look at must be read before.
        const auto lists = Hub.SentOf<Net_getroomtoserver>("reader");
        Hub.ClearSent();
        return lists;
    }
};

TEST_F(Lists, ASubscriberSeesRoomsChangeStartAndGoUntilHeStops) {
    Subscribe("watched");
    // A private room must not be pushed to the subscriber.
    MakeRooms("watched", 1, /*isPrivate=*/true);
    EXPECT_THAT(TakeLists(), IsEmpty());
    // A new room reaches the open list as it opens, before anybody else comes in or sits down.
    Waiting("watched", {}, 2);
    const std::vector<Net_getroomtoserver> made = TakeLists();
    ASSERT_THAT(made, SizeIs(1));
    EXPECT_EQ(made[0].AllSessions.at(0).room.Roomid, RoomId);
    EXPECT_EQ(made[0].AllSessions.at(0).roomStatus, RoomStatus::InRoom);
    Join("a");
    EXPECT_THAT(TakeLists().at(0).AllSessions.at(0).users, SizeIs(2));
    Playing("watched");
    // When the game starts, the subscriber gets the room once more, with its id but without users.
    const RoomRecord placeholder = TakeLists().back().AllSessions.at(0);
    EXPECT_TRUE(placeholder.room.Roomid == RoomId && placeholder.users.empty());

    // The type "remove" ends the subscription, so neither the end of the game nor the next join is
    // reported.
    Subscribe("remove");
    InRoom([this] { Room().EndGameWhithCancel(); });
    Join("b");
    EXPECT_THAT(TakeLists(), IsEmpty());
}

TEST_F(Lists, ABusyServerSendsShortListsAndPushesNothing) {
    MakeRooms("foursome", 160);
    MakeRooms("foursome", 5, /*isPrivate=*/true);
    MakeRooms("moderated", 30);
    Subscribe("foursome");
    // Each room travels in a message of its own, so the number of messages is the number of rooms:
    // 150 of the 160 public ones.
    EXPECT_THAT(TakeLists(), SizeIs(150));

    while (Hub.ConnectionCount() <= 700) Hub.Connect(std::to_string(Hub.ConnectionCount()));
    Subscribe("foursome");
    // With more than 700 connections the same request brings only 20 rooms.
    EXPECT_THAT(TakeLists(), SizeIs(20));
    Subscribe("moderated");
    Join("a", "moderated-false-0");
    // All 30 moderated rooms arrive, so the limit of 20 does not hold for this type. A 31st
    // message would be the push for the join, which a busy server leaves out.
    EXPECT_THAT(TakeLists(), SizeIs(30));
}

TEST_F(Lists, OnlyPublicGamesOfSomeTypesAreShownLive) {
    Playing("watched");
    Watch("watcher");
    AskForGames("foursome");
    EXPECT_EQ(Notice("reader"), RoomTexts::CannotBeWatched.Text);
    AskForGames("watched");
    EXPECT_THAT(Hub.Last<Net_SeeData>("reader").value().Net_SeeDatas.at(0).Gamers, ElementsAre("mod", "a"));
    Act("mod", SetPrivate);
    AskForGames("watched");
    // The count is still the one from before: a private game brings no further answer.
    EXPECT_THAT(Hub.SentOf<Net_SeeData>("reader"), SizeIs(1));
}

TEST_F(Lists, TheStatisticsCountRoomsAndEndSubscriptions) {
    EXPECT_EQ(Master.GetActiveGamesStats(), "No active sessions");
    Subscribe("foursome");
    OtherRoom("host");
    EXPECT_THAT(TakeLists(), SizeIs(1));
    for (const char* player : {"p1", "p2", "p3"}) {
        // QuickStart rooms begin their game at once, so p1 to p3 make three games and only the
        // host's room is waiting. The five clients are the reader, the host and these three.
        MakeRoom(
            player,
            {.roomType = player[1] == '1' ? "watched" : "moderated", .Mode = RoomMode::QuickStart, .Roomid = player});
    }
    EXPECT_EQ(Master.GetActiveGamesStats(),
              "=== Active Games === \nmoderated: 2 \nwatched: 1 \n─────────────── \nTotal Games: 3 \n"
              "=== Room Stats === \nTotal Rooms: 4 \nWaiting: 1 \nAI Rooms: 0 \nAl Clients: 5 \n");
    // Asking for the statistics has ended the reader's subscription, so the host's leaving is not
    // reported to him.
    Disconnect("host");
    EXPECT_THAT(TakeLists(), IsEmpty());
}

TEST_F(Lists, TheCleanUpRemovesAGameFromWhichEverybodyIsAway) {
    Playing("watched");
    Watch("watcher");
    Disconnect("a");
    // The two leave 10 s apart to show that the minute runs from the last one's leaving: after 59
    // s the room is still there although a has been away for 69 s, and one second later it is
    // gone. The watcher does not keep it alive.
    Loop.Advance(10s);
    Disconnect("mod");
    Loop.Advance(59s);
    EXPECT_NE(FindRoom(), nullptr);
    Loop.Advance(1s);
    EXPECT_EQ(FindRoom(), nullptr);
    EXPECT_EQ(Shown("watcher").roomStatus, RoomStatus::BackToRoom);

    // Against robots the game goes on without him, and he comes back to it.
    MakeRoom("a", {.roomType = "foursome", .Mode = RoomMode::QuickStart, .PlayerGameCapacity = 4});
    Disconnect("a");
    Loop.Advance(5min);
    ASSERT_NE(FindRoom(), nullptr);
    Login("a");
    EXPECT_FALSE(Room().GetUserById("a")->IsDisconnected);
    EXPECT_TRUE(Master.HasLiveGameSession("a"));
}

TEST(CheckInvalid, JudgesRobotRoomsMoreMildly) {
    const SessionUser person{.Profile = {.UserId = "a"}}, robot{.Profile = {.UserId = "robot1"}};
    // Each call judges a room with one session's worth of users, moderator, robot flag and status,
    // and returns the reason or nothing when the room is valid.
    const auto reason = [](std::vector<SessionUser> users, const char* modir, bool aiRoom, RoomStatus status) {
        return CheckInvalid({{.room = {.Modir = modir, .AiRoom = aiRoom}, .roomStatus = status, .users = users}});
    };
    EXPECT_EQ(reason({}, "a", true, RoomStatus::InRoom), "خالی");
    // The reasons are in Persian: empty, robot moderator, all robots, all robots in a game. A
    // robot may lead a room of robots only if the room is marked as a robot room, and then only
    // while it waits for players.
    EXPECT_EQ(reason({robot, person}, "robot1", false, RoomStatus::InRoom), "مدیر ربات");
    EXPECT_EQ(reason({robot}, "a", false, RoomStatus::InRoom), "همه ربات");
    EXPECT_EQ(reason({robot}, "robot1", true, RoomStatus::InRoom), std::nullopt);
    EXPECT_EQ(reason({robot}, "robot1", true, RoomStatus::InGame), "همه robot در بازی");
}

// Robot rooms are switched off because they would otherwise open while the clock runs and change
// the counts.
struct BatchedLists : Lists {
    BatchedLists() : Lists({.UseBatchProcessing = true, .RobotRooms = {.IsEnabled = false}}) {}
};

TEST_F(BatchedLists, AnswerTheLastRequestOnceAndSayWhenThereIsNoRoom) {
    MakeRooms("foursome", 60);
    Playing("watched");
    // Only the last request for a list counts, so the moderated one is dropped and the repeated
    // one is answered once, with 50 of the 60 rooms. The request for games to watch is kept apart
    // and answered too.
    for (const char* type : {"moderated", "foursome", "foursome"}) Subscribe(type);
    AskForGames("watched");
    // Nothing goes out until the clock moves.
    EXPECT_THAT(Hub.Sent("reader"), IsEmpty());
    Loop.Advance(2s);
    EXPECT_THAT(Hub.SentOf<Net_SeeData>("reader"), SizeIs(1));
    EXPECT_THAT(TakeLists(), SizeIs(50));

    Subscribe("moderated");
    Loop.Advance(500ms);
    // When there is no room, one message with an empty list says so.
    EXPECT_THAT(TakeLists().at(0).AllSessions, IsEmpty());
}

}  // namespace
}  // namespace pelmix
