// The whole app with a real chat server beside it. A player's chat is in `player.App.Chat`.
#pragma once

#include "apps/testbed/test_app.h"
#include "testing/chat/test_chat_server.h"

namespace pelmix {

class ChatApp : public TestApp {
public:
    explicit ChatApp(TestServer::Options options = {});

    // A new user of that name, signed in to the app and to the chat.
    TestPlayer& Join(const std::string& name);
    // Only friends can chat privately.
    void MakeFriends(TestPlayer& one, TestPlayer& other) { MakeFriends(one.App, other.App); }
    void MakeFriends(ClientApp& one, ClientApp& other);

    chat::TestChatServer ChatServer;
};

}  // namespace pelmix
