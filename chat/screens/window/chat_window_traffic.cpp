// What ChatWindow does with the messages that arrive for its conversation.
#include "chat/screens/window/chat_window.h"

namespace pelmix::chat {

void ChatWindow::OnIncoming(const ChatMessage& message) {
    // Room chats get their messages through ReceiveInGameMessage instead.
    if (IsInGame() || !_context.BelongsHere(message)) return;
    const bool isOwn = _context.IsSelf(message);
    switch (message.Action) {
        case ChatAction::Send: return HandleIncomingSend(message);
        case ChatAction::Edit: return UpdateExisting(message);
        case ChatAction::Delete: return _messages.RemoveById(message.Id);
        // The message's id is not used: a receipt counts for all loaded messages of the user that
        // it can move forward.
        case ChatAction::Delivered: return MarkOutgoingState(MessageState::Delivered);
        case ChatAction::Seen: return MarkOutgoingState(MessageState::Seen);
        case ChatAction::Pin: return _pin.SetPinned(message);
        case ChatAction::Unpin: return _pin.ClearPinned();
        case ChatAction::Typing:
            if (!isOwn) _header.StartTyping(message.FromUserId);
            return;
        case ChatAction::StopTyping:
            if (!isOwn) _header.StopTyping();
            return;
        case ChatAction::AddReaction:
        case ChatAction::RemoveReaction:
            // Here the message brings the complete list, which replaces the bubble's; an empty one
            // removes the pills.
            if (MessageBubble* bubble = _messages.Find(message)) bubble->UpdateReactions(message.Reactions);
            return;
        case ChatAction::DeleteChat:
        case ChatAction::DeleteChatForBoth:
            // Only the other side's deletion of a private chat closes the window.
            // DeleteCurrentChat closes it by itself.
            if (!IsGroup() && !isOwn) Close();
            return;
        default: return;
    }
}

void ChatWindow::HandleIncomingSend(const ChatMessage& message) {
    if (_context.IsSelf(message)) {
        // The server's echo.
        if (MessageBubble* bubble = _messages.Find(message)) bubble->UpdateState(message.State);
        return;
    }
    _pager.Receive(message);
    // The message itself ends its sender's typing notice, without waiting for StopTyping.
    if (_header.IsTyping(message.FromUserId)) _header.StopTyping();
}

void ChatWindow::UpdateExisting(const ChatMessage& message) {
    if (MessageBubble* bubble = _messages.Find(message)) bubble->Bind(message);
    // Bind may have changed the date, and with it the day heading here or on the next bubble.
    _messages.RebuildSeparators();
    // The pin bar is updated even if the message has no loaded bubble.
    if (_pin.IsPinned(message.Id)) _pin.SetPinned(message);
}

void ChatWindow::MarkOutgoingState(MessageState state) {
    for (MessageBubble* bubble : _messages.Bubbles()) {
        const MessageState present = bubble->Message().State;
        // States are compared by their order in the enum, so a receipt only moves a bubble
        // forward. One that ranks below Sent is left alone, and one already at `state` is not
        // signalled again.
        if (bubble->IsSelf() && present >= MessageState::Sent && present < state) bubble->UpdateState(state);
    }
}

void ChatWindow::ReceiveInGameMessage(const ChatMessage& message) {
    if (!IsInGame() || message.GroupId != _context.PeerId) return;
    if (IsReaction(message)) return ApplyInGameReaction(message);
    // The user's own line was shown when he sent it.
    if (!_context.IsSelf(message)) _pager.Receive(message);
}

// A room has no server that keeps the list, so only the reactor's own entry is believed.
void ChatWindow::ApplyInGameReaction(const ChatMessage& incoming) {
    MessageBubble* bubble = _messages.Find(incoming.Id);
    if (!bubble || incoming.ReactorId.empty()) return;
    // A copy, because the bubble's message is read-only from here; the new list goes back through
    // UpdateReactions, which notifies the view.
    ChatMessage line = bubble->Message();
    SetReaction(line, incoming.ReactorId,
                incoming.Action == ChatAction::AddReaction ? ReactionOf(incoming, incoming.ReactorId) : "");
    bubble->UpdateReactions(line.Reactions);
}

}  // namespace pelmix::chat
