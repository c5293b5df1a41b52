// A message sent just as the chat server went away, without a word from it.
#include "chat/screens/window/tests/conversation_bed.h"
#include "client/core/popups/popups.h"
#include "testing/net/udp_relay.h"

namespace pelmix::chat {
namespace {

// Sara reaches the chat server through a line that the test cuts, as a server that dies leaves its clients waiting
// for answers that never come.
struct ServerGone : testing::Test, ChatApp {
    ServerGone() { MakeFriends(sara, ali); }

    bool RouteThroughLine() {
        Settings.Chat.Server = {"127.0.0.1", line.Port()};
        return true;
    }

    TestPlayer& ali = Join("علی");
    UdpRelay line{ChatServer.Settings.Port};
    const bool routed = RouteThroughLine();
    TestPlayer& sara = Join("سارا");
};

TEST_F(ServerGone, AMessageSentIntoTheSilenceIsKeptFailedAndNotSentAgain) {
    OpenChat::OpenWith(sara, ali);
    const QString first = OpenChat::Write(sara, "هستی؟");
    sara.WaitFor(first + "/delivered");

    line.Cut();
    const QString lost = OpenChat::Write(sara, "رسید؟");
    // The client notices only when its resends go unanswered, and the window then closes.
    sara.WaitForGone("chatWindow");
    Skip(Outbox::SendAckTimeout);
    line.Mend();
    HurryUntil([&] { return sara.App.Chat.Hub.IsLoggedIn(); });

    OpenChat::OpenWith(sara, ali);
    sara.WaitFor(lost + "/failed");
    sara.WaitFor(lost + "/=رسید؟");
    sara.SavePicture("chat-failed-after-loss");
    OpenChat::OpenWith(ali, sara);
    ali.WaitFor(first);
    Skip(Outbox::SendAckTimeout);
    EXPECT_FALSE(ali.IsShown(lost)) << "it was sent again";
    EXPECT_EQ(OpenChat::Bubbles(sara).size(), 2u);

    // It is on the device, so a new start of the app shows it too.
    const std::string saraId = sara.Id();
    Close(sara);
    TestPlayer& again = Open("سارا");
    Await([&] { return again.Id() == saraId && again.App.Chat.Hub.IsLoggedIn(); }, "the new start's chat login");
    OpenChat::OpenWith(again, ali);
    again.WaitFor(lost + "/failed");
    EXPECT_EQ(OpenChat::Bubbles(again).size(), 2u);

    // A conversation that she deletes takes what failed in it along.
    again.Click("chatMenu");
    again.Click("deleteChat");
    again.Click("confirmDelete/yes");
    again.WaitForGone("chatWindow");
    OpenChat::OpenWith(again, ali);
    again.WaitFor(OpenChat::Write(again, "از نو") + "/delivered");
    EXPECT_FALSE(again.IsShown(lost)) << "the deleted conversation's failed message came back";
}

// The server got it, but its echo was lost with the line: what the server shows wins over what the device kept.
TEST_F(ServerGone, AMessageThatTheServerHasAfterAllShowsOnceAsItHasIt) {
    OpenChat::OpenWith(sara, ali);
    const QString first = OpenChat::Write(sara, "هستی؟");
    sara.WaitFor(first + "/delivered");

    const int unread = ali.App.Chat.Client.TotalUnread();
    line.Slow(std::chrono::milliseconds(4000));
    const QString late = OpenChat::Write(sara, "دیر رسید");
    Await([&] { return ali.App.Chat.Client.TotalUnread() > unread; }, "the message at the server");
    line.Cut();
    sara.WaitForGone("chatWindow");
    Skip(Outbox::SendAckTimeout);
    line.Slow(std::chrono::milliseconds(0));
    line.Mend();
    HurryUntil([&] { return sara.App.Chat.Hub.IsLoggedIn(); });

    OpenChat::OpenWith(sara, ali);
    Await([&] { return sara.IsShown(late + "/sent") || sara.IsShown(late + "/delivered"); }, "the server's mark");
    EXPECT_FALSE(sara.IsShown(late + "/failed"));
    EXPECT_EQ(OpenChat::Bubbles(sara).size(), 2u);
}

}  // namespace
}  // namespace pelmix::chat
