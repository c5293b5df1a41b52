/*
 * Holds the lines of one room at a time and passes them between the app server and the window. A
 * sent line enters the history at once and is recognised by its id when it returns through
 * HandleIncoming. Changing or closing the room empties the history and clears the unread mark.
 */
#include "chat/service/client/in_game_chat_manager.h"

#include <algorithm>

namespace pelmix::chat {

void InGameChatManager::SetIdentity(const std::string& userId, const std::string& name) {
    _client.MyUserId = userId;
    _client.MyUsername = name;
}

void InGameChatManager::RegisterRoom(const std::string& roomId) {
    if (roomId.empty()) return;
    if (roomId == _currentRoomId) {
        if (IsShowing(roomId)) _window->RefreshInGameSubtitle();
        return;
    }
    StartRoom(roomId);
    if (IsShowing("")) _window->OpenInGame(roomId, "", _history);
}

void InGameChatManager::OpenInGameChat(const std::string& roomId, const std::string& roomName) {
    if (!_window || roomId.empty()) return;
    // Registering first makes `_history` belong to this room before the window gets it. For the
    // room already current it leaves the unread mark alone, hence the separate clearing below.
    RegisterRoom(roomId);
    _lobby.SetRoomChatUnread(false);
    _window->OpenInGame(roomId, roomName, _history);
}

void InGameChatManager::CloseInGameChat() {
    if (_window) _window->CloseInGame();
    StartRoom("");
}

void InGameChatManager::SendText(const std::string& text) {
    SendInGame(_client.NewMessage(text, true, _currentRoomId), _currentRoomId);
}

void InGameChatManager::SendInGame(const ChatMessage& message, const std::string& roomId) {
    if (roomId.empty()) return;
    // Reactions, and lines for another room, are sent without touching the history here.
    if (message.Action == ChatAction::Send && roomId == _currentRoomId) Remember(message);
    _lobby.SendDataToServer(Net_GameChatMessage{message, roomId});
}

void InGameChatManager::HandleIncoming(const Net_GameChatMessage& record) {
    const ChatMessage& message = record.Message;
    const std::string& roomId = record.RoomId.empty() ? message.GroupId : record.RoomId;
    // With no current room, the first record to name one starts it, even after CloseInGameChat.
    // Once a room is current, records for others are dropped.
    if (_currentRoomId.empty()) RegisterRoom(roomId);
    if (roomId.empty() || roomId != _currentRoomId) return;

    // The history takes reactions while the window shows them too, or they would be gone when it is opened again.
    if (IsReaction(message)) {
        ApplyReaction(message);
    } else {
        Remember(message);
    }
    if (IsShowing(roomId)) {
        // The window is handed repeats and the user's own returning lines too; only the history
        // filters by id.
        _window->ReceiveInGameMessage(message);
    } else if (!IsReaction(message) && message.FromUserId != _client.MyUserId) {
        _lobby.SetRoomChatUnread(true);
    }
}

std::string InGameChatManager::GameTitle() const {
    const std::string name = _lobby.CurrentRoom().GameName;
    return name.empty() ? "چتِ بازی" : name;
}

std::string InGameChatManager::StatusText() const {
    return _lobby.CurrentRoom().IsInGame ? "داخل بازی" : "داخل اتاق";
}

void InGameChatManager::StartRoom(const std::string& roomId) {
    _currentRoomId = roomId;
    _history.clear();
    _lobby.SetRoomChatUnread(false);
}

// The user's own lines come back from the server, and are known by their id.
void InGameChatManager::Remember(const ChatMessage& line) {
    if (!FindMessage(_history, line.Id)) _history.push_back(line);
}

void InGameChatManager::ApplyReaction(const ChatMessage& reaction) {
    ChatMessage* line = FindMessage(_history, reaction.Id);
    if (!line || reaction.ReactorId.empty()) return;
    // Only the reactor's own entry counts. If "u1" adds a reaction and the list holds an entry for
    // "u1", that emoji is set; if the action differs or the entry is absent, an empty emoji is
    // passed and `chosen` is never dereferenced.
    const auto chosen = std::ranges::find(reaction.Reactions, reaction.ReactorId, &Reaction::UserId);
    const bool adds = reaction.Action == ChatAction::AddReaction && chosen != reaction.Reactions.end();
    SetReaction(*line, reaction.ReactorId, adds ? chosen->Emoji.Str() : "");
}

}  // namespace pelmix::chat
