/*
 * Lets users hold private conversations over the server bed and looks at what each side receives,
 * lists and loads. A and B are logged in at the start; further logins under the same names replace
 * those connections. Most tests send through Do, take the actions that arrived, and compare
 * previews or pages with them, since these are computed from the stored conversation. The last
 * test concerns the stall watch alone and needs no server.
 */
#include <gmock/gmock.h>

#include "chat/service/server/stall_watch.h"
#include "chat/service/server/tests/server_bed.h"
#include "platform/async/system_clock.h"
#include "platform/crypto/crypto.h"
#include "platform/text/encoding.h"

namespace pelmix::chat {
namespace {

using enum ChatAction;
using testing::ElementsAre;
using testing::IsEmpty;

// Random bytes keep their size under compression. 25,000 of them become 33,336 characters, which
// cannot shrink below about 25,000 bytes, so size limits are really reached.
std::string Incompressible(std::size_t bytes) {
    return ToBase64(SecureRandomBytes(bytes));
}

struct PrivateChat : testing::Test, ServerBed {
    PrivateChat() : ServerBed({.MaxPrivateHistory = 45}) {}

    // Reads the first entry, so it suits users with a single conversation and throws when there is
    // none.
    int UnreadOf(BedPeer& user) { return user.Previews().at(0).UnreadCount; }

    BedPeer& A = LogIn("a");
    BedPeer& B = LogIn("b");
};

TEST_F(PrivateChat, ActsOnlyForTheUserThatAConnectionLoggedInAs) {
    BedPeer& stranger = Connect("a");
    // One forger never logged in and the other did so as somebody else. Both claim to be "a" in
    // every way that a packet allows, and the last packet holds no message at all.
    for (BedPeer* forger : {&stranger, &B}) {
        forger->Inbox.clear();
        forger->Say(A.Message(Send, "b", 1));
        forger->Say(Packet_RequestConversations{"a"});
        forger->Say(Packet_GroupOp{.Op = GroupOp::Create, .ActorUserId = "a"});
        forger->Say(Packet_MediaUpload{"a", "ref", "AAAA"});
        forger->Say(Packet_MediaRequest{"a", "id"});
        forger->Say(Packet_Chat{});
        Loop.RunUntilIdle();
        EXPECT_THAT(forger->Inbox, IsEmpty());
    }
    EXPECT_THAT(A.Previews(), IsEmpty());
}

TEST_F(PrivateChat, ASecondPhoneTakesOverWithoutAnOfflineNotice) {
    A.Do(Send, "b", 1);
    BedPeer& second = LogIn("a");
    EXPECT_FALSE(A.IsOpen);
    // The replaced connection reports its end only after the new one has taken over. That late
    // report must not show the user as offline, so the other side sees one online notice and
    // nothing more.
    A.Leave();
    EXPECT_THAT(B.Take<Packet_Presence>(), ElementsAre(testing::Field(&Packet_Presence::IsOnline, true)));
    second.Leave();
    EXPECT_THAT(B.Take<Packet_Presence>(), ElementsAre(testing::Field(&Packet_Presence::IsOnline, false)));
}

TEST_F(PrivateChat, UnreadCountsFollowSendsEditsDeletesAndTrimming) {
    A.Do(Send, "b", 1);
    A.Do(Send, "b", 2);
    // The sender gets its own message back, followed by the receipt, because the recipient is
    // online.
    EXPECT_THAT(A.TakeActions(), ElementsAre(Send, Delivered, Send, Delivered));
    A.Do(Delete, "b", 2);
    EXPECT_EQ(UnreadOf(B), 1);
    B.Do(Seen, "a");
    EXPECT_EQ(UnreadOf(B), 0);

    // Editing a message that was already read makes it unread again and sets its state back to
    // delivered.
    A.Do(Edit, "b", 1, "new");
    EXPECT_EQ(UnreadOf(B), 1);
    const ChatMessage edited = B.Page("a").Messages.at(0);
    EXPECT_TRUE(edited.IsEdited && edited.Text == "new" && edited.State == MessageState::Delivered);

    // Fifty new messages and the edited one would make 51 unread, but those trimmed from the
    // history no longer count, which leaves 45.
    for (int id = 10; id < 60; ++id) A.Do(Send, "b", id);
    EXPECT_EQ(UnreadOf(B), 45);
}

TEST_F(PrivateChat, AnAnchorChoosesItsPageAndOnlyTheNewestPageHasThePin) {
    for (int id = 0; id < 45; ++id) A.Do(Send, "b", 100 + id);
    B.Do(Pin, "a", 103);
    const Packet_MessagePage anchored = B.Page("a", 1, 110);
    // Pages hold 20 messages and count from the newest: 125 to 144, then 105 to 124, then 100 to
    // 104. Id 110 is on the second, which overrides the requested page 1.
    EXPECT_EQ(anchored.PageIndex, 2);
    EXPECT_EQ(anchored.Messages.front().Id, 105);
    EXPECT_FALSE(anchored.HasPin);
    EXPECT_EQ(B.Page("a").PinnedMessage.value().Id, 103);
    // Page 4 is the first one past the end. The largest number must not overflow when the position
    // is computed, and the smallest is treated as the newest page.
    for (const int page : {4, INT_MAX}) EXPECT_THAT(B.Page("a", page).Messages, IsEmpty());
    EXPECT_EQ(B.Page("a", INT_MIN).Messages.back().Id, 144);
    EXPECT_THAT(B.Page("nobody").Messages, IsEmpty());
}

TEST_F(PrivateChat, ThePinFollowsAnEditAndGoesWithItsMessage) {
    A.Do(Send, "b", 1, "old");
    A.Do(Pin, "b", 1);
    A.Do(Edit, "b", 1, "new");
    EXPECT_EQ(B.Page("a").PinnedMessage.value().Text, "new");
    // The pin is a copy of the message, so the edit has to reach it in the store as well.
    EXPECT_EQ(Db.GetConversation("a", "b")->PinnedMessage->Text, "new");

    B.Inbox.clear();
    A.Do(Delete, "b", 1);
    EXPECT_THAT(B.TakeActions(), ElementsAre(Unpin, Delete));
}

TEST_F(PrivateChat, EachOfTheTwoHoldsOneReactionAndNobodyElseAny) {
    A.Do(Send, "b", 1);
    // The packet is a copy of A's message whoever reacts, so the actor is named by ReactorId and
    // not by the sender. The result joins user and emoji in stored order.
    const auto react = [&](BedPeer& user, ChatAction action, const char* emoji) {
        ChatMessage copy = A.Message(action, "b", 1);
        copy.ReactorId = user.UserId;
        copy.Reactions = {{user.UserId, emoji}};
        user.Say(copy);
        std::string all;
        const ChatMessage stored = A.Page("b").Messages.at(0);
        for (const Reaction& reaction : stored.Reactions) all += reaction.UserId + reaction.Emoji;
        return all;
    };
    EXPECT_EQ(react(B, AddReaction, "👍"), "b👍");
    EXPECT_EQ(react(A, AddReaction, "❤"), "b👍a❤");
    // A new reaction replaces the user's former one and moves to the end.
    EXPECT_EQ(react(B, AddReaction, "😂"), "a❤b😂");
    EXPECT_EQ(B.Take<Packet_Chat>().back().Message->Reactions.size(), 2u);
    // A third user's reaction to this conversation is ignored, although the login is genuine.
    EXPECT_EQ(react(LogIn("c"), AddReaction, "👌"), "a❤b😂");
    EXPECT_EQ(react(A, RemoveReaction, "❤"), "b😂");
}

TEST_F(PrivateChat, ClearingIsForOneUserAndDeletingForBoth) {
    B.Do(Send, "a", 1);
    B.Do(Pin, "a", 1);
    A.Do(DeleteChat, "b");
    EXPECT_THAT(A.Previews(), IsEmpty());

    // A new message brings the cleared conversation back for A, but without the older message, its
    // unread count or its pin. B still sees everything.
    B.Do(Send, "a", 2);
    EXPECT_EQ(UnreadOf(A), 1);
    EXPECT_EQ(A.Page("b").Messages.size(), 1u);
    EXPECT_FALSE(A.Page("b").HasPin);
    EXPECT_EQ(B.Page("a").Messages.size(), 2u);

    A.Do(DeleteChatForBoth, "b");
    EXPECT_EQ(B.TakeActions().back(), DeleteChatForBoth);
    EXPECT_THAT(B.Previews(), IsEmpty());
}

TEST_F(PrivateChat, AfterALoginBothListAPictureOrAVoiceMessageAsTheyDoLiveAndATextWhole) {
    const std::string longText(50, 'a');
    const std::tuple<MediaKind, std::string, std::string> cases[] = {
        {MediaKind::Voice, "", "🎤 پیامِ صوتی"},
        {MediaKind::Image, "", "📷 عکس"},
        {MediaKind::Voice, "سلام", "🎤 سلام"},
        {MediaKind::None, longText, longText},
    };
    MessageId id = 0;
    for (const auto& [kind, text, listed] : cases) {
        ChatMessage message = A.Message(Send, "b", ++id, text);
        message.Media = kind;
        if (kind != MediaKind::None) message.MediaId = "stored";
        // Each case logs in anew, for sending and for both readings, since the list under test is
        // the one inside the login's answer. A serves only to build the message.
        LogIn("a").Say(message);
        for (const char* user : {"a", "b"}) {
            const auto previews = LogIn(user).Take<Packet_LoginOk>().at(0).Conversations;
            EXPECT_EQ(previews.at(0).LastMessage, listed) << user;
        }
    }
    EXPECT_EQ(LogIn("b").Page("a").Messages.at(0).Text, "") << "the stored message keeps its own text";
}

TEST_F(PrivateChat, StrangersLargeAvatarsCannotKeepAUserFromLoggingIn) {
    LogIn("modest", "AAAA").Do(Send, "victim", 1);
    // Each of these avatars has over 53,000 characters. All four conversations must still be
    // listed, and the small avatar must not be given up along with large ones.
    for (const char* stranger : {"x", "y", "z"}) LogIn(stranger, Incompressible(40'000)).Do(Send, "victim", 2);

    const auto previews = LogIn("victim").Take<Packet_LoginOk>().at(0).Conversations;
    ASSERT_EQ(previews.size(), 4u);
    EXPECT_EQ(std::ranges::find(previews, "modest", &ConversationPreview::PeerId)->AvatarData, "AAAA");
}

TEST_F(PrivateChat, AListOrAPageThatIsStillTooLongLosesItsOldestEntries) {
    // The peers are named "8" down to "4", so the order by name is the reverse of the order by
    // time. Only the two latest conversations fit.
    for (int id = 1; id <= 5; ++id) LogIn(std::to_string(9 - id)).Do(Send, "a", id, Incompressible(25'000));
    EXPECT_THAT(A.Previews(), ElementsAre(testing::Field(&ConversationPreview::PeerId, "5"),
                                          testing::Field(&ConversationPreview::PeerId, "4")));

    for (int id = 1; id <= 5; ++id) B.Do(Send, "a", id, Incompressible(25'000));
    EXPECT_THAT(A.Page("b").Messages,
                ElementsAre(testing::Field(&ChatMessage::Id, 4), testing::Field(&ChatMessage::Id, 5)));
}

TEST(StallWatch, ReportsAnActionThatHoldsItsExecutorUp) {
    SystemClock clock;
    // The clock jumps an hour without waiting. As it also follows real time, the report may come
    // out slightly longer.
    VirtualLoop loop;
    StallWatch watch(clock, loop);
    Duration reported{};
    const Subscription listening = watch.Stalled.Subscribe([&](Duration taken) { reported = taken; });
    watch.Post([&] { clock.Skip(1h); });
    loop.RunUntilIdle();
    EXPECT_GE(reported, 1h);
}

}  // namespace
}  // namespace pelmix::chat
