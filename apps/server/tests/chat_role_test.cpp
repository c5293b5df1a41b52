#include <gmock/gmock.h>

#include "chat/service/client/lobby_chat.h"
#include "games/server_games.h"
#include "platform/async/system_clock.h"
#include "platform/db/db_connection.h"
#include "platform/files/files.h"
#include "platform/text/strings.h"
#include "protocol/ticket/ticket.h"
#include "testing/chat/chat_user.h"
#include "testing/postgres/postgres_cluster.h"
#include "testing/process/child_process.h"

namespace pelmix::chat {
namespace {

using testing::HasSubstr;

// The real program, and the real client against it.
struct ChatRole : testing::Test {
    ~ChatRole() override { Cluster.Start(); }

    void Launch(const std::vector<std::string>& flags = {}) {
        std::vector<std::string> command{
            "pelmix-server", "chat",       "--bind",      "127.0.0.1", "--database",
            Database,        "--data-dir", Folder.Path(), "--port",    std::to_string(Port)};
        command.insert(command.end(), flags.begin(), flags.end());
        Server.emplace(command, ChildProcess::Environment{{TicketSecretVariable, "secret"}});
    }
    void Start(const std::vector<std::string>& flags = {}) {
        Port = 0;
        Launch(flags);
        Port = Server->WaitUntilListening();
    }
    std::unique_ptr<ChatUser> LogIn(const std::string& userId) {
        auto user = std::make_unique<ChatUser>(Port, userId, Tickets.Sign({userId}));
        Previews = user->Expect<Packet_LoginOk>().Conversations;
        return user;
    }

    PostgresCluster& Cluster = PostgresCluster::Shared();
    const std::string Database = Cluster.UnusedDatabase();
    const TemporaryFolder Folder;
    SystemClock Time;
    const TicketSigner Tickets{Time, "secret"};
    std::optional<ChildProcess> Server;
    std::uint16_t Port = 0;
    std::vector<ConversationPreview> Previews;  // Of the last login.
};

TEST_F(ChatRole, ALoginWithoutTheUsersOwnGoodTicketGetsNothing) {
    Start();
    const auto real = LogIn("a");
    real->Write("b", "secret");
    const VirtualLoop past(Time.UtcNow() - TicketLifetime - 1s);
    for (const std::string& ticket : {std::string(), TicketSigner(past, "secret").Sign({"a"}), Tickets.Sign({"b"}),
                                      TicketSigner(Time, "guess").Sign({"a"})}) {
        ChatUser impostor(Port, "a", ticket);
        impostor.Client.RequestPrivateConversations();
        impostor.Network.Send(Packet_Login{});
        for (int refusal = 0; refusal < 2; ++refusal)
            EXPECT_EQ(impostor.Expect<Packet_ServerNotice>().Message, "Invalid user ID");
        EXPECT_THAT(impostor.Inbox, testing::IsEmpty());
    }
    EXPECT_EQ(real->Page("b", 1).Messages.size(), 1u);
}

TEST_F(ChatRole, AMessageWaitsForItsReaderWhoCanNeitherEditNorDeleteIt) {
    Start();
    const auto a = LogIn("a");
    ChatMessage message = a->Write("b", "سلام");
    EXPECT_EQ(message.State, MessageState::Sent);

    const auto b = LogIn("b");
    EXPECT_EQ(Previews.at(0).UnreadCount, 1);
    a->ExpectMessage(ChatAction::Delivered);
    b->Client.SendChat({.FromUserId = "b", .ToUserId = "a", .Action = ChatAction::Seen});
    a->ExpectMessage(ChatAction::Seen);

    for (const ChatAction action : {ChatAction::Edit, ChatAction::Delete}) {
        b->Client.SendChat({.Id = message.Id, .FromUserId = "b", .ToUserId = "a", .Action = action});
        b->Client.SendChat({.Id = message.Id, .FromUserId = "a", .ToUserId = "b", .Action = action});
    }
    message = b->Page("a", 1).Messages.at(0);
    EXPECT_TRUE(message.Text == "سلام" && message.State == MessageState::Seen);

    for (int n = 1; n < 45; ++n) a->Write("b", std::to_string(n));
    for (const auto [page, size] : {std::pair{1, 20u}, {2, 20u}, {3, 5u}})
        EXPECT_EQ(b->Page("a", page).Messages.size(), size);
}

TEST_F(ChatRole, HistoryPinsAndUnreadCountsSurviveAnOutageAndARestart) {
    Start();
    const auto a = LogIn("a");
    const MessageId pinned = a->Write("b", "before").Id;
    Cluster.Stop();
    a->Client.SendGroupOp({.Op = GroupOp::Create, .GroupId = "g"});
    Server->WaitForLine("[ChatDB] upsert groups/g");
    a->Write("b", "during");
    a->Client.SendChat({.Id = pinned, .FromUserId = "a", .ToUserId = "b", .Action = ChatAction::Pin});
    a->ExpectMessage(ChatAction::Pin);
    Cluster.Start();
    EXPECT_EQ(Server->Stop(), 0);

    Start();
    const auto b = LogIn("b");
    EXPECT_EQ(Previews.at(0).UnreadCount, 2);
    const Packet_MessagePage page = b->Page("a", 1);
    EXPECT_EQ(page.Messages.at(1).Text, "during");
    EXPECT_EQ(page.PinnedMessage.value().Id, pinned);
    b->Client.SendGroupOp({.Op = GroupOp::Join, .GroupId = "g"});
    EXPECT_EQ(b->Expect<Packet_GroupOp>().GroupSnapshot.value().Members.size(), 2u);
}

TEST_F(ChatRole, AGroupGoesThroughCreateJoinPostAndBlock) {
    Start();
    const auto owner = LogIn("owner"), guest = LogIn("guest");
    owner->Client.SendGroupOp({.Op = GroupOp::Create, .GroupName = "دوستان"});
    const std::string id = owner->Expect<Packet_GroupOp>().GroupId;
    EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{12}"));
    guest->Client.SendGroupOp({.Op = GroupOp::Join, .GroupId = id});
    EXPECT_EQ(guest->Expect<Packet_GroupOp>().GroupSnapshot.value().Name, "دوستان");
    guest->Write(id, "spam", true);
    EXPECT_EQ(owner->ExpectMessage(ChatAction::Send).Text, "spam");

    owner->Client.SendGroupOp({.Op = GroupOp::BlockUser, .GroupId = id, .TargetUserId = "guest"});
    EXPECT_EQ(guest->Expect<Packet_GroupOp>().Op, GroupOp::BlockUser);
    guest->Client.SendChat(guest->Client.NewMessage("more spam", true, id));
    guest->Sync();
    EXPECT_THAT(owner->Page(id, 1, true).Messages, testing::IsEmpty());
}

TEST_F(ChatRole, TheBotRunsOnlyWhenToldWhomToServe) {
    Start();
    LogIn("me");
    EXPECT_THAT(Previews, testing::IsEmpty());

    Start({"--bot-user", "me", "--bot-reply-delay", "0"});
    const auto me = LogIn("me");
    EXPECT_EQ(Previews.size(), 3u);
    me->Write("Alice", "how?");
    EXPECT_EQ(me->ExpectMessage(ChatAction::Send).FromUserId, "Alice");
    EXPECT_EQ(Server->Stop(), 0);
}

TEST_F(ChatRole, AFailedLoadEndsItBeforeThePortOpens) {
    const ConnectionSettings settings = ConnectionSettings::Parse(Database, "");
    EnsureDatabase(settings);
    DbConnection(settings).Execute("CREATE TABLE groups (unexpected TEXT)");
    Launch();
    EXPECT_EQ(Server->Wait(), 1);
    EXPECT_THAT(Server->Output(), AllOf(HasSubstr("[ChatDB] LoadAll failed"), Not(HasSubstr("listening"))));
}

// The shooter lobby's channels, which the server opens itself.
TEST_F(ChatRole, LobbyChannelsTakeAnySignedInUserKeepTheirHistoryAndAreNobodysGroups) {
    Start({"--lobby-channel", "lobby", "--lobby-channel", "lobby-help"});
    const auto a = LogIn("a");
    const auto b = LogIn("b");
    for (ChatUser* user : {a.get(), b.get()}) {
        user->Client.EnterLobbyChannel("lobby", 10);
        EXPECT_TRUE(user->Expect<Packet_LobbyChannelState>().Entered);
    }
    // The sender is the connection's user, whatever the line says, under the name that he has now; neither a line
    // nor a name breaks a panel.
    a->Network.Send(Packet_LobbyLine{
        {.Channel = "lobby", .Text = "سلام\nبچه‌ها", .FromUserId = "b", .FromName = "آرش\nB"}});
    for (ChatUser* user : {a.get(), b.get()}) {
        const LobbyLine line = user->Expect<Packet_LobbyLine>().Line;
        EXPECT_EQ(line.FromUserId, "a");
        EXPECT_EQ(line.FromName, "آرش B");
        EXPECT_EQ(line.Text, "سلام بچه‌ها");
    }
    // Somebody outside the channel neither hears it nor speaks in it; nor does anybody in a channel that the server
    // never opened.
    const auto c = LogIn("c");
    c->Client.SendLobbyLine("lobby", "I am not in it");
    c->Client.EnterLobbyChannel("made-up", 10);
    EXPECT_FALSE(c->Expect<Packet_LobbyChannelState>().Entered);
    c->Client.SendLobbyLine("made-up", "nor here");
    b->Client.LeaveLobbyChannel("lobby");
    EXPECT_FALSE(b->Expect<Packet_LobbyChannelState>().Entered);
    a->Client.SendLobbyLine("lobby", "second");
    EXPECT_EQ(a->Expect<Packet_LobbyLine>().Line.Text, "second");

    // Entering gives the last lines, oldest first.
    c->Client.EnterLobbyChannel("lobby", 1);
    const auto entered = c->Expect<Packet_LobbyChannelState>();
    ASSERT_EQ(entered.History.size(), 1u);
    EXPECT_EQ(entered.History[0].Text, "second");
    c->Client.EnterLobbyChannel("lobby", 50);
    EXPECT_EQ(c->Expect<Packet_LobbyChannelState>().History.size(), 2u);
    for (ChatUser* user : {a.get(), b.get(), c.get()}) {
        user->Sync();
        EXPECT_THAT(user->Inbox, testing::IsEmpty()) << user->Client.MyUserId;
        user->Client.RequestGroupConversations();
        EXPECT_THAT(user->Expect<Packet_Conversations>().Items, testing::IsEmpty());
    }
}

// The first of the channels that the chat server opens unless it is given others: the shooter lobby's.
std::string DefaultChannel() {
    return GamesLobbyChannels().front();
}

// Two phones' lobby chats against the real server: a line of one reaches the other, and a third sees it on entering.
TEST_F(ChatRole, TwoLobbyChatsTalkInAChannelAndALateComerSeesItsHistory) {
    Start();
    const auto a = LogIn("a");
    const auto b = LogIn("b");
    zv_LobbyChat sara(a->Client, {DefaultChannel()});
    zv_LobbyChat dara(b->Client, {DefaultChannel()});
    sara.Connect();
    dara.Connect();
    a->PollUntil([&] { return !sara.Channels().empty(); }, "the channel");
    b->PollUntil([&] { return !dara.Channels().empty(); }, "the channel");
    sara.SendChatMessage("salaam, kasi hast?");
    b->PollUntil([&] { return dara.CurrentChannelText.find("kasi hast?") != std::string::npos; }, "Sara's line");
    EXPECT_NE(dara.CurrentChannelText.find("name of a"), std::string::npos);

    const auto c = LogIn("c");
    zv_LobbyChat nima(c->Client, {DefaultChannel()}, 10);
    nima.Connect();
    c->PollUntil([&] { return nima.CurrentChannelText.find("kasi hast?") != std::string::npos; }, "the history");
    EXPECT_EQ(nima.ChannelText, ToUpper(DefaultChannel()));
}

}  // namespace
}  // namespace pelmix::chat
