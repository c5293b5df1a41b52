/*
 * Runs a whole server with scripted clients and checks what becomes of the records they send:
 * which are answered, relayed, refused or dropped. The fixture logs in ali and sara under
 * tightened limits, and the tests talk through them or through clients of their own. Sync() waits
 * for the server's answer, so that what was sent before it on that connection has been handled
 * when an inbox is read.
 */
#include <gmock/gmock.h>

#include "platform/log/log_capture.h"
#include "protocol/chat_message.h"
#include "protocol/clan_records.h"
#include "protocol/frame.h"
#include "protocol/notice_records.h"
#include "protocol/reserved_records.h"
#include "protocol/ticket/ticket.h"
#include "protocol/voice_records.h"
#include "server/hub/server_code.h"
#include "server/hub/tests/hub_games.h"
#include "testing/server/eventually.h"
#include "testing/server/test_server.h"

namespace pelmix {
namespace {

constexpr char PleaseUpdate[] = "لطفا از مایکت بروزرسانی کنید";

struct Dispatch : testing::Test {
    static void Configure(ServerSettings& settings) {
        // This is 1 MiB. The 2 MiB of blanks in the stranger's record below compress to little but
        // inflate past it.
        settings.MaxInflatedBytes = 1 << 20;
        settings.Dispatch.MaxConnections = true;
        // The two users of the fixture are not more than 2, so it takes a third to make the server
        // full.
        settings.Dispatch.FullAbove = 2;
    }
    static void AddFeature(ServerCode& server) {
        server.Hooks().RegisterServer<Net_testmsg>([&server](const Net_testmsg&, const conection& sender, auto& peer) {
            server.SendDatatoClient(Net_testmsg{.Msg = sender.userid}, peer);
        });
    }

    // Declared before the server, so it is made first and destroyed last and captures the server's
    // whole life.
    LogCapture Logged;
    TestServer Server{{.Configure = Configure, .Prepare = AddFeature, .Games = HubGames}};
    const std::unique_ptr<ScriptedClient> Ali = Server.LogIn("ali");
    const std::unique_ptr<ScriptedClient> Sara = Server.LogIn("sara");
};

TEST_F(Dispatch, AStrangerGetsOnlyHisKeepAliveEvenAfterGarbage) {
    const auto stranger = Server.Connect();
    stranger->SendRaw("\xFE\xFF\xFF\xFF\xFF\x7F no frame");
    stranger->SendRaw(FramePayload("no GZip, however long it is"));
    stranger->SendRaw(FramePayload(Comperesor::CompressString("{no JSON")));
    stranger->Send(Net_userinformation{.Name = std::string(2 << 20, ' '), .deviceid = "bomb", .type = "deviceid"});
    stranger->Send(Net_testmsg());
    stranger->Send(Net_TicketRequest());
    stranger->Send(Net_getuserToserver());
    // An answer here shows that the garbage did not cost the peer its connection.
    stranger->Sync();

    EXPECT_TRUE(stranger->Inbox().empty());
    EXPECT_EQ(Server.Code().ReceivePool().TotalErrors(), 3);
}

TEST_F(Dispatch, APeerThatStopsReadingIsDroppedAtTheBacklogLimit) {
    // Polled only until it is connected. After that it reads nothing, so what is sent to it piles
    // up.
    LiteNetClient deaf(DefaultConnectionKey);
    deaf.Connect("127.0.0.1", Server.Port());
    ASSERT_TRUE(Eventually([&] { return deaf.Poll(), deaf.IsConnected(); }));
    // Logging in with sara's device takes over her account: her id now leads to the deaf peer, and
    // her first client learns of it by the Net_FriendMsg.
    deaf.SendReliable(EncodePayload(Net_userinformation{.deviceid = "sara", .type = "deviceid"}));
    Sara->Expect<Net_FriendMsg>();
    const PeerPtr peer = Server.Code().ncShoter(Sara->UserId());

    for (int i = 0; i < 5100; ++i) Ali->Send(Net_Speack{.UserID = Ali->UserId(), .GamerList = {Sara->UserId()}});
    Ali->Sync();
    // The relays may still be on their way to the deaf peer's mailbox when the sender's own answer comes.
    EXPECT_TRUE(Eventually([&] { return Logged.Count("kicked due to backlog overflow") > 0; }));
    EXPECT_TRUE(Eventually([&] { return peer->Backlog() == 0 && !Server.Code().VojodDarNcList(Sara->UserId()); }));
    EXPECT_EQ(Logged.Count("kicked due to backlog overflow"), 1);
}

TEST_F(Dispatch, RelaysReachEachReceiverOnceAndStopBouncing) {
    // The same id 6000 times must still bring sara a single record.
    const std::vector<std::string> crowd(6000, Sara->UserId());
    Ali->Send(Net_Speack{.UserID = Ali->UserId(), .GamerList = crowd});
    Ali->Send(Net_Davat{.Sender = Ali->UserId(), .Reciver = Sara->UserId()});
    // A relay adds one to NumSend: 28 arrives as 29, while 29 is not passed on any more. The
    // largest int must be refused before the addition, which would overflow.
    for (const int hops : {28, 29, std::numeric_limits<int>::max()}) {
        Ali->Send(Net_SetMeViceChatServer{.NumSend = hops, .UserID = Ali->UserId(), .GamerList = {Sara->UserId()}});
    }
    Ali->Sync();
    Sara->Sync();

    EXPECT_EQ(Sara->Received<Net_Speack>().size(), 1);
    EXPECT_EQ(Sara->Received<Net_Davat>().size(), 1);
    EXPECT_THAT(Sara->Received<Net_SetMeViceChatServer>(),
                testing::ElementsAre(testing::Field(&Net_SetMeViceChatServer::NumSend, 29)));
}

TEST_F(Dispatch, ATicketNamesTheUserAndTheClanThatHeOwns) {
    const auto holderFor = [this](ScriptedClient& client) {
        client.Send(Net_TicketRequest{.RequestId = 7});
        const auto answer = client.Expect<Net_Ticket>();
        EXPECT_EQ(answer.RequestId, 7);
        // Checked with the server's own clock and secret; value() throws when the ticket does not
        // pass.
        return TicketSigner(Server.Time(), TestServer::TicketSecret).Check(answer.Ticket).value();
    };
    Ali->Send(Net_Clan{.ActionType = ClanAction::MakeClan, .Name = "clan", .Sender = Ali->UserId()});
    const Text clanId = Ali->Expect<Net_Clan>().ClanTarget->ID;
    Net_Invite invite{.ClanID = clanId, .TargetUserID = Sara->UserId(), .SenderUserID = Ali->UserId()};
    Ali->Send(invite);
    invite = Sara->Expect<Net_Invite>();
    invite.State = 1;
    Sara->Send(invite);

    EXPECT_EQ(holderFor(*Ali).OwnedClanId, clanId);
    // Sara was invited into the clan but did not make it, so she is not the first in its
    // AdminList.
    EXPECT_EQ(holderFor(*Sara).OwnedClanId, "");
    EXPECT_EQ(holderFor(*Sara).UserId, Sara->UserId());
}

TEST_F(Dispatch, AFeatureGetsItsOwnRecords) {
    Ali->Send(Net_testmsg());
    EXPECT_EQ(Ali->Expect<Net_testmsg>().Msg, Ali->UserId());
}

TEST_F(Dispatch, AnOldClientAndAFullServerAreRefusedWithANotice) {
    // He is the third user: while he stays connected, 3 is above FullAbove and the card game's
    // room list below is refused.
    const auto old = Server.Connect();
    old->LogIn("old", "107");
    old->Send(Net_GetSavedGame{.UserID = old->UserId()});
    old->ExpectNotice(PleaseUpdate);

    Ali->Send(Net_getroomtoserver{.userId = Ali->UserId(), .roomtype = CardGame});
    EXPECT_EQ(Ali->Expect<Net_AppUpdate>().Msg, Server.Settings.Dispatch.ServerFullMessage);
    // RolesGame is marked ServedWhenBusy, so its list is served by the same full server.
    Ali->Send(Net_getroomtoserver{.userId = Ali->UserId(), .roomtype = RolesGame});
    Ali->Sync();
    EXPECT_TRUE(Ali->Received<Net_AppUpdate>().empty());
}

TEST_F(Dispatch, SavedGamesOfHiddenRolesAreCountedForEachSide) {
    const struct {
        const char* Type;
        const char* Info;
    } cases[] = {{RolesGame.c_str(), "0|0|0|100|1|1"}, {CardGame, "100|1|1"}};
    // Ali wins one game of each type. For hidden roles the answer has six fields, with his win as
    // Mafia in the last three and zeros in the first; for the card game it has only three.
    for (const auto& [type, info] : cases) {
        Server.Code().Db().SaveGame(std::string("room-") + type, type, Server.Time().UtcNow(),
                                    {{.userId = Ali->UserId(), .type = "Mafia"}},
                                    {{.userId = Sara->UserId(), .type = "Citizen"}, {.userId = "robot1"}}, "");
        Ali->Send(Net_GetSavedGame{.UserID = Ali->UserId(), .GameType = type});
        EXPECT_EQ(Ali->Expect<Net_GetSavedGame>().Info, info) << type;
    }
}

TEST_F(Dispatch, ARoomIsMadeJoinedTalkedInAndLeftByALogout) {
    const auto hasMembers = [](size_t count) {
        return [count](const Net_RoomOrGameData& update) { return update.RoomData.users.size() == count; };
    };
    Ali->Send(Net_primaryRoom{
        .roomName = "room", .roomType = CardGame, .Modir = Ali->UserId(), .Roomid = "1", .PlayerGameCapacity = 4});
    Ali->Expect<Net_RoomOrGameData>();
    Sara->Send(Net_UpdateRoom{.ActionType = RoomActionType::AddToRoom, .Profile = Sara->Profile(), .roomid = "1"});
    Ali->Expect<Net_RoomOrGameData>(hasMembers(2));

    Sara->Send(Net_GameChatMessage{.Message = {.Text = "سلام", .FromUserId = Sara->UserId()}, .RoomId = "1"});
    EXPECT_EQ(Ali->Expect<Net_GameChatMessage>().Message.Text, "سلام");

    // A reaction bears its line's author, so it is the reactor who must be the sender.
    for (const std::string& reactor : {Ali->UserId(), Sara->UserId()}) {
        const ChatMessage reaction{
            .FromUserId = Ali->UserId(), .ReactorId = reactor, .Action = ChatAction::AddReaction};
        Sara->Send(Net_GameChatMessage{reaction, "1"});
    }
    // The reaction that sara sent in ali's name went out first, so finding hers here shows that
    // the other was not relayed.
    EXPECT_EQ(Ali->Expect<Net_GameChatMessage>().Message.ReactorId, Sara->UserId());

    // Updates from when ali was alone in the room also have one user; left in the inbox, one could
    // be taken for the update after the logout.
    Ali->ClearInbox();
    Sara->Send(Net_DisConnect());
    Sara->WaitUntilDisconnected();
    Ali->Expect<Net_RoomOrGameData>(hasMembers(1));
}

TEST_F(Dispatch, ThePeriodicWorkReportsAndRemovesTheWatchdogsFile) {
    const std::filesystem::path live = Server.Settings.DataFolder / "SystemLive.txt";
    WriteFileAtomically(live, "");
    // The server's clock jumps by LiveCheckPeriod, which makes the timers fire without a real
    // wait.
    Server.Skip(60s);
    EXPECT_TRUE(Eventually([&] { return !exists(live) && Logged.Contains("[Server] Connected: 2"); }));
    EXPECT_TRUE(exists(Server.Settings.DataFolder / "error_log.txt"));
}

}  // namespace
}  // namespace pelmix
