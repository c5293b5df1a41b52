/*
 * Tests the chat client's friend gate and the chat inside a room, with fakes for the server, the
 * lobby and the window. The first fixture turns the client's events into strings in one list, so
 * that a test can compare their order as well as their content. The second hands records straight
 * to the room chat and looks at the unread marker, the window and the history. Time passes only
 * when a test advances the virtual loop.
 */
#include "chat/service/client/in_game_chat_manager.h"
#include "chat/service/client/tests/client_bed.h"

namespace pelmix::chat {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct FriendGate : ClientBed {
    FriendGate() {
        Listening += Client.ChatMessageReceived.Subscribe(
            [this](const ChatMessage& message) { Asked.push_back("from " + message.FromUserId); });
        Listening +=
            Client.PrivateChatRevoked.Subscribe([this](const std::string& id) { Asked.push_back("revoked " + id); });
        Listening += Client.InitialConversations.Subscribe([this](const std::vector<ConversationPreview>& previews) {
            for (const ConversationPreview& preview : previews) Asked.push_back("row " + preview.PeerId);
        });
    }

    void Receive(const std::string& from, ChatAction action = ChatAction::Send) {
        Server.PacketReceived(Packet_Chat{ChatMessage{.FromUserId = from, .ToUserId = "me", .Action = action}});
    }

    // A member of the derived fixture, so it is destroyed before the Client whose events it
    // listens to.
    Subscriptions Listening;
};

TEST_F(FriendGate, HoldsAMessageUntilItsSenderProvesToBeAFriend) {
    LogIn();
    Receive("ali");
    Loop.Advance(1900ms);
    EXPECT_THAT(Asked, IsEmpty());
    Client.SetFriendList({"ali"});
    EXPECT_THAT(Asked, ElementsAre("from ali"));
    EXPECT_EQ(Client.TotalUnread(), 1);

    // By now 3.8 seconds have passed since the login but only 1.9 since the friend list. The
    // window of two seconds counts from the list, so it closes with the next 100 ms.
    Loop.Advance(1900ms);
    EXPECT_TRUE(Client.CanChatWith("stranger")) << "each friend list opens the window anew";
    Loop.Advance(100ms);
    EXPECT_FALSE(Client.CanChatWith("stranger"));
}

TEST_F(FriendGate, TurnsEachStrangerAwayOnceAndClearsHisConversation) {
    Client.SetFriendList({"ali"});
    LogIn({{.PeerId = "ali", .UnreadCount = 2}, {.PeerId = "old", .UnreadCount = 5}});
    Receive("new");
    // A second message from the same stranger must not bring a second "revoked new".
    Receive("new");
    Loop.Advance(2s);
    Receive("typist", ChatAction::Typing);
    Receive("old");

    // "old" is turned away at login, before the conversations are announced, and its five unread
    // messages do not count. The typing stranger leaves no trace.
    EXPECT_THAT(Asked, ElementsAre("revoked old", "row ali", "revoked new"));
    EXPECT_EQ(Client.TotalUnread(), 2);
    const auto cleared = Server.Take<Packet_Chat>();
    ASSERT_EQ(cleared.size(), 2u);
    EXPECT_TRUE(cleared[1].Message->Action == ChatAction::DeleteChat && cleared[1].Message->ToUserId == "new");
}

TEST_F(FriendGate, HoldsTwoHundredMessagesAtMostAndJudgesNobodyWhileDisconnected) {
    LogIn({{.PeerId = "ali"}});
    for (int n = 0; n < 201; ++n) Receive("ali");
    Server.Disconnect();
    Loop.Advance(1min);
    EXPECT_THAT(Asked, IsEmpty());
    Client.SetFriendList({"ali"});
    // 201 messages came and 200 were held. The minute offline used up nobody's window, so the late
    // friend list still lets them in.
    EXPECT_EQ(Client.TotalUnread(), 200);
}

TEST_F(FriendGate, TheConversationOnScreenHasNothingUnread) {
    Client.FriendGateEnabled = false;
    LogIn();
    for (const char* from : {"ali", "reza", "me"}) Receive(from);
    // The user's own message does not count, which leaves one from "ali" and one from "reza".
    // Putting "ali" on screen takes his away, and his next one adds nothing.
    EXPECT_EQ(Client.TotalUnread(), 2);
    Client.SetActivePeer("ali");
    Receive("ali");
    EXPECT_EQ(Client.TotalUnread(), 1);
}

struct RoomChat : ClientBed {
    RoomChat() { Chat.SetWindow(&Window); }

    void React(ChatAction action, const std::string& emoji) {
        // The id is that of Line, which is how the reaction finds the message it belongs to.
        Chat.HandleIncoming({{.Id = 1, .Reactions = {{"reza", emoji}}, .ReactorId = "reza", .Action = action}, "room"});
    }

    InGameChatManager Chat{Client, Lobby};
    const ChatMessage Line{.Id = 1, .FromUserId = "ali", .GroupId = "room", .Action = ChatAction::Send};
};

TEST_F(RoomChat, OnlyOthersLinesOfTheCurrentRoomRaiseTheMarker) {
    Chat.RegisterRoom("room");
    Chat.SendText("سلام");
    // Plays the server that sends the user's own line back to him.
    Chat.HandleIncoming(*Lobby.Sent.at(0).As<Net_GameChatMessage>());
    Chat.HandleIncoming({Line, "elsewhere"});
    EXPECT_FALSE(Lobby.Unread);

    // An empty room id counts as the current room.
    Chat.HandleIncoming({Line, ""});
    EXPECT_TRUE(Lobby.Unread);
    Chat.OpenInGameChat("room", "");
    EXPECT_FALSE(Lobby.Unread);
    // The user's own line and the one from "ali": the echo is not doubled, and the line from
    // "elsewhere" is not kept.
    EXPECT_EQ(Window.Lines.size(), 2u);

    Chat.RegisterRoom("next");
    EXPECT_EQ(Window.RoomId, "next");
    EXPECT_THAT(Window.Lines, IsEmpty());
}

TEST_F(RoomChat, ALineKeepsOneReactionAUserWhetherOrNotTheWindowIsOpen) {
    Chat.HandleIncoming({Line, "room"});
    React(ChatAction::AddReaction, "👍");
    Chat.OpenInGameChat("room", "");
    // The first reaction came while the window was closed and this one while it is open; in both
    // cases the newer one replaces the older.
    React(ChatAction::AddReaction, "❤");
    EXPECT_THAT(Chat.History().at(0).Reactions, ElementsAre(testing::Field(&Reaction::Emoji, "❤")));
    React(ChatAction::RemoveReaction, "❤");
    EXPECT_THAT(Chat.History().at(0).Reactions, IsEmpty());
}

}  // namespace
}  // namespace pelmix::chat
