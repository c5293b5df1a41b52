// Two friends with their conversation open, against the real servers.
#pragma once

#include <gtest/gtest.h>

#include <QQuickItem>

#include "apps/testbed/chat_app.h"

namespace pelmix::chat {

// Base for tests that click through a conversation. The two players are member initialisers, so
// both have joined before the constructor body makes them friends. The helpers name interface
// items by path, with a message's row built from its id.
struct OpenChat : testing::Test, ChatApp {
    OpenChat() { MakeFriends(sara, ali); }

    static const std::vector<MessageBubble*>& Bubbles(TestPlayer& player) {
        return player.App.ChatScreens.Window.MessagesPart()->Bubbles();
    }
    static QString Row(MessageId id) { return "message:" + QString::number(id); }
    // Needs at least one bubble, since it reads the last element unchecked.
    static QString Newest(TestPlayer& player) { return Row(Bubbles(player).back()->Id()); }

    static void OpenWith(TestPlayer& player, TestPlayer& peer) {
        player.Click("tabs/chats");
        player.Click("chatTabs/bar/contacts");
        player.Click("friends/row:" + ToQt(peer.Id()));
        player.WaitFor("chatWindow/composer");
    }

    // Types and sends; gives the new bubble's path.
    static QString Write(TestPlayer& player, const QString& text) {
        player.Type("composer/field", text);
        player.Click("composer/send");
        // Read right after the click, so the bubble must appear without waiting for the server.
        // After an edit this is still the last bubble, not the edited one.
        return Newest(player);
    }

    static void Choose(TestPlayer& player, const QString& row, const QString& entry) {
        player.Click(row + "/time");
        player.Click("messageMenu/" + entry);
    }

    // Without the window.
    static MessageId Say(TestPlayer& from, TestPlayer& to, const std::string& text, MessageId replyTo = 0) {
        // The id is known before sending, so a test can look for the row on the other side.
        ChatMessage message = from.App.Chat.Client.NewMessage(text, false, to.Id());
        message.ReplyToId = replyTo;
        message.ReplyUsername = from.Client.MyProfile.Name;
        from.App.Chat.Client.SendChat(message);
        return message.Id;
    }

    static void AwaitBubbles(TestPlayer& player, std::size_t count) {
        // Waits for the exact number; one bubble too many does not satisfy it.
        Await([&] { return Bubbles(player).size() == count; }, std::to_string(count) + " bubbles");
    }

    TestPlayer& sara = Join("سارا");
    TestPlayer& ali = Join("علی رضایی");
};

}  // namespace pelmix::chat
