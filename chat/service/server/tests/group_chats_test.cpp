/*
 * Plays group conversations and the test bot through the server core, with each user acting by
 * packets and the results read from inboxes, pages, previews or the store. GroupChat starts each
 * test with an owner, an admin and a plain member whose inboxes are empty, so whatever arrives
 * later was caused by the test itself. A refusal shows as silence, which is why many checks expect
 * an empty inbox. TestBot adds a bot to the same server and moves the virtual clock on to get its
 * answers.
 */
#include <gmock/gmock.h>

#include "chat/service/server/chat_test_bot.h"
#include "chat/service/server/tests/server_bed.h"
#include "platform/text/encoding.h"

namespace pelmix::chat {
namespace {

using enum ChatAction;
using testing::ElementsAre;
using testing::IsEmpty;

struct GroupChat : testing::Test, ServerBed {
    // Three messages are enough to fill the history, so a fourth shows the trimming. The base and
    // the logins below are ready before this body runs.
    GroupChat() : ServerBed({.MaxGroupHistory = 3}) {
        Op(Owner, GroupOp::Create);
        Op(Admin, GroupOp::Join);
        Op(Member, GroupOp::Join);
        Op(Owner, GroupOp::MakeAdmin, "admin");
        for (const auto& peer : Peers) peer->Inbox.clear();
    }

    // The actor signs with the id that it logged in with. The "#" in the group's id matters, since
    // BedPeer::Message tells groups from users by it.
    static void Op(BedPeer& actor, GroupOp op, const std::string& target = "", MessageId id = 0) {
        actor.Say(Packet_GroupOp{op, "#g", "Friends", actor.UserId, target, id});
    }
    ChatGroup& Group() { return *Db.GetGroup("#g"); }

    // The references stay valid while more users log in, because the bed holds each peer behind a
    // shared pointer.
    BedPeer& Owner = LogIn("owner", "AVATAR");
    BedPeer& Admin = LogIn("admin");
    BedPeer& Member = LogIn("member");
};

TEST_F(GroupChat, RefusesWhatAnActorHasNoRightTo) {
    // Besides missing rights, the rows cover operations without effect or meaning: making an admin
    // of someone who is one, creating a group that exists, and an operation with an unknown
    // number.
    const std::tuple<BedPeer*, GroupOp, const char*> refused[] = {
        {&Admin, GroupOp::MakeAdmin, "member"},  {&Admin, GroupOp::RemoveAdmin, "admin"},
        {&Owner, GroupOp::RemoveAdmin, "owner"}, {&Owner, GroupOp::MakeAdmin, "admin"},
        {&Admin, GroupOp::BlockUser, "owner"},   {&Member, GroupOp::BlockUser, "member"},
        {&Admin, GroupOp::UnblockUser, "x"},     {&Admin, GroupOp::Pin, ""},
        {&Member, GroupOp::Create, ""},          {&Owner, GroupOp{99}, ""},
    };
    for (const auto& [actor, op, target] : refused) {
        Op(*actor, op, target);
        EXPECT_THAT(actor->Inbox, IsEmpty()) << EnumName(op);
    }
    // Silence alone would not show that nothing changed, so the list of admins is compared too.
    EXPECT_THAT(Group().Admins, ElementsAre("owner", "admin"));

    Op(Owner, GroupOp::Leave);
    // A group does not stay without an owner: the remaining admin takes over.
    EXPECT_TRUE(Group().IsOwner("admin"));
    EXPECT_THAT(Owner.Previews(true), IsEmpty());
}

TEST_F(GroupChat, MessagesReachAllMembersAndTypingOnlyThosePresent) {
    // Leaving the room is not leaving the group: the member still gets the message but no longer
    // the typing signal.
    Op(Member, GroupOp::ExitRoom);
    Owner.Do(Typing, "#g");
    Owner.Do(Send, "#g", 1);
    EXPECT_THAT(Admin.TakeActions(), ElementsAre(Typing, Send));
    const auto received = Member.Take<Packet_Chat>();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].Message->SenderAvatar, "AVATAR");

    // Sending does not need membership here and does not bring it either: the member count stays
    // 3. With ids 1 to 4 and room for three, id 1 is dropped and the page begins with 2.
    for (int id = 2; id <= 4; ++id) LogIn("outsider").Do(Send, "#g", id, "hello");
    EXPECT_EQ(Member.Page("#g").Messages.front().Id, 2);
    const ConversationPreview preview = Member.Previews(true).at(0);
    EXPECT_EQ(std::tuple(preview.Title, preview.LastMessage, preview.MemberCount), std::tuple("Friends", "hello", 3));
}

TEST_F(GroupChat, AVoiceMessageIsListedAsItIsLive) {
    ChatMessage voice = Owner.Message(Send, "#g", 1);
    voice.Media = MediaKind::Voice;
    voice.MediaId = "stored";
    Owner.Say(voice);
    EXPECT_EQ(Member.Previews(true).at(0).LastMessage, "🎤 پیامِ صوتی");
}

TEST_F(GroupChat, OnlyTheAuthorEditsOrDeletesAndThePinFollows) {
    Member.Do(Send, "#g", 1, "old");
    Op(Owner, GroupOp::Pin, "", 1);
    // Even the group's owner may not change or delete another's message. Neither attempt reaches
    // the other members, as the list of actions at the end shows.
    Owner.Do(Edit, "#g", 1, "forged");
    Owner.Do(Delete, "#g", 1);
    EXPECT_EQ(Admin.Page("#g").Messages.at(0).Text, "old");

    Member.Do(Edit, "#g", 1, "new");
    EXPECT_EQ(Admin.Page("#g").PinnedMessage.value().Text, "new");
    Member.Do(Delete, "#g", 1);
    // The pin goes before its message, so that clients are never left with a pin on something
    // already deleted.
    EXPECT_THAT(Admin.TakeActions(), ElementsAre(Send, Edit, Unpin, Delete));
}

TEST_F(GroupChat, ABlockedUserCanDoNothingUntilTheOwnerUnblocksHim) {
    Op(Admin, GroupOp::BlockUser, "member");
    // Removes what the blocking itself may have sent, so that only answers to the following
    // attempts would count.
    Member.Inbox.clear();
    for (const ChatAction action : {Send, LoadPage}) Member.Do(action, "#g", 1);
    for (const GroupOp op : {GroupOp::Join, GroupOp::EnterRoom}) Op(Member, op);
    EXPECT_THAT(Member.Inbox, IsEmpty());
    EXPECT_THAT(Group().Messages, IsEmpty());

    Op(Owner, GroupOp::UnblockUser, "member");
    // Unblocking only lifts the ban. The user has to join again, which brings the members back to
    // three.
    Op(Member, GroupOp::Join);
    const ChatGroup snapshot = Member.Take<Packet_GroupOp>().at(0).GroupSnapshot.value();
    EXPECT_EQ(snapshot.Members.size(), 3u);
    EXPECT_THAT(snapshot.Admins, IsEmpty()) << "only admins learn who the admins are";
}

struct TestBot : testing::Test, ServerBed {
    // The names hold blanks, an empty entry and a duplicate on purpose: only "Bob" and "Eve" may
    // come out of them as friends.
    const TestBotSettings Settings{.Friends = {" Bob ", "", "Bob", "Eve"}, .GroupNames = {"", "X"}};
    ChatTestBot Bot{Settings, Net, Db, Core, Loop, Loop, Random(5)};
};

TEST_F(TestBot, SeedsOnlyWhatIsMissing) {
    // A second bot on the same store acts as a restart. The conversation keeps its two messages
    // instead of growing to four.
    const ChatTestBot secondStart(Settings, Net, Db, Core, Loop, Loop, Random(6));
    EXPECT_EQ(Db.GetConversation("me", "Bob")->Messages.size(), 2u);
    EXPECT_THAT(Db.GetGroup("testgroup_1")->Members, ElementsAre("Bob", "me", "Eve"));
}

TEST_F(TestBot, AnswersTextsPicturesAndGroups) {
    BedPeer& me = LogIn("me");
    // FF D8 are the first bytes of a JPEG, so the avatar must decode to a real picture.
    EXPECT_TRUE(FromBase64(me.Previews().at(0).AvatarData)->starts_with("\xFF\xD8"));
    // The bot's answer is the last chat packet to come within two seconds; those before it, such
    // as receipts, are taken and ignored.
    const auto answerTo = [&](const ChatMessage& message) {
        me.Say(message);
        Loop.Advance(2s);
        return *me.Take<Packet_Chat>().back().Message;
    };
    EXPECT_THAT(answerTo(me.Message(Send, "Bob", 1, "hi")).Text.Str(), testing::AnyOf("👍", "🙂", "ok", "Haha"));
    // Index 2 follows the two seeded messages and is the user's own, which the bot has marked as
    // read.
    EXPECT_EQ(me.Page("Bob").Messages.at(2).State, MessageState::Seen);
    EXPECT_THAT(me.Take<Packet_Presence>(), testing::Not(IsEmpty()));

    const ChatMessage picture =
        answerTo({.Id = 2, .FromUserId = "me", .ToUserId = "Eve", .Media = MediaKind::Image, .Action = Send});
    EXPECT_EQ(picture.ImageWidth, 480);
    EXPECT_EQ(*Blobs.TryGet(picture.MediaId).Base64, picture.MediaData);

    const ChatMessage inGroup =
        answerTo({.Id = 3, .FromUserId = "me", .GroupId = "testgroup_1", .IsGroupMessage = true, .Action = Send});
    EXPECT_THAT(inGroup.FromUserId.Str(), testing::AnyOf("Bob", "Eve"));
}

TEST_F(TestBot, IgnoresWhoeverOnlyClaimsToBeItsUser) {
    BedPeer& nameless = Connect("me");
    // Neither a connection without a login nor one logged in as another user gets this message
    // through, so the bot has nothing to answer even after five seconds.
    const ChatMessage forged = nameless.Message(Send, "Bob", 1, "hello");
    nameless.Say(forged);
    LogIn("other").Say(forged);
    Loop.Advance(5s);
    EXPECT_EQ(Db.GetConversation("me", "Bob")->Messages.size(), 2u);
}

}  // namespace
}  // namespace pelmix::chat
