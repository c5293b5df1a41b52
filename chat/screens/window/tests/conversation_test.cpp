// Writing, answering and finding messages, by clicks.
#include <QBuffer>
#include <QElapsedTimer>
#include <QQuickWindow>

#include "chat/screens/window/tests/conversation_bed.h"
#include "platform/text/encoding.h"

namespace pelmix::chat {
namespace {

// Follows one message through its states, then cuts the connection and checks that the next one
// fails and cannot be edited or deleted.
TEST_F(OpenChat, AMessageIsSentDeliveredAndSeenAndFailsWithoutTheServer) {
    OpenWith(sara, ali);
    sara.WaitFor("noMessages");
    sara.SavePicture("chat-empty");
    const QString first = Write(sara, "<b>سلام</b> Ali، ساعت 8:30 بازی؟ 🌹");
    sara.WaitFor(first + "/delivered");
    OpenWith(ali, sara);
    sara.WaitFor(first + "/seen");
    // The tags must arrive as typed characters and not be taken as formatting.
    EXPECT_EQ(ali.TextOf(first + "/body"), "<b>سلام</b> Ali، ساعت 8:30 بازی؟ 🌹");
    ali.Type("composer/field", "آره");
    sara.WaitFor("chatWindow/=در حالِ نوشتن…");

    // Stopping the server would also close the window, once the client has noticed.
    sara.App.Chat.Client.Network.Disconnect();
    ChatServer.Stop();
    sara.App.ChatScreens.List.OpenPrivate(ali.Id(), "علی");
    const QString lost = Write(sara, "رسید؟");
    // Not yet failed: the failure is expected only once the time allowed for the acknowledgement
    // has been skipped.
    EXPECT_FALSE(sara.IsShown(lost + "/failed"));
    Skip(Outbox::SendAckTimeout);
    sara.WaitFor(lost + "/failed");
    sara.Click(lost + "/time");
    EXPECT_FALSE(sara.IsShown("messageMenu/edit")) << "an edit of an unsent message would be lost";
    sara.Click("messageMenu/delete");
    sara.Click("confirmDelete/yes");
    sara.WaitFor("toast/~برقرار نیست");
    // ConfirmDeleteYes returns before the local removal when there is no connection, so the bubble
    // must still be in place.
    EXPECT_FALSE(Bubbles(sara).back()->IsLeaving());
}

// Runs the message actions in one long conversation, each done on one side and awaited on the
// other. The order matters, as later steps use the messages, reactions and pin left by earlier
// ones.
TEST_F(OpenChat, ReplyEditReactPinForwardAndDeleteShowOnBothSides) {
    OpenWith(sara, ali);
    OpenWith(ali, sara);
    const QString question = Write(sara, "امشب حکم می‌زنیم؟");
    ali.WaitFor(question);
    // A drag of 90 to the right on a row starts a reply to it.
    ali.Drag(question + "/time", {90, 0});
    ali.WaitFor("replyBar/=سارا");
    const QString answer = Write(ali, "حتماً! فقط بگو ساعت چند تا به نیما و مهسا هم خبر بدهم که میزمان کامل شود.");
    sara.WaitFor(answer + "/quote/=امشب حکم می‌زنیم؟");

    // The two players react differently to the same message, so each must see the other's emoji.
    Choose(sara, answer, "emoji:🔥");
    Choose(ali, answer, "emoji:👍");
    sara.WaitFor(answer + "/reaction:👍");
    ali.WaitFor(answer + "/reaction:🔥");
    Choose(ali, question, "pin");
    Choose(sara, question, "edit");
    // The composer is in edit mode here, so this rewrites the question. The returned path is
    // ignored because it would name the last bubble.
    Write(sara, "امشب ساعت ۹ حکم می‌زنیم؟");
    ali.WaitFor(question + "/=امشب ساعت ۹ حکم می‌زنیم؟");
    // The pin was set before the edit, so the bar has to follow the new text.
    EXPECT_EQ(ali.TextOf("pinText"), "امشب ساعت ۹ حکم می‌زنیم؟");

    Choose(ali, question, "forward");
    ali.SavePicture("chat-forward");
    // The copy goes to the very conversation that is open, so it also becomes the newest bubble on
    // the sending side.
    ali.Click("forwardPicker/to:" + ToQt(sara.Id()));
    sara.WaitFor(Newest(ali) + "/forwarded");
    Write(sara, "See you at 9, good luck!");
    sara.SavePicture("chat-conversation");
    sara.Click(question + "/time");
    sara.SavePicture("chat-message-menu");
    sara.Click("messageMenu/delete");
    sara.Click("confirmDelete/yes");
    ali.WaitForGone(question);
    // Deleting the pinned message must take the pin bar with it.
    ali.WaitForGone("pinBar");
    ali.Click(answer + "/reaction:👍");
    sara.WaitForGone(answer + "/reaction:👍");

    ali.App.ChatScreens.List.TogglePin(sara.Id());
    // Pinned first, so that the check after the deletion can tell whether a new conversation
    // wrongly inherits the old pin.
    ASSERT_TRUE(ali.App.ChatScreens.List.Find(sara.Id(), false)->Pinned);
    ali.Click("chatMenu");
    ali.Click("deleteChat");
    ali.Click("confirmDelete/yes");
    sara.WaitForGone("chatWindow");
    EXPECT_FALSE(ali.App.ChatScreens.List.Find(sara.Id(), false));
    Say(sara, ali, "دوباره سلام");
    Await([&] { return ali.App.ChatScreens.List.Find(sara.Id(), false) != nullptr; }, "the new row");
    EXPECT_FALSE(ali.App.ChatScreens.List.Find(sara.Id(), false)->Pinned);
}

TEST_F(OpenChat, AnEmptyLastPageTakesTheLoadButtonAway) {
    // Twenty messages fill the first page exactly, so the button is still offered, and the click
    // brings a page with nothing in it.
    for (int i = 0; i < 20; ++i) Say(ali, sara, "سلام");
    Await([&] { return sara.App.Chat.Client.TotalUnread() == 20; }, "the messages");
    OpenWith(sara, ali);
    AwaitBubbles(sara, 20);
    sara.Click("loadMore");
    sara.WaitForGone("~در حال بارگذاری");
    EXPECT_FALSE(sara.IsShown("loadMore"));
}

// The portrait heads a run of one sender's lines; it moves down when the line that held it is deleted.
TEST_F(OpenChat, AGroupShowsTheSendersPortraitOnTheFirstOfHisLines) {
    QImage portrait(64, 64, QImage::Format_RGB32);
    portrait.fill(QColor("#d04040"));
    QBuffer jpeg;
    portrait.save(&jpeg, "JPG");
    // Given directly to this client, so the portrait is at hand before the group's lines arrive.
    sara.App.Chat.Client.RememberAvatar(ali.Id(), ToBase64(jpeg.data().toStdString()));
    sara.App.Chat.Client.SendGroupOp({.Op = GroupOp::Create, .GroupId = "hokmis", .GroupName = "حکمی‌ها"});
    // The group must exist before the other player can join it.
    Skip(1s);
    ali.App.Chat.Client.SendGroupOp({.Op = GroupOp::Join, .GroupId = "hokmis"});
    Skip(1s);
    for (TestPlayer* player : {&sara, &ali}) {
        player->Click("tabs/chats");
        player->App.ChatScreens.List.OpenGroup("hokmis", "حکمی‌ها");
        player->WaitFor("chatWindow/composer");
    }
    const QString first = Write(ali, "سلام");
    const QString second = Write(ali, "کسی هست؟");
    sara.WaitFor(second + "/=کسی هست؟");
    sara.WaitFor(first + "/senderAvatar/portrait");
    // The second line belongs to the same run, so it has no portrait until the first is deleted.
    EXPECT_FALSE(sara.IsShown(second + "/senderAvatar"));

    ali.Click(first + "/time");
    ali.Click("messageMenu/delete");
    ali.Click("confirmDelete/yes");
    sara.WaitForGone(first);
    const QImage shown = sara.Property(second + "/senderAvatar/portrait", "image").value<QImage>();
    ASSERT_FALSE(shown.isNull());
    // JPEG is lossy, so the centre pixel may differ a little. Red 200 and blue 70 against 208 and
    // 64 differ by 8 + 6 = 14, which is within the limit.
    EXPECT_LT(std::abs(shown.pixelColor(32, 32).red() - 0xd0) + std::abs(shown.pixelColor(32, 32).blue() - 0x40), 30);
    sara.SavePicture("chat-group");
}

// Adds 45 messages, more than two pages of 20, and opens the conversation on the newest page. The
// last message quotes the second, which is therefore not loaded at the start.
struct LongConversation : OpenChat {
    LongConversation() {
        for (int i = 1; i < 45; ++i) ids.push_back(Say(ali, sara, "پیام شمارهٔ " + std::to_string(i)));
        ids.push_back(Say(ali, sara, "دربارهٔ آن پیام قدیمی", ids[1]));
        // All messages must have arrived before the window opens, or the first page could hold
        // fewer or different ones.
        Await([&] { return sara.App.Chat.Client.TotalUnread() == 45; }, "the messages");
        OpenWith(sara, ali);
        AwaitBubbles(sara, 20);
    }

    // The bubble's top in scene coordinates, so a change means the view has moved and not just the
    // list's content.
    qreal PlaceOf(MessageId id) { return sara.WaitFor(Row(id) + "/bubble").mapToScene({}).y(); }

    // Oldest first, so ids[n] holds message number n + 1.
    std::vector<MessageId> ids;
};

TEST_F(LongConversation, OlderPagesComeWithoutMovingTheView) {
    // With 20 of 45 loaded the oldest is ids[25]; with 40 it is ids[5]. Each is measured before
    // and after the next page is put above it.
    for (const auto [oldestShown, count] : {std::pair{25, 40}, {5, 45}}) {
        QMetaObject::invokeMethod(&sara.WaitFor("messages"), "positionViewAtEnd");
        ASSERT_TRUE(sara.ComesToRest());
        const qreal before = PlaceOf(ids[oldestShown]);
        sara.Click("loadMore");
        AwaitBubbles(sara, count);
        ASSERT_TRUE(sara.ComesToRest());
        EXPECT_NEAR(PlaceOf(ids[oldestShown]), before, 1) << "at " << count << " messages";
    }
    // The last page brought only 5 messages, so the button goes without a further, empty page.
    EXPECT_FALSE(sara.IsShown("loadMore"));

    const qreal before = PlaceOf(ids[5]);
    Say(ali, sara, "تازه");
    AwaitBubbles(sara, 46);
    // A new message must not pull a reader away from older ones; it is counted on the button
    // instead.
    EXPECT_NEAR(PlaceOf(ids[5]), before, 1);
    EXPECT_EQ(sara.Property("jumpToLatest", "count"), 1);
    sara.Click("jumpToLatest");
    Await([&] { return sara.CanClick(Newest(sara) + "/time"); }, "the newest message");
}

TEST_F(LongConversation, AnOldQuoteIsFetchedAndFlashedAndSearchWalksTheHits) {
    // The quoted message lies outside the loaded page, so the click has to fetch it before it can
    // be highlighted.
    sara.Click(Row(ids.back()) + "/quote");
    sara.WaitFor(Row(ids[1]) + "/highlight");
    sara.Click("loadNewer");
    AwaitBubbles(sara, 25);
    sara.Type("composer/field", "برگشتم");
    sara.Click("composer/send");
    // The other messages are all from the friend, so a last bubble of the user's own shows that
    // sending has led back to the newest page. The check for empty guards back() while the list
    // changes.
    Await([&] { return !Bubbles(sara).empty() && Bubbles(sara).back()->IsSelf(); }, "the newest page");
    EXPECT_TRUE(sara.CanClick(Newest(sara) + "/time"));

    sara.Click("openSearch");
    sara.Type("query", " شمارهٔ 3");
    // The newest page starts at message 27, so 30 to 39 match and message 3, not loaded, does not
    // count.
    EXPECT_EQ(sara.TextOf("searchStatus"), "1 / 10");
    sara.Click("searchPrev");
    // Stepping back from the first hit wraps to the last, message 30, which is ids[29].
    EXPECT_EQ(sara.TextOf("searchStatus"), "10 / 10");
    Await([&] { return sara.CanClick(Row(ids[29]) + "/time"); }, "the oldest hit");
    sara.Resize(360, 640);
    sara.SavePicture("chat-search-small");

    sara.Back();
    sara.WaitForGone("query");
    EXPECT_TRUE(sara.IsShown("chatWindow/composer")) << "Back closes the search, as the header's arrow does";
    sara.Back();
    sara.WaitForGone("chatWindow");
}

// Far from the view the rows' heights are guessed; the list must still end on the hit, not clamp past it.
TEST_F(LongConversation, ASearchHitFarAboveTheViewEndsInIt) {
    // Everything is loaded first, so the search covers all 45 messages.
    for (const int count : {40, 45}) {
        sara.Click("loadMore");
        AwaitBubbles(sara, count);
    }
    QMetaObject::invokeMethod(&sara.WaitFor("messages"), "positionViewAtBeginning");
    ASSERT_TRUE(sara.ComesToRest());
    sara.Click("openSearch");
    sara.Type("query", "شمارهٔ 1");
    ASSERT_TRUE(sara.ComesToRest());
    // Messages 1 and 10 to 19 match, eleven in all. The newest comes first, so the hit is message
    // 19, or ids[18].
    EXPECT_EQ(sara.TextOf("searchStatus"), "1 / 11");
    const QRectF list = sara.SceneRect("messages");
    const QRectF hit = sara.SceneRect(Row(ids[18]) + "/bubble");
    EXPECT_TRUE(list.contains(hit)) << "the hit stands at " << hit.top() << " in a list from " << list.top() << " to "
                                    << list.bottom();
}

// Scrolls through a short and a very long list. The time is recorded for comparison, while the
// number of bubble items is what can fail the test.
TEST_F(OpenChat, OnlyTheBubblesInViewCostAnything) {
    OpenWith(sara, ali);
    sara.WaitFor("noMessages");
    QQuickItem& list = sara.WaitFor("messages");
    std::vector<ChatMessage> messages;
    for (const int count : {20, 2000}) {
        while (std::ssize(messages) < count)
            messages.push_back(ali.App.Chat.Client.NewMessage("پیامی برای پر کردن صفحه", false, sara.Id()));
        sara.App.ChatScreens.Window.MessagesPart()->Prepend(messages);
        constexpr int Frames = 100;
        QElapsedTimer watch;
        watch.start();
        for (int frame = 0; frame < Frames; ++frame) {
            // Ten frames go 12 one way and the next ten go back, so the view swings within 120 and
            // the hundred frames end where they began, unless an edge stops it.
            list.setProperty("contentY", list.property("contentY").toReal() + (frame / 10 % 2 ? 12 : -12));
            // Grabbing the window forces a real rendering, so the measured time includes drawing.
            list.window()->grabWindow();
        }
        RecordProperty("microsecondsAFrameWith" + std::to_string(count),
                       static_cast<int>(watch.nsecsElapsed() / 1000 / Frames));
        // The same limit holds for 20 and 2000 messages, so items must exist only for rows near
        // the view.
        EXPECT_LT(sara.FindAll("bubble").size(), 50);
    }
}

// Uses the chat inside a game room, before and after the game starts, and checks that its lines
// outlast both the start and the loss of the chat server.
TEST_F(OpenChat, PlayersChatOverTheirTable) {
    sara.Click("tile:hokm/rooms");
    sara.Click("createRoom");
    sara.Click("confirm");
    sara.Click("seat0");
    ali.Click("tile:hokm/rooms");
    ali.Click("room:" + ToQt(sara.App.Lobby.Room.RoomId()));
    ali.Click("seat1");
    sara.WaitFor("seat1/~علی");
    sara.Click("chat");
    // In a game the chat offers text only, without the menu, voice or pictures.
    EXPECT_FALSE(sara.IsShown("chatMenu") || sara.IsShown("mic") || sara.IsShown("attach"));
    const QString greeting = Write(sara, "سلام، آماده‌ای؟");
    ali.Click("chat");
    Choose(ali, greeting, "emoji:👍");
    sara.WaitFor(greeting + "/reaction:👍");
    sara.ClickAt("aboveChat", {0.5, 0.1});
    ali.Back();

    // From here on, chat lines at the table have to arrive without the chat server.
    ChatServer.Stop();
    // Two robots fill the remaining seats, so that the game can start once both players are ready.
    for (int seat : {2, 3}) sara.SeatRobot(seat);
    sara.Click("setReady");
    ali.Click("setReady");
    ali.WaitFor("hokmTable");
    ali.Click("chat");
    const QString line = Write(ali, "دستم عالی است 😎");
    sara.WaitFor("hokmTable");
    sara.Click("chat");
    sara.WaitFor(line + "/=علی رضایی");
    // The reaction given before the game must still be there after the chat has been closed and
    // opened again.
    sara.WaitFor(greeting + "/reaction:👍");
    sara.SavePicture("chat-in-game");
}

}  // namespace
}  // namespace pelmix::chat
