// What all parts of the conversation window share: the services, and which conversation is open.
#pragma once

#include <string>

#include "chat/service/client/screens.h"
#include "chat/service/wire/records.h"
#include "platform/async/event.h"

namespace pelmix {
class ClientCode;
class ToastManager;
}  // namespace pelmix

namespace pelmix::chat {

class ChatService;

struct WindowContext {
    ClientCode& App;
    ChatService& Chat;
    ToastManager& Toasts;

    ChatMode Mode = ChatMode::PrivateOrGroup;
    bool IsGroup = false;
    // The other user, the group or the room; empty while the window is closed.
    std::string PeerId;

    // What a tap on a bubble's media asks of the window.
    Event<MessageId> CancelSendRequested;
    Event<const ChatMessage&> FullImageRequested;

    bool IsInGame() const { return Mode == ChatMode::InGame; }
    const std::string& MyId() const;
    bool IsSelf(const ChatMessage& message) const { return message.FromUserId == MyId(); }
    bool BelongsHere(const ChatMessage& message) const;
    std::string NameOf(const std::string& userId) const;
    std::string AuthorOf(const ChatMessage& message) const;

    // A record of the user for the open conversation: a new message, or an action on the message with that id.
    ChatMessage NewOutgoing(const std::string& text) const;
    ChatMessage NewAction(ChatAction action, MessageId id = 0) const;
    // To the room in in-game mode, else to the chat server.
    void Send(const ChatMessage& message) const;
    // Only a private chat has receipts.
    void MarkSeen() const;

    // Tells the user when the chat server is out of reach.
    bool EnsureConnected() const;
    void ShowToast(const std::string& message) const;
};

}  // namespace pelmix::chat
