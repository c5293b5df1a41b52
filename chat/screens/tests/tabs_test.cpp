// The chat's tabs by real clicks, with several clients against the real servers.
#include <gtest/gtest.h>

#include <QImage>

#include "apps/testbed/chat_app.h"

namespace pelmix::chat {
namespace {

// Rows are keyed by user id, so two players with the same name would still be told apart.
QString Row(const TestPlayer& player) {
    return "row:" + ToQt(player.Id());
}

// Each player is a client of its own. What one does reaches another through the servers, so the
// tests wait for the effect on the other side before going on.
struct ChatTabs : testing::Test, ChatApp {
    static void OpenTab(TestPlayer& player, const QString& key) {
        player.Click("tabs/chats");
        player.Click("chatTabs/bar/" + key);
    }

    // Sends through the client directly, without the chat window, so no page of the sender has to
    // be open.
    static void Say(TestPlayer& from, const std::string& toId, const std::string& text) {
        ChatClient& chat = from.App.Chat.Client;
        chat.SendChat(chat.NewMessage(text, false, toId));
    }

    static void AwaitCount(TestPlayer& player, const QString& badge, int count) {
        // The badge's key doubles as the description of what is being waited for.
        Await([&] { return player.Property(badge, "count") == count; }, ToStd(badge));
    }
};

TEST_F(ChatTabs, TwoPlayersBecomeFriendsAndAMessageIsCountedOnEveryBadge) {
    TestPlayer& sara = Join("سارا");
    TestPlayer& ali = Join("علی");
    OpenTab(sara, "chat");
    sara.WaitFor("private/empty");
    sara.SavePicture("chats-empty");

    // The two have not played together, so the recent list is filled by hand to give a row to
    // click.
    sara.Client.ChatHub().SetRecent({{.Name = "علی", .UserId = ali.Id()}});
    OpenTab(sara, "recent");
    sara.Click("recentPlayers/" + Row(ali));
    sara.Click("profileCard/friendadd");
    sara.Click("question/yes");

    // The second badge counts friend requests, and the first, further down, unread messages.
    // Accepting the request must clear the second.
    AwaitCount(ali, "tabs/chats/secondBadge", 1);
    OpenTab(ali, "contacts");
    AwaitCount(ali, "bar/contacts/badge", 1);
    ali.Click("kinds/tab1");
    ali.Click("requests/" + Row(sara) + "/accept");
    ali.WaitFor("requests/empty");
    EXPECT_FALSE(ali.IsShown("tabs/chats/secondBadge"));
    ali.Click("kinds/tab0");
    ali.WaitFor("friends/" + Row(sara) + "/=آنلاین");

    // Ali's screen can show the friendship before Sara's client has heard of it. The message waits
    // until her side knows too.
    Await([&] { return sara.App.Chat.Client.IsFriend(ali.Id()); }, "the friendship");
    Say(sara, ali.Id(), "<b>سلام</b> Ali 123 🌹");
    AwaitCount(ali, "tabs/chats/badge", 1);
    AwaitCount(ali, "bar/chat/badge", 1);
    ali.Click("bar/chat");
    // The tags must appear as typed, both here in the preview and in the bubble.
    EXPECT_EQ(ali.TextOf("private/" + Row(sara) + "/preview"), "<b>سلام</b> Ali 123 🌹");
    ali.SavePicture("chats-first-message");

    ali.Click("private/" + Row(sara));
    EXPECT_EQ(ali.TextOf("chatWindow/body"), "<b>سلام</b> Ali 123 🌹");
    ali.SavePicture("chats-opened");
    ali.Back();
    ali.WaitFor("private/" + Row(sara));
    // Reading the message has to clear the count in all three places: the main tab, the bar and
    // the row.
    for (const QString badge : {"tabs/chats/badge", "bar/chat/badge", "private/unread"})
        EXPECT_FALSE(ali.IsShown(badge));

    // Handed straight to this client as if it had arrived, since the test does not make the server
    // announce a shutdown.
    ali.App.Chat.Client.Network.PacketReceived(
        Packet_ServerNotice{"سرور به‌زودی بسته می‌شود", 10});
    EXPECT_EQ(ali.TextOf("toast/text"), "سرور به‌زودی بسته می‌شود");
}

TEST_F(ChatTabs, WhatIsDrawnOnAPhotoReachesTheFriend) {
    TestPlayer& sara = Join("سارا");
    TestPlayer& ali = Join("علی");
    MakeFriends(sara, ali);
    QImage photo(800, 600, QImage::Format_RGB32);
    // Dark cyan has no red in it, so any strong red in the received picture must have been drawn.
    photo.fill(Qt::darkCyan);
    const QString file = ToQt((Folder / "photo.png").string());
    photo.save(file);

    OpenTab(sara, "contacts");
    sara.Click("friends/" + Row(ali));
    sara.Click("attach");
    sara.App.Files.Open(file);
    sara.Click("caption/editImage");
    sara.WaitFor("imageEditor/picture");
    // Leaving the editor without finishing must return to the caption with the photo still there
    // to edit.
    sara.Back();
    sara.Click("caption/editImage");
    sara.Drag("imageEditor/picture", {100, 60});
    sara.Click("imageEditor/done");
    sara.Type("caption/field", "اینجا");
    sara.Click("caption/send");

    OpenTab(ali, "chat");
    ali.Click("private/" + Row(sara));
    // The photo is not fetched by opening the chat; the friend asks for it with a click.
    ali.Click("chatWindow/download");
    const QImage received = ali.Property("chatWindow/image", "image").value<QImage>();
    // Stops here if nothing arrived, because a null image has no pixel to read.
    ASSERT_FALSE(received.isNull());
    // The stroke has to cross the middle of the picture. The limit is below 255 to allow for
    // colours shifting when the photo is compressed.
    EXPECT_GT(qRed(received.pixel(received.rect().center())), 200);
    ali.SavePicture("chat-drawn-photo");
}

TEST_F(ChatTabs, TenPinsSurviveARestartAndAnEleventhIsRefused) {
    TestPlayer& sara = Join("سارا");
    std::vector<QString> rows;
    for (int number = 1; number <= 11; ++number) {
        TestPlayer& other = Join("دوست " + std::to_string(number));
        MakeFriends(other, sara);
        Say(other, sara.Id(), "سلام");
        // The sender's client is closed further down, so its message must have arrived first.
        Await([&] { return sara.App.ChatScreens.List.Find(other.Id(), false); }, "the conversation");
        rows.push_back("private/" + Row(other));
        Close(other);
    }
    const auto pin = [](TestPlayer& player, const QString& row) {
        player.RightClick(row);
        player.Click("menu/entry0");
    };
    OpenTab(sara, "chat");
    for (int index = 0; index < 10; ++index) pin(sara, rows[index]);
    // A new client for the same user has nothing in memory, so the ten pins must come from what
    // was stored.
    Close(sara);

    TestPlayer& again = Open("سارا");
    OpenTab(again, "chat");
    // The last friend's row, the one left unpinned before the restart.
    pin(again, rows.back());
    EXPECT_EQ(again.TextOf("toast/text"), "حداکثر ۱۰ گفتگو میتوانند سنجاق شوند");
    const auto& shown = again.App.ChatScreens.List.VisiblePrivateRows();
    EXPECT_EQ(std::ranges::count(shown, true, &ConversationRow::Pinned), 10);
    // Friend 11 wrote last and would lead the list, but stands below the ten pins because the
    // eleventh was refused.
    EXPECT_EQ(shown.back().DisplayTitle, "دوست 11");
    again.SavePicture("chats-pin-limit");
}

TEST_F(ChatTabs, AClanIsCreatedFromItsTabAndFoundByAnotherUser) {
    // Joins a new player, creates a clan through the dialog and waits until its own tab lists it,
    // so the clan exists before the next step.
    const auto found = [this](const std::string& owner, const QString& clan) {
        TestPlayer& player = Join(owner);
        OpenTab(player, "clans");
        player.Click("createClan");
        player.Type("input/field", clan);
        player.Click("input/yes");
        player.WaitFor("clanList/=" + clan);
    };
    found("سارا", "شیران پارس");
    found("نیما", "یاران دبستانی");

    // A third player who created neither clan, so both rows come from the server.
    TestPlayer& ali = Join("علی");
    OpenTab(ali, "clans");
    ali.WaitFor("clanList/=یاران دبستانی");
    ali.Type("chatTabs/search", "شیران");
    // The other clan was seen in the list just before, so its going is the work of the search.
    ali.WaitForGone("clanList/=یاران دبستانی");
    ali.SavePicture("clans-found");
    ali.Click("clanList/=شیران پارس");
    ali.WaitFor("clan/=شیران پارس");
}

}  // namespace
}  // namespace pelmix::chat
