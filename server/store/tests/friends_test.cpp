/*
 * Covers friendships, requests, blocks, private conversations and group chats. The calls are made
 * in pairs where the store keeps a list on each side, and both accounts are checked afterwards.
 * The Group tests build on the users that Friendship has set up, and conversations are read back
 * after a second Start to see that they were stored.
 */
#include "server/store/tests/store_fixture.h"

namespace pelmix {
namespace {

class Friendship : public StoreTest {
protected:
    void SetUp() override {
        SeedUsers({"a", "b", "c", Owner});
        Start();
        Login("b");
    }

    // A block takes two calls, for the list of the one who blocks and for the list of the one
    // blocked.
    void Block(Id blocker, Id blocked) {
        Db->AddToBlockList({.Reciver = blocked, .Sender = blocker});
        Db->AddToBlockMeList({.Reciver = blocked, .Sender = blocker});
    }
};

TEST_F(Friendship, AcceptingOneRequestLeavesTheOtherWhateverTheirIds) {
    // The ids of the two requests differ, are equal, or are both empty. Accepting a's request must
    // leave c's alone even when the id cannot tell them apart, so the sender has to count too.
    for (const auto& [idOfC, idOfA] : {std::pair{"1", "2"}, {"1", "1"}, {"", ""}}) {
        Ask("c", "b", idOfC);
        Ask("a", "b", idOfA);
        Ask("a", "b", "again");
        const std::string answered = Server.Last<Net_Profile>("b")->MsgID;
        Db->MeessageWaitDeleter("b", answered);
        Db->FriendAdd("b", "a", answered);
        Db->FriendAdd("a", "b", answered);

        // In the second and third rounds a is added again, and the list still holds him once.
        EXPECT_THAT(Account("b").FriendList.ToVector(), ElementsAre("a"));
        EXPECT_FALSE(Db->FindFriendRequest("b", "a"));
        EXPECT_TRUE(Db->FindFriendRequest("b", "c")) << idOfC << idOfA;
        Db->MeessageWaitDeleter("b", "");
    }
}

TEST_F(Friendship, CanBeEndedOnOneSide) {
    Befriend("a", "b");
    // Takes a out of b's list; b stays in a's.
    Db->FriendDeleter2("a", "b");
    EXPECT_TRUE(Account("a").FriendList.Contains("b"));
    EXPECT_TRUE(Account("b").FriendList.empty());
}

TEST_F(Friendship, AListOfFriendsIsSentASecondLater) {
    Login("c");
    Db->SendFriendList({{.UserId = "a"}, {.UserId = "c"}}, "b");
    Loop.Advance(600ms);
    Db->SendFriendList({{.UserId = "b"}}, "c");
    // The first list is due at 1000 ms: 600 + 399 is one short of it. The second was handed over
    // at 600, so it is due at 1600.
    Loop.Advance(399ms);
    EXPECT_FALSE(Server.Last<Net_Profile>("b"));
    Loop.Advance(1ms);
    EXPECT_EQ(Server.Last<Net_Profile>("b").value().UserId, "c");
    // The later list waits its own second.
    Loop.Advance(599ms);
    EXPECT_NE(Server.Last<Net_Profile>("c").value_or(Net_Profile()).UserId, "b");
    Loop.Advance(1ms);
    EXPECT_EQ(Server.Last<Net_Profile>("c").value().UserId, "b");
}

TEST_F(Friendship, ABlockedUserCanNeitherAskNorAcceptNorLiftHisBlock) {
    Befriend("a", "b");
    Ask("b", "a", "1");
    // The block ends the friendship on both sides and withdraws the request that b himself had
    // sent.
    Block("b", "a");
    EXPECT_TRUE(Account("a").FriendList.empty());
    EXPECT_TRUE(Account("b").FriendList.empty());
    EXPECT_FALSE(Db->FindFriendRequest("a", "b"));

    // The blocked user tries to lift the block and it has no effect: his request does not arrive,
    // and b is still in his BlockMeList. The same call made for b, further down, does lift it.
    Db->RemoveInBlockList("a", "b");
    Ask("a", "b", "2");
    EXPECT_FALSE(Db->FindFriendRequest("b", "a"));
    EXPECT_TRUE(Account("a").BlockMeList.Contains("b"));

    Db->RemoveInBlockList("b", "a");
    Ask("a", "b", "3");
    EXPECT_EQ(Db->FindFriendRequest("b", "a"), "3");
    EXPECT_TRUE(Account("a").BlockMeList.empty());
}

TEST_F(Friendship, ACappedAccountDropsItsFirstOrdinaryFriend) {
    Db->AddToTopFriend(Owner, "0");
    // Friend "0" is a top friend and does not count towards the 50. Of the ordinary ones, "1" to
    // "51", the last is one too many and pushes out "1", which leaves 50 + 1 = 51.
    for (int id = 0; id < 52; ++id) Db->FriendAdd(Owner, std::to_string(id), "");
    const TextList friends = Account(Owner).FriendList;
    EXPECT_EQ(friends.size(), 51u);
    EXPECT_TRUE(friends.Contains("0"));
    EXPECT_FALSE(friends.Contains("1"));
}

TEST_F(Friendship, AConversationLastsAsLongAsTheFriendship) {
    const Message hello{.ID = 7, .Text = "سلام", .FromUserID = "a", .ToUserID = "b", .Action = "text_message"};
    EXPECT_FALSE(Db->GetConversationsInDB(hello));
    Befriend("a", "b");
    EXPECT_TRUE(Db->GetConversationsInDB(hello));
    Db->AddToUnreadMessageInDB(hello);
    Start();
    // Asks for the list anew at each call, since the message count in Item4 changes between calls;
    // Item2 is the text of the message.
    const auto listOfB = [&] {
        Db->GetConversationDataInDB({.FromUserID = "b", .Action2 = "GetPrivateChatConversation"});
        return Server.Last<Net_ConversationData>("b")->ConversationData.PrivateChatData;
    };
    EXPECT_EQ(listOfB().at(0).Item2, "سلام");
    EXPECT_EQ(listOfB().at(0).Item4, 1);
    Db->RemoveUnreadAndMention("b", "a", 0);
    EXPECT_EQ(listOfB().at(0).Item4, 0);

    // Ending the friendship deletes the conversation for good: the store loaded afresh no longer
    // has it.
    Db->FriendDeleter("b", "a");
    Start();
    EXPECT_THAT(listOfB(), IsEmpty());
}

class Group : public Friendship {
protected:
    // The base runs first, as the group needs a started store with its users. The maker a is added
    // like the others.
    void SetUp() override {
        Friendship::SetUp();
        Db->MakeGroupChat({.Reciver = "g", .Sender = "a", .Msg = "گروه"});
        for (const char* id : {"a", "b", "c"}) Db->AddToGroup({.Reciver = "g", .Sender = id});
    }

    void Do(Id from, const char* action, Id to = "", std::uint64_t id = 0) {
        Db->GroupChatManager({.ID = id, .FromUserID = from, .ToUserID = to, .Action = action, .GroupId = "g"});
    }

    Model_GroupChatData State() { return Db->GetGroupInRam("g").value(); }
};

TEST_F(Group, KeepsTheLastThousandMessagesAndMentionsWhoeverIsRepliedTo) {
    for (std::uint64_t id = 1; id <= 1000; ++id) Do("b", "text_message", "", id);
    // The 1001st message pushes out number 1, so the list now begins at 2. As it answers a message
    // of b's, its own id, and not the 9 it replies to, is noted as a mention for b.
    Db->GroupChatManager({.ID = 1001,
                          .FromUserID = "c",
                          .Action = "text_message",
                          .GroupId = "g",
                          .ReplyMessageID = 9,
                          .ReplyMessageUserID = "b",
                          .IsGroupMessage = true});
    EXPECT_EQ(State().Messages.size(), 1000u);
    EXPECT_EQ(State().Messages.front().ID, 2u);
    Db->GetConversationDataInDB({.FromUserID = "b", .Action2 = "GetGroupChatConversation"});
    EXPECT_THAT(Server.Last<Net_ConversationData>("b")->ConversationData.PublicChatData.back().Item5,
                ElementsAre(1001));
}

TEST_F(Group, OnlyThoseInChargeModerate) {
    // An ordinary member can neither pin, nor promote himself, nor block another.
    Do("b", "pin");
    Do("b", "admin", "b");
    Do("b", "block_group_user", "c");
    EXPECT_THAT(Server.SentOf<Net_MessageChat>("b"), IsEmpty());
    EXPECT_THAT(State().AdminUsers, ElementsAre("a"));

    Do("a", "admin", "c");
    Do("b", "text_message");
    // An administrator cannot block the group's maker, but can block b. The messages b wrote go
    // with him, and adding him again does not bring him back.
    Do("c", "block_group_user", "a");
    Do("c", "block_group_user", "b");
    Do("b", "addtovoice");
    Db->AddToGroup({.Reciver = "g", .Sender = "b"});
    EXPECT_THAT(State().Users, ElementsAre("a", "c"));
    EXPECT_THAT(State().Messages, IsEmpty());
    EXPECT_EQ(Server.Last<Net_FriendMsg>("b")->msgType, CloseAppMessageType);
}

}  // namespace
}  // namespace pelmix
