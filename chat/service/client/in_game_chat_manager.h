// The text chat of a room. It runs over the app server, not the chat server, and is kept only here, for as long as the
// user stays in the room.
#pragma once

#include "chat/service/client/chat_client.h"
#include "chat/service/client/chat_lobby.h"
#include "chat/service/client/screens.h"
#include "client/core/collaborators.h"

namespace pelmix::chat {

// Main thread only.
class InGameChatManager final : public IInGameChat {
public:
    InGameChatManager(ChatClient& client, IChatLobby& lobby) : _client(client), _lobby(lobby) {}

    // The window gives itself when it is made and null before it ends.
    void SetWindow(IChatWindow* window) { _window = window; }

    // Lines carry the right sender even when the chat server has never been reached.
    void SetIdentity(const std::string& userId, const std::string& name) override;
    void RegisterRoom(const std::string& roomId) override;
    void OpenInGameChat(const std::string& roomId, const std::string& roomName) override;
    void CloseInGameChat() override;
    void SendText(const std::string& text) override;

    // A line, or a reaction to one.
    void SendInGame(const ChatMessage& message, const std::string& roomId);
    void HandleIncoming(const Net_GameChatMessage& record);

    const std::vector<ChatMessage>& History() const { return _history; }
    std::string GameTitle() const;
    // The picture's address, or empty.
    std::string GameIcon() const { return _lobby.CurrentRoom().GameIcon; }
    std::string StatusText() const;

private:
    void StartRoom(const std::string& roomId);
    bool IsShowing(const std::string& roomId) const { return _window && _window->IsShowingInGameRoom(roomId); }
    void Remember(const ChatMessage& line);
    void ApplyReaction(const ChatMessage& reaction);

    ChatClient& _client;
    IChatLobby& _lobby;
    IChatWindow* _window = nullptr;
    std::string _currentRoomId;
    std::vector<ChatMessage> _history;
};

}  // namespace pelmix::chat
