/*
 * Keeps one retry timer running around each login: an attempt starts it before asking for a
 * ticket, and a login stops it. An empty ticket, or a connection that opens but never reaches the
 * login, therefore leads to another attempt after 8 s, while a reported disconnection sets the
 * wait to 3 s.
 */
#include "chat/service/client/chat_login.h"

namespace pelmix::chat {

ChatLogin::ChatLogin(ChatAddress address, ChatClient& client, IChatLobby& lobby, Clock& clock, Executor& main)
    : _address(std::move(address)), _client(client), _lobby(lobby), _reconnect(clock, main) {
    _subscriptions += client.LoggedIn.Subscribe([this] {
        _loggedIn = true;
        _reconnect.Stop();
    });
    _subscriptions += client.Network.Disconnected.Subscribe([this] {
        _loggedIn = false;
        if (!_lastConnUser.empty()) AttemptAfter(PauseAfterLoss);
    });
}

void ChatLogin::Connect(const std::string& userId, const std::string& username) {
    if (userId.empty() || _address.ChatServerIp.empty()) return;
    const bool isConnected = _client.Network.IsConnected() && _lastConnUser == userId;
    _lastConnUser = userId;
    _lastConnName = username;
    if (!isConnected) return Attempt();
    _client.MyUsername = username;
    _client.RememberName(userId, username);
}

// A ticket is good for minutes only, so every attempt fetches its own.
void ChatLogin::Attempt() {
    // The order matters: closing an open connection raises Disconnected at once, and its handler
    // starts the 3 s pause, which the 8 s wait must then replace.
    _client.Network.Disconnect();
    AttemptAfter(ReconnectIntervalSec);
    _ticketRequest = _lobby.RequestTicket([this](const std::string& ticket) {
        if (ticket.empty()) return;
        _client.ConnectAndLogin(_address.ChatServerIp, _address.ChatServerPort, _lastConnUser, _lastConnName, ticket);
    });
}

void ChatLogin::AttemptAfter(Duration delay) {
    _reconnect.Start(delay, [this] { Attempt(); });
}

}  // namespace pelmix::chat
