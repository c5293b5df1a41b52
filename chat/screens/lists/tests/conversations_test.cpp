/*
 * Feeds server packets to a chat client and compares the rows, unread counts, toasts and outgoing
 * packets that follow. Apart from the pin store test, which needs just a folder, the tests use a
 * fresh bed and start with a login that fills the private list. Time is virtual and moves when a
 * test advances the loop, so timeouts are checked to the exact second or millisecond.
 */
#include "chat/screens/lists/tests/lists_bed.h"

namespace pelmix::chat {
namespace {

using Conversations = ListsBed;

// Counts from 1. Given to Previews, a higher number means an older conversation, so "53" is the
// oldest of Numbered(53).
Ids Numbered(int count) {
    Ids ids;
    for (int number = 1; number <= count; ++number) ids.push_back(std::to_string(number));
    return ids;
}

TEST(PinStore, KeepsAFileForEachUserAndIgnoresADamagedOne) {
    TemporaryFolder folder;
    PinStore pins(folder.Path());
    // The id holds characters that could lead out of the folder. Each of "../" becomes an
    // underscore in the expected file name, while the Persian letters, the digit and the hyphen
    // stay.
    pins.EnsureLoadedFor("../سارا-1");
    // Pinning "7" again succeeds but adds no second entry, and the file keeps the order of
    // pinning.
    EXPECT_TRUE(pins.TryPin("7") && pins.TryPin("3") && pins.TryPin("7"));
    EXPECT_EQ(ReadFile(folder / "vodarav_pins____سارا-1.json"), R"({"pins":["7","3"]})");
    // The JSON is cut off. Loading it must give no pins at all, and "7" must not linger from the
    // user before either.
    WriteFileAtomically(pins.PathFor("ali"), "{\"pins\":[\"7\",");
    pins.EnsureLoadedFor("ali");
    EXPECT_FALSE(pins.IsPinned("7"));
    pins.EnsureLoadedFor("../سارا-1");
    EXPECT_TRUE(pins.IsPinned("7"));
}

TEST_F(Conversations, NewsRisesToJustUnderThePinsAndCountsUnlessItsWindowIsOpen) {
    // The repeated "a" and the empty id must not make rows, so the list starts as a, b, c.
    LogIn(Previews({"a", "b", "c", "a", ""}));
    List.TogglePin("c");
    ReceiveFrom("b");
    EXPECT_EQ(Shown(), (Ids{"c", "b", "a"}));

    // No row exists for "d" yet. Its first message creates one, which takes the title given here
    // and is handed to the open window. Being open, "d" adds nothing to the unread total, so the 1
    // belongs to "b".
    List.OpenPrivate("d", "دارا");
    ReceiveFrom("d");
    EXPECT_EQ(Shown(), (Ids{"c", "d", "b", "a"}));
    EXPECT_EQ(Window.Adopted, "d");
    EXPECT_EQ(List.Find("d", false)->DisplayTitle, "دارا");
    EXPECT_EQ(List.TotalUnread(), 1);
    List.OnRowTapped("b", false);
    EXPECT_EQ(Window.PeerId, "b");
    EXPECT_EQ(List.TotalUnread(), 0);
}

TEST_F(Conversations, ANewListReplacesOnlyItsOwnKindAndAReplyMarksItsGroup) {
    LogIn(Previews({"a", "b"}));
    Server.PacketReceived(Packet_Conversations{true, Previews({"g", "h"}, true)});
    // Drops "a" from the private rows; the groups g and h must stay.
    Server.PacketReceived(Packet_Conversations{false, Previews({"b"})});
    EXPECT_EQ(Shown(), Ids{"b"});
    // The reply is to "me", the logged-in user, which is what sets Mention.
    Receive(
        {.FromUserId = "x", .GroupId = "h", .IsGroupMessage = true, .ReplyUserId = "me", .Action = ChatAction::Send});
    const ConversationRow first = List.AllDestinations().at(1);
    EXPECT_TRUE(first.PeerId == "h" && first.Mention && first.UnreadCount == 1);
}

TEST_F(Conversations, AMessageJustAfterTheLoginIsNotUndoneByTheLoginsOlderList) {
    // Sent without LogIn, which would let the settle time pass before the message arrives.
    Server.PacketReceived(Packet_LoginOk{"me", Previews({"a"})});
    ReceiveFrom("b");
    // Leaves the login's own packets out, so the count below covers what the settling alone sends.
    Server.Sent.clear();
    App.Loop.Advance(ChatClient::FriendSettleSeconds);
    EXPECT_THAT(Shown(), testing::Contains("b"));
    EXPECT_EQ(Server.Take<Packet_RequestConversations>().size(), 1u);
}

TEST_F(Conversations, TypingShowsForSixSecondsOrUntilTheMessage) {
    LogIn(Previews({"a"}));
    ReceiveFrom("a", ChatAction::Typing);
    App.Loop.Advance(5s);
    EXPECT_TRUE(List.Find("a", false)->Typing);
    App.Loop.Advance(1s);
    EXPECT_FALSE(List.Find("a", false)->Typing);
    // The second way for typing to end: the message itself, with no time passing.
    ReceiveFrom("a", ChatAction::Typing);
    ReceiveFrom("a");
    EXPECT_FALSE(List.Find("a", false)->Typing);
}

TEST_F(Conversations, BeyondFiftyTheOldestGoUnlessPinnedOrOpen) {
    LogIn(Previews(Numbered(53)));
    // 53 rows are three over the limit, and the oldest goes first.
    EXPECT_EQ(TakeSent(ChatAction::DeleteChat), (Ids{"53", "52", "51"}));
    EXPECT_EQ(Toast(), "حداکثر ۵۰ گفتگو؛ ۳ گفتگوی قدیمی از فهرست حذف شد");
    List.TogglePin("50");
    List.OnRowTapped("49", false);
    ReceiveFrom("new");
    // "new" makes 51 rows. "50" is pinned and "49" is open, so "48" is the oldest that may go.
    EXPECT_EQ(TakeSent(ChatAction::DeleteChat), Ids{"48"});
    EXPECT_EQ(Toast(), "حداکثر ۵۰ گفتگو؛ «name 48» از فهرست حذف شد");
}

TEST_F(Conversations, HoweverAPinnedConversationGoesItFreesItsPlace) {
    const std::function<void()> ways[] = {
        [&] { List.RemoveRow("1", false); },      [&] { List.HideConversationOneSided("1"); },
        [&] { Hub.DeleteConversationWith("1"); }, [&] { ReceiveFrom("1", ChatAction::DeleteChatForBoth); },
        [&] { Chat.PrivateChatRevoked("1"); },
    };
    // Each login brings "1" back for the next way of removing it.
    for (const auto& remove : ways) {
        LogIn(Previews({"1"}));
        List.TogglePin("1");
        remove();
        EXPECT_EQ(Shown(), Ids{});
        EXPECT_EQ(ReadFile(App.Client.Config.DataPath / "vodarav_pins_me.json"), R"({"pins":[]})");
    }

    // Ten pins fill the limit. The next login's list has none of them, so their places must be
    // free for "other".
    LogIn(Previews(Numbered(10)));
    for (const std::string& id : Numbered(10)) List.TogglePin(id);
    LogIn(Previews({"other"}));
    List.TogglePin("other");
    EXPECT_EQ(Toast(), "گفتگو سنجاق شد");
}

TEST_F(Conversations, AStrangerIsNotOpened) {
    LogIn(Previews({"a"}));
    // The bed turns the gate off. With it on and no friends known, both an existing row and a new
    // peer are refused.
    Chat.FriendGateEnabled = true;
    List.OnRowTapped("a", false);
    List.OpenPrivate("b", "بهرام");
    EXPECT_FALSE(Window.IsOpen());
    EXPECT_EQ(Toast(), "برای چت باید در لیست دوستان باشید");
}

TEST_F(Conversations, TheSearchWaitsForAPauseAndNeedsTwoCharacters) {
    std::vector<ConversationPreview> previews = Previews({"a", "b"});
    previews[1].Title = "<color=red>Reza</color> ۱۲";
    LogIn(previews);
    // Spaces around the query and letter case don't matter, and markup in a title is not searched.
    // Persian and Latin digits differ. "بَ" is one letter with a vowel mark, so it counts as a
    // single character and leaves the list whole.
    const std::pair<const char*, Ids> cases[] = {
        {" rEZ ", {"b"}}, {"z", {"a", "b"}}, {"color", {}}, {"۱۲", {"b"}}, {"12", {}}, {"بَ", {"a", "b"}},
    };
    for (const auto& [query, found] : cases) {
        const Ids before = Shown();
        List.Search.SetQuery(query);
        // One millisecond short of the 300 ms pause, the previous result must still stand.
        App.Loop.Advance(299ms);
        EXPECT_EQ(Shown(), before);
        App.Loop.Advance(1ms);
        EXPECT_EQ(Shown(), found) << query;
    }
}

}  // namespace
}  // namespace pelmix::chat
