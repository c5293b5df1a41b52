// Keeps the chat client logged in as the app's user.
#pragma once

#include "chat/service/client/chat_client.h"
#include "chat/service/client/chat_lobby.h"

namespace pelmix::chat {

struct ChatAddress {
    std::string ChatServerIp;  // Empty when there is no chat server.
    std::uint16_t ChatServerPort = DefaultChatPort;
};

class ChatLogin {
public:
    // How long an attempt may take to reach the login.
    static constexpr Duration ReconnectIntervalSec = 8s;
    static constexpr Duration PauseAfterLoss = 3s;

    ChatLogin(ChatAddress address, ChatClient& client, IChatLobby& lobby, Clock& clock, Executor& main);

    // Does nothing when that user is connected already.
    void Connect(const std::string& userId, const std::string& username);
    bool IsLoggedIn() const { return _loggedIn; }

private:
    void Attempt();
    void AttemptAfter(Duration delay);

    const ChatAddress _address;
    ChatClient& _client;
    IChatLobby& _lobby;
    std::string _lastConnUser;
    std::string _lastConnName;
    bool _loggedIn = false;
    Timer _reconnect;
    Subscription _ticketRequest;
    Subscriptions _subscriptions;
};

}  // namespace pelmix::chat
