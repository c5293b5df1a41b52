/*
 * Plays through the life of a hosted game from the members' side: who may move, watch, chat and
 * leave, and what the end of a game, a disconnection or a wrong index does to them. Requests go in
 * as protocol messages or as actions run in the room. The results are read from the messages the
 * Hub recorded, from the Store's credits and exits, and from the Events that the probe game notes.
 * Tests that go through several rounds clear these records or remove the room in between.
 */
#include "protocol/chat_message.h"
#include "protocol/game_types.h"
#include "protocol/voice_records.h"
#include "server/rooms/tests/room_test.h"

namespace pelmix {
namespace {

class Hosting : public RoomTest {
protected:
    // Who is sent a chat line of this writer.
    UserIds Readers(const std::string& writer) {
        // Earlier chat lines would count as answers to this one, so the record is emptied first.
        // Only the room's members are looked at, in the order of the room.
        Hub.ClearSent();
        Send(writer, Net_GameChatMessage{.Message = {.FromUserId = writer}, .RoomId = RoomId});
        return Room().UserIdsWhere(
            [&](auto& user) { return Hub.Last<Net_GameChatMessage>(user.Profile.UserId).has_value(); });
    }
};

TEST_F(Hosting, UnseatedMembersWatchOrWhereNobodyMayAreSentAway) {
    // In the first round the game may be watched, so the unseated bystander becomes a spectator.
    // In the second it may not, so he gets a room update instead and a later watcher gets the
    // NoSpectators notice.
    for (const bool inTeams : {false, true}) {
        Waiting(inTeams ? "teams" : "watched", {"bystander"}, 2);
        Playing("", {"mod", "a"});
        EXPECT_EQ(Room().GetSpectatorUserIds(), inTeams ? UserIds() : UserIds{"bystander"});
        EXPECT_EQ(Hub.Last<Net_UpdateRoom>("bystander").has_value(), inTeams);
        Watch("watcher");
        EXPECT_EQ(Notice("watcher") == RoomTexts::NoSpectators.Text, inTeams);
        // Both rounds use the same room id, so the first room has to go before the second is
        // opened.
        InRoom([this] { Room().RemoveSession(); });
    }
}

// Robots play on the server: no client moves for one, nor for anybody else.
TEST_F(Hosting, AMoveInAnothersNameIsDropped) {
    Playing("foursome", {"mod", "a", "robot1"});
    Watch("watcher");
    Events.clear();
    // Four names, each sent by mod and by three others, make 16 moves, of which only the two sent
    // under the sender's own name may reach the game. The watcher and the stranger get nothing
    // through.
    for (const char* named : {"mod", "a", "robot1", "robot2"}) {
        Send("mod", ProbeMove{RoomId, named});
        for (const char* sender : {"a", "watcher", "stranger"}) Send(sender, ProbeCarrier{{RoomId, named}});
    }
    EXPECT_THAT(Events, ElementsAre("mod moves for mod", "a moves for a"));
    // A record that is not a move addressed to a room is not taken, and the caller learns this
    // from the false.
    EXPECT_FALSE(Master.RouteGameMessage(ProbeState(), "mod"));
}

TEST_F(Hosting, AnIdleRoomPlaysAMoveAtOnceAndABusyOneInItsTurn) {
    Playing("foursome", {"mod", "a"});
    Events.clear();
    // The loop does not turn before the check, so the move must have been played inside this very
    // call.
    Master.RouteGameMessage(ProbeMove{RoomId, "mod"}, "mod");
    EXPECT_THAT(Events, ElementsAre("mod moves for mod"));

    // While this action runs the room is busy, so the routed move has to wait: "busy" is noted
    // first although the move was sent before it.
    Room().Run([this] {
        Master.RouteGameMessage(ProbeMove{RoomId, "a"}, "a");
        Events.push_back("busy");
    });
    Loop.RunUntilIdle();
    EXPECT_THAT(Events, ElementsAre("mod moves for mod", "busy", "a moves for a"));
}

// Robots that a moderator seats from the room screen make a game count for nobody; those of robot rooms do not.
TEST_F(Hosting, AWinOverRobotsOfTheRoomScreenIsNotCredited) {
    // Each pair holds the loser's id and whether the win is credited. The first two have the form
    // of robots seated by a moderator, in either case of letters. The robots of robot rooms count
    // like the person b.
    const std::pair<const char*, bool> cases[] = {
        {"robot1x42", false}, {"ROBOTX17", false}, {"robotboy3", true}, {"robotgirl12", true}, {"b", true}};
    for (const auto& [loser, credited] : cases) {
        Store.Credits.clear();
        Playing("foursome", {"mod", "a"});
        InRoom([this, loser] { Room().EndGame({"a"}, {loser}, {}); });
        EXPECT_EQ(Store.Credits.size(), credited ? 1u : 0u) << loser;
        InRoom([this] { Room().RemoveSession(); });
    }
}

TEST_F(Hosting, TheEndCreditsTheWinnersAndKeepsOnlyThePeopleWhoAreThere) {
    Playing("foursome", {"mod", "a", "b", "leaver", "robot1"});
    Act("leaver", ExitGame);
    Disconnect("mod");
    // With IsFinish false the game goes on and nobody is credited.
    InRoom([this] { Room().EndGame({"a"}, {"ROBOTX1"}, {}, /*IsFinish=*/false); });
    EXPECT_TRUE(Room().IsInGame() && Store.Credits.empty());

    // Repeated winners are credited once: a, a and b together with the b of the third list give
    // two names, with b first.
    InRoom([this] { Room().EndGame({"a", "a", "b"}, {"mod"}, {"b"}); });
    EXPECT_THAT(Store.Credits.at(0).Winners, ElementsAre("b", "a"));
    EXPECT_EQ(Store.Credits.at(0).GameIndex, StaticProfileManager::GetGameIndex("foursome"));
    const RoomRecord shown = Shown("b");
    // The moderator had disconnected, so he is dropped at the end and the role passes to a.
    EXPECT_EQ(std::pair(shown.roomStatus, shown.room.Modir.Str()), std::pair(RoomStatus::InRoom, std::string("a")));
    EXPECT_EQ(shown.users.at(1).Profile.Level, 30);
    // The players who stay keep their own seats, 1 and 2. Those of mod, leaver and the robot
    // become empty instead of the others moving up.
    EXPECT_THAT(Room().GetPlayerGameCompat(), ElementsAre("", "a", "b", "", ""));
    // The kept state and the ready mark belong to the finished game and must not carry over into
    // the next.
    EXPECT_FALSE(Room().users[0].LastGameStateCache || Room().users[0].IsReady);
    EXPECT_EQ(Hub.PresenceOf("a"), PelmixPlayerStatus::InRoom);
}

TEST_F(Hosting, ADisconnectedPlayerKeepsHisSeatThroughASilencingAndGetsHisStateBack) {
    Playing("foursome", {"mod", "a", "b"});
    Watch("watcher");
    for (const char* dropped : {"a", "watcher"}) Disconnect(dropped);
    Act("mod", SilentUser, "b");
    InRoom([this] { Room().BroadcastGameData(ProbeState{"missed"}, {"a"}); });
    // The disconnected player stays a member, while the watcher who dropped at the same time is
    // gone.
    EXPECT_THAT(Members(), ElementsAre("mod", "a", "b"));

    Login("a");
    // The game may follow the state with news of its own.
    const std::vector<Net_RoomOrGameData> sent = Hub.SentOf<Net_RoomOrGameData>("a");
    // This check stops the test, because the entry before the last is read next and would be out
    // of range with fewer than two.
    ASSERT_GE(sent.size(), 2u);
    // The last record is the game's own news, so the full state is the one before it.
    const Net_RoomOrGameData& back = sent.end()[-2];
    EXPECT_EQ(back.Type, RoomDataType::FullState);
    EXPECT_EQ(back.GameData.As<ProbeState>()->Label, "missed for a");
    EXPECT_EQ(sent.back().GameData.As<ProbeState>()->Label, "news for a");
    EXPECT_TRUE(back.RoomData.users[1].SeatIndex == 1 && !back.RoomData.users[1].IsDisconnected);
    EXPECT_EQ(Hub.PresenceOf("a"), PelmixPlayerStatus::InGame);
}

TEST_F(Hosting, TheThirdExitOfAnHourBarsSittingUntilTheHourTurns) {
    ExitCancels = true;
    for (int exit = 0; exit < 3; ++exit) {
        Playing("watched");
        Act("a", ExitGame);
    }
    EXPECT_THAT(Store.Exits, ElementsAre("a", "a", "a"));
    // He has left three times within the hour, so the seat is refused with a notice. The same
    // request succeeds after the hour has passed.
    Sit("a", 1);
    EXPECT_EQ(Notice("a"), RoomTexts::ExitPenalty.Text);
    EXPECT_FALSE(Room().IsUserSeated("a"));
    Loop.Advance(1h);
    Sit("a", 1);
    EXPECT_TRUE(Room().IsUserSeated("a"));
}

TEST_F(Hosting, AnExitFromARobotOrShooterGameIsFreeAndTheLastOneRemovesTheRoom) {
    for (const bool cancels : {false, true}) {
        ExitCancels = cancels;
        // Only the robot is left once mod goes, so the room must disappear, whether or not an exit
        // cancels the game.
        Playing("watched", {"mod", "robot1"});
        Act("mod", ExitGame);
        EXPECT_EQ(FindRoom(), nullptr);
        EXPECT_EQ(Hub.PresenceOf("mod"), PelmixPlayerStatus::Online);
    }
    // ExitCancels is still true from the last round, so it is the kind of game that keeps this
    // exit from being counted.
    Playing("teams");
    Act("a", ExitGame);
    EXPECT_THAT(Store.Exits, IsEmpty());
}

TEST_F(Hosting, AFineNeverCountsAnExitTwice) {
    Playing("moderated");
    Act("a", ExitGame);
    // The exit and the fine together leave a single entry, but the player is still told that he
    // was fined.
    InRoom([this] { Room().UserFine("a"); });
    EXPECT_THAT(Store.Exits, ElementsAre("a"));
    EXPECT_EQ(Notice("a"), RoomTexts::Fined.Text);
}

TEST_F(Hosting, ALeaverExitsOnceAndHisOldRoomLetsGoOfHim) {
    // The old room is ended in each of the two ways, and neither may touch a player who has
    // already moved on.
    const std::function<void()> endings[] = {[this] { Room().EndGameWhithCancel(); },
                                             [this] { Room().RemoveSession(); }};
    for (const auto& end : endings) {
        Playing("foursome", {"mod", "a", "b"});
        OtherRoom("host");
        Events.clear();
        Act("a", ExitGame);
        // a has left before he joins the other room, b has not. Joining alone makes b exit, and it
        // must not make a exit a second time.
        for (const char* mover : {"a", "b"}) Join(mover, "other");
        EXPECT_THAT(Events, ElementsAre("a exited", "b exited"));
        EXPECT_FALSE(Master.HasLiveGameSession("b"));

        InRoom(end);
        // The end of the old room must not overwrite the presence that a has from his new one.
        EXPECT_EQ(Hub.PresenceOf("a"), PelmixPlayerStatus::InRoom);
        for (const char* mover : {"a", "b"}) Disconnect(mover);
        EXPECT_THAT(Members("other"), ElementsAre("host"));
    }
}

TEST_F(Hosting, OnlyTheModeratorDecidesWhoWatches) {
    Playing("watched");
    for (const char* watcher : {"w1", "w2"}) Watch(watcher);
    EXPECT_EQ(GameDataOf<ProbeState>("w1").at(0).Label, "spectator");
    // a is a player but not the moderator, so neither his kick nor his wish for privacy has any
    // effect.
    Act("a", KickSpectator, "w1");
    Act("a", SetPrivate);
    EXPECT_THAT(Room().GetSpectatorUserIds(), ElementsAre("w1", "w2"));

    Act("mod", KickSpectator, "w1");
    EXPECT_THAT(Shown("w1").BanedList, ElementsAre("w1"));
    // A kicked spectator is barred from coming back as well, and the record he is sent already
    // lists him as banned.
    Watch("w1");
    EXPECT_EQ(Notice("w1"), RoomTexts::BlockedFromRoom.Text);

    // Going private sends the remaining spectator away and turns w3 down. Once the room is public
    // again, following a player is another way in to watch.
    Act("mod", SetPrivate);
    Watch("w3");
    EXPECT_THAT(Members(), ElementsAre("mod", "a"));
    EXPECT_EQ(Hub.PresenceOf("w2"), PelmixPlayerStatus::Online);
    Act("mod", SetPublic);
    Send("w3", Net_Follow{.FollowTarget = "a", .SenderUserID = "w3"});
    // w3 appears once, so his refused attempt never reached the game.
    EXPECT_THAT(Events, ElementsAre("w1 watches", "w2 watches", "w1 left", "w2 left", "w3 watches"));
}

TEST_F(Hosting, AChatLineNeedsAWriterAndReachesReadersWhomTheLevelAdmits) {
    Waiting("moderated", {"w1", "w2", "banned"}, 2);
    Act("mod", RemoveFromRoom, "banned");
    // ChatReceivers puts the writer and the readers to the same test, MayChat, and a writer who
    // fails it or is no member reaches nobody.
    EXPECT_THAT(Readers("w1"), ElementsAre("mod", "w1", "w2"));
    EXPECT_THAT(Readers("banned"), IsEmpty());
    EXPECT_THAT(Readers("stranger"), IsEmpty());

    Playing("moderated");
    // During a moderated game the seated players drop out of the chat on both sides: they are not
    // sent the watchers' lines and cannot write their own.
    EXPECT_THAT(Readers("w1"), ElementsAre("w1", "w2"));
    EXPECT_THAT(Readers("a"), IsEmpty());
}

TEST_F(Hosting, AVoiceSignalFromOutsideClosesItsSender) {
    Waiting("foursome", {"a"});
    for (const char* sender : {"a", "stranger"})
        Send(sender, Net_Speack{.UserID = sender, .RoomID = RoomId, .GamerList = {"mod"}});
    // Both signals name mod as receiver, but only the member's is passed on. The stranger is
    // answered with the close message instead.
    EXPECT_THAT(Hub.SentOf<Net_Speack>("mod"), SizeIs(1));
    EXPECT_EQ(Hub.Last<Net_FriendMsg>("stranger").value().msgType, CloseAppMessageType);
}

TEST_F(Hosting, FollowingFindsTheWaitingRoomEvenPastAWrongIndex) {
    Waiting("foursome", {"a"});
    OtherRoom("host");
    // The index is set wrong on purpose while a is still in his first room. Following must find
    // that room, tell the owner of the mismatch and put the index right.
    Registry().IndexUserInRoom("a", "other");
    Send(Owner, Net_Follow{.FollowTarget = "a", .SenderUserID = Owner});
    EXPECT_EQ(Hub.Last<Net_Follow>(Owner).value().ActiveRoomSession.room.Roomid, RoomId);
    EXPECT_THAT(Notice(Owner), HasSubstr("index pointed to other, real is room"));
    EXPECT_EQ(Registry().IndexedRoomId("a"), RoomId);

    // Here the owner is in no room at all, so his login has to clear the entry instead of
    // correcting it.
    Registry().IndexUserInRoom(Owner, "other");
    Hub.ClearSent();
    Login(Owner);
    EXPECT_THAT(Hub.SentOf<Net_ServerMessage>(Owner).at(0).msg, HasSubstr("BUG-C"));
    EXPECT_THAT(Notice(Owner), HasSubstr("dangling index to other cleared"));
}

}  // namespace
}  // namespace pelmix
