/*
 * Answers what the window's parts ask about the open conversation, and builds and sends the user's
 * records for it. Mode, IsGroup and PeerId steer it all: they decide which messages belong here,
 * whom a new record is addressed to and whether it goes to the room or to the chat server.
 */
#include "chat/screens/window/window_context.h"

#include "chat/kit/toast_manager.h"
#include "chat/service/feature/chat_service.h"

namespace pelmix::chat {
namespace {

constexpr double ToastSeconds = 3;

}  // namespace

const std::string& WindowContext::MyId() const {
    return Chat.Client.MyUserId;
}

bool WindowContext::BelongsHere(const ChatMessage& message) const {
    // Without the check for an empty PeerId, a group message with an empty GroupId could match a
    // closed window.
    if (PeerId.empty() || message.IsGroupMessage != IsGroup) return false;
    if (IsGroup) return message.GroupId == PeerId;
    // A private message names its peer as the receiver if it is ours, else as the sender.
    return IsSelf(message) ? message.ToUserId == PeerId : message.FromUserId == PeerId && message.ToUserId == MyId();
}

std::string WindowContext::NameOf(const std::string& userId) const {
    if (userId == MyId()) return Chat.Client.MyUsername;
    const std::string name = Chat.Client.GetName(userId);
    // GetName returns the id itself when it knows no name, and then the hub is asked.
    return name == userId ? Chat.Hub.ResolveUsername(userId) : name;
}

std::string WindowContext::AuthorOf(const ChatMessage& message) const {
    return IsSelf(message) || message.SenderName.empty() ? NameOf(message.FromUserId) : message.SenderName.Str();
}

ChatMessage WindowContext::NewOutgoing(const std::string& text) const {
    return Chat.Client.NewMessage(text, IsGroup, PeerId);
}

ChatMessage WindowContext::NewAction(ChatAction action, MessageId id) const {
    ChatMessage message = NewOutgoing("");
    // The fresh id from NewOutgoing is replaced below by that of the message acted on, or by 0
    // when there is none.
    message.Action = action;
    message.Id = id;
    return message;
}

void WindowContext::Send(const ChatMessage& message) const {
    IsInGame() ? Chat.RoomChat.SendInGame(message, PeerId) : Chat.Client.SendChat(message);
}

void WindowContext::MarkSeen() const {
    if (!IsGroup && !PeerId.empty()) Send(NewAction(ChatAction::Seen));
}

bool WindowContext::EnsureConnected() const {
    if (Chat.Client.Network.IsConnected()) return true;
    ShowToast("اتصال به سرورِ چت برقرار نیست.");
    return false;
}

void WindowContext::ShowToast(const std::string& message) const {
    Toasts.Notify(message, ToastSeconds);
}

}  // namespace pelmix::chat
