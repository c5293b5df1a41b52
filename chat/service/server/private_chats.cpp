/*
 * Carries out what users do in one-to-one chats: each request changes the stored conversation,
 * marks it dirty and is passed on to one or both users. Handle sorts out requests that must not
 * create a conversation, and Apply takes the rest. The unread counters are kept by hand next to
 * the message states, so code that adds, removes or marks messages must keep the two in step.
 * Clearing a chat for one user only moves a boundary, and what that user is shown starts after it.
 */
#include "chat/service/server/private_chats.h"

#include "chat/service/server/avatar_cache.h"
#include "chat/service/server/chat_database.h"
#include "chat/service/server/chat_network_server.h"
#include "chat/service/server/history.h"
#include "chat/service/wire/preview_text.h"
#include "platform/async/clock.h"

#include <algorithm>
#include <ranges>

namespace pelmix::chat {
namespace {

// The boundary is the last cleared message: with a boundary at index 4 the user sees from index 5
// on. The span points into the conversation, so it must not be used after Messages changes.
std::span<const ChatMessage> VisibleTo(const Conversation& conversation, const std::string& userId) {
    return std::span(conversation.Messages).subspan(conversation.ClearedBoundaryIndexFor(userId) + 1);
}

ChatMessage Notice(ChatAction action, const std::string& from, const std::string& to) {
    ChatMessage notice;
    notice.Action = action;
    notice.FromUserId = from;
    notice.ToUserId = to;
    return notice;
}

// A message that goes away unseen no longer counts as unread.
void ForgetUnread(Conversation& conversation, const ChatMessage& message) {
    // The counter belongs to the recipient, who is the other user as seen from the message's
    // sender.
    if (message.State != MessageState::Seen) conversation.AddUnread(conversation.OtherUser(message.FromUserId), -1);
}

}  // namespace

PrivateChats::PrivateChats(ChatNetworkServer& net, ChatDatabase& db, const AvatarCache& avatars, const Clock& clock,
                           const ChatLimits& limits)
    : _net(net), _db(db), _avatars(avatars), _clock(clock), _limits(limits) {}

void PrivateChats::Handle(ChatMessage message) {
    // Copies, because the message is moved from below while the ids are still needed.
    const std::string from = message.FromUserId;
    const std::string to = message.ToUserId;
    // A reaction may be made in the name of the two users of this chat only.
    if (IsReaction(message) && message.ReactorId != from && message.ReactorId != to) return;
    switch (message.Action) {
        case ChatAction::LoadPage: return SendPage(message);
        case ChatAction::Delivered:
        case ChatAction::Seen:
            // A receipt for a chat that does not exist is dropped and creates nothing.
            if (Conversation* conversation = _db.GetConversation(from, to)) Acknowledge(*conversation, message);
            return;
        case ChatAction::DeleteChat:
            if (Conversation* conversation = _db.GetConversation(from, to)) ClearForSender(*conversation, from);
            return;
        // The chat is removed first, and then the request itself goes to the other user like a
        // typing signal.
        case ChatAction::DeleteChatForBoth: _db.DeleteConversation(from, to); [[fallthrough]];
        case ChatAction::Typing:
        case ChatAction::StopTyping: return _net.SendToUser(to, Packet_Chat{std::move(message)});
        default: return Apply(_db.GetOrCreateConversation(from, to), std::move(message));
    }
}

void PrivateChats::Apply(Conversation& conversation, ChatMessage message) {
    switch (message.Action) {
        case ChatAction::Send: return Send(conversation, std::move(message));
        case ChatAction::Edit: return Edit(conversation, std::move(message));
        case ChatAction::Delete: return Delete(conversation, message);
        case ChatAction::AddReaction:
        case ChatAction::RemoveReaction:
            History(conversation).ApplyReaction(message);
            conversation.IsDirty = true;
            return SendToBoth(message);
        case ChatAction::Pin: return Pin(conversation, message);
        case ChatAction::Unpin:
            conversation.PinnedMessage.reset();
            conversation.IsDirty = true;
            return SendUnpinNotice(message);
        default: return;
    }
}

void PrivateChats::Send(Conversation& conversation, ChatMessage message) {
    // Overrides whatever state the message came with.
    message.State = MessageState::Sent;
    conversation.Messages.push_back(message);
    conversation.AddUnread(message.ToUserId, 1);
    // Trimming comes after the new message is counted, because it may take uncounted messages off
    // the same counters.
    TrimPrivateHistory(conversation);
    // A new message brings the chat back for a user who had deleted it. ClearedUpToId is left
    // alone, so the old messages stay out of that user's view.
    conversation.HiddenFor.clear();
    conversation.IsDirty = true;
    SendToBoth(message);
    // Comes after SendToBoth, so that the sender is told of the message before its delivery.
    MarkDeliveredIfOnline(conversation, message);
}

void PrivateChats::Edit(Conversation& conversation, ChatMessage message) {
    const History history(conversation);
    const ChatMessage* stored = history.Find(message.Id);
    // Read before ReplaceMessage changes the stored message.
    const bool wasSeen = stored && stored->State == MessageState::Seen;
    if (!history.ReplaceMessage(message)) return;
    // An edited message that was already seen is unread again. One not seen yet is still in the
    // count and must not be added twice.
    if (wasSeen) conversation.AddUnread(message.ToUserId, 1);
    conversation.IsDirty = true;
    SendToBoth(message);
    MarkDeliveredIfOnline(conversation, message);
}

void PrivateChats::Delete(Conversation& conversation, const ChatMessage& request) {
    const History history(conversation);
    if (const ChatMessage* stored = history.Find(request.Id)) {
        // Only the user who sent the message may delete it.
        if (stored->FromUserId != request.FromUserId) return;
        // Must come before Remove: the state decides whether the counter drops, and `stored`
        // points into the history.
        ForgetUnread(conversation, *stored);
    }
    if (history.Remove(request.Id)) SendUnpinNotice(request);
    conversation.IsDirty = true;
    SendToBoth(request);
}

void PrivateChats::Acknowledge(Conversation& conversation, const ChatMessage& receipt) {
    const bool seen = receipt.Action == ChatAction::Seen;
    for (ChatMessage& message : conversation.Messages) {
        // The receipt's sender is the reader, so the messages it is about are those written by its
        // addressee; all of them move up, not just one. The maximum keeps a state from going back:
        // a late Delivered leaves Seen as it is.
        if (message.FromUserId == receipt.ToUserId)
            message.State = std::max(message.State, seen ? MessageState::Seen : MessageState::Delivered);
    }
    if (seen) conversation.SetUnread(receipt.FromUserId, 0);
    conversation.IsDirty = true;
    _net.SendToUser(receipt.ToUserId, Packet_Chat{receipt});
}

void PrivateChats::Pin(Conversation& conversation, const ChatMessage& request) {
    const ChatMessage* stored = FindMessage(conversation.Messages, request.Id);
    if (!stored) return;
    // A copy, so the pin does not point into a vector that grows and is trimmed.
    conversation.PinnedMessage = *stored;
    conversation.IsDirty = true;

    // Carries the content of the stored message, but names the user who pinned it as the sender.
    ChatMessage notice = *stored;
    notice.Action = ChatAction::Pin;
    notice.FromUserId = request.FromUserId;
    notice.ToUserId = request.ToUserId;
    SendToBoth(notice);
}

void PrivateChats::ClearForSender(Conversation& conversation, const std::string& userId) {
    // Nothing is erased, so the other user keeps the whole chat. In an empty chat there is no id
    // to set as the boundary, and the user only gets it hidden.
    AddOnce(conversation.HiddenFor, userId);
    if (!conversation.Messages.empty()) {
        conversation.ClearedUpToId[userId] = conversation.Messages.back().Id;
        conversation.ClearedAtUtc[userId] = _clock.UtcNow().ToFullString();
    }
    conversation.SetUnread(userId, 0);
    conversation.IsDirty = true;
}

void PrivateChats::SendPage(const ChatMessage& request) {
    std::span<const ChatMessage> visible;
    const ChatMessage* pin = nullptr;
    if (const Conversation* conversation = _db.GetConversation(request.FromUserId, request.ToUserId)) {
        visible = VisibleTo(*conversation, request.FromUserId);
        if (conversation->PinnedMessage) {
            // The pin is looked up among the visible messages, so one that the user has cleared,
            // or that was trimmed, is not shown. Without a conversation the user still gets a
            // page, with no messages.
            const auto pinned = std::ranges::find(visible, conversation->PinnedMessage->Id, &ChatMessage::Id);
            pin = pinned == visible.end() ? nullptr : &*pinned;
        }
    }
    _net.SendToUser(request.FromUserId, BuildPage(request, visible, pin, _limits.PageSize));
}

void PrivateChats::DeliverOnLogin(const std::string& userId) {
    for (Conversation* conversation : _db.ConversationsOf(userId)) {
        bool changed = false;
        for (ChatMessage& message : conversation->Messages | std::views::reverse) {
            if (message.FromUserId == userId) continue;
            // Going from the newest back, the first incoming message already delivered ends the
            // walk, as the older ones are taken to be delivered too. With Sent, Sent, Delivered
            // two are changed, and the sender gets one notice for both.
            if (message.State >= MessageState::Delivered) break;
            message.State = MessageState::Delivered;
            changed = true;
        }
        if (changed) {
            conversation->IsDirty = true;
            SendDeliveredNotice(userId, conversation->OtherUser(userId));
        }
    }
}

std::vector<ConversationPreview> PrivateChats::Previews(const std::string& userId) const {
    std::vector<ConversationPreview> previews;
    for (const Conversation* conversation : _db.ConversationsOf(userId)) {
        const auto visible = VisibleTo(*conversation, userId);
        // A chat that is hidden, or has nothing after the boundary, is left out. The test also
        // guards the calls to back() below.
        if (conversation->IsHiddenFor(userId) || visible.empty()) continue;
        ConversationPreview& preview = previews.emplace_back();
        preview.PeerId = preview.Title = conversation->OtherUser(userId);
        preview.LastMessage = ListedText(visible.back());
        preview.LastDateUtc = visible.back().DateUtc;
        preview.UnreadCount = conversation->UnreadFor(userId);
        preview.AvatarData = _avatars.Get(preview.PeerId);
    }
    return previews;
}

void PrivateChats::TrimPrivateHistory(Conversation& conversation) const {
    auto& messages = conversation.Messages;
    if (messages.size() <= _limits.MaxPrivateHistory) return;
    // The first message that stays. With a limit of 3 and 4 messages, one goes, and if it was not
    // seen its recipient's counter drops by one.
    const auto kept = messages.end() - static_cast<std::ptrdiff_t>(_limits.MaxPrivateHistory);
    std::for_each(messages.begin(), kept, [&](const ChatMessage& message) { ForgetUnread(conversation, message); });
    messages.erase(messages.begin(), kept);
}

void PrivateChats::MarkDeliveredIfOnline(Conversation& conversation, const ChatMessage& message) {
    if (!_net.IsOnline(message.ToUserId)) return;
    auto newestFirst = conversation.Messages | std::views::reverse;
    // `message` is the caller's copy, so the stored one has to be found to change its state. The
    // search starts at the newest, where a message just sent is found at once.
    if (const auto stored = std::ranges::find(newestFirst, message.Id, &ChatMessage::Id); stored != newestFirst.end())
        stored->State = std::max(stored->State, MessageState::Delivered);
    SendDeliveredNotice(message.ToUserId, message.FromUserId);
}

void PrivateChats::SendDeliveredNotice(const std::string& recipient, const std::string& sender) {
    // Has the recipient as its sender, the same shape as a Delivered receipt that Acknowledge
    // passes on.
    _net.SendToUser(sender, Packet_Chat{Notice(ChatAction::Delivered, recipient, sender)});
}

void PrivateChats::SendUnpinNotice(const ChatMessage& request) {
    ChatMessage notice = Notice(ChatAction::Unpin, request.FromUserId, request.ToUserId);
    notice.Id = request.Id;
    SendToBoth(notice);
}

void PrivateChats::SendToBoth(const ChatMessage& message) {
    _net.SendToUsers({message.ToUserId, message.FromUserId}, Packet_Chat{message});
}

}  // namespace pelmix::chat
