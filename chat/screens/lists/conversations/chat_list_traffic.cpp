// How the conversation list follows what the chat server sends.
#include "chat/screens/lists/conversations/chat_list_manager.h"

#include <algorithm>
#include <set>

#include "chat/kit/time_util.h"
#include "chat/service/client/chat_client.h"
#include "chat/service/wire/preview_text.h"

namespace pelmix::chat {
namespace {

// Without those of the other kind, without an id, or of a peer named earlier; the newest first.
std::vector<ConversationPreview> Distinct(std::vector<ConversationPreview> previews, bool isGroup) {
    std::set<std::string> seen;
    // The insert comes last, so a preview rejected for its kind or its empty id does not claim the
    // id. With isGroup false, a group x followed by two private x leaves the first private x.
    std::erase_if(previews, [&](const ConversationPreview& preview) {
        return preview.IsGroup != isGroup || preview.PeerId.empty() || !seen.insert(preview.PeerId).second;
    });
    // An unreadable date gives an empty optional, which compares below any date and so ends up
    // last.
    std::ranges::stable_sort(previews, std::greater(),
                             [](const ConversationPreview& preview) { return DateTime::Parse(preview.LastDateUtc); });
    return previews;
}

}  // namespace

void ChatListManager::Subscribe() {
    _subscriptions += _chat.LoggedIn.Subscribe([this] {
        // From here on, the flag tells whether private traffic has overtaken the list still to
        // come from InitialConversations.
        _changedSinceLogin = false;
        emit changed();
    });
    _subscriptions += _chat.Network.Disconnected.Subscribe([this] { emit changed(); });
    _subscriptions +=
        _chat.InitialConversations.Subscribe([this](const auto& previews) { OnInitialConversations(previews); });
    _subscriptions += _chat.ConversationsReceived.Subscribe(
        [this](const Packet_Conversations& list) { Rebuild(list.IsGroup, list.Items); });
    _subscriptions +=
        _chat.ChatMessageReceived.Subscribe([this](const ChatMessage& message) { OnChatMessage(message); });
    _subscriptions += _chat.PrivateChatRevoked.Subscribe([this](const std::string& peerId) { CloseAndRemove(peerId); });
}

void ChatListManager::OnInitialConversations(const std::vector<ConversationPreview>& previews) {
    // The friend gate has held this list back since the login, so it would undo whatever has happened meanwhile.
    if (_changedSinceLogin) return _chat.RequestPrivateConversations();
    Rebuild(false, previews);
}

// Makes the rows match the given list while keeping the known ones, so their Typing, Mention and
// presence survive. Private rows are then sorted again; known group rows keep their order and new
// ones join at the end.
void ChatListManager::Rebuild(bool isGroup, const std::vector<ConversationPreview>& previews) {
    const std::vector<ConversationPreview> wanted = Distinct(previews, isGroup);
    ConversationRows& rows = Rows(isGroup);
    std::erase_if(rows, [&](const ConversationRow& row) {
        return std::ranges::count(wanted, row.PeerId, &ConversationPreview::PeerId) == 0;
    });
    for (const ConversationPreview& preview : wanted) {
        ConversationRow* known = rows.Find(preview.PeerId);
        // CreateRow may reallocate the rows, so the reference is fetched anew for each preview and
        // not kept beyond it.
        ConversationRow& row = known ? *known : CreateRow(preview);
        row.LastMessage = preview.LastMessage;
        row.LastDateUtc = preview.LastDateUtc;
        // An open conversation counts as read whatever the preview says, and a negative count
        // becomes 0.
        row.UnreadCount = IsOpenFor(row.PeerId, isGroup) ? 0 : std::max(0, preview.UnreadCount);
        if (isGroup) continue;
        row.DisplayTitle = ResolveDisplayName(row.PeerId, preview.Title);
        row.Pinned = Pins().IsPinned(row.PeerId);
    }
    if (!isGroup) {
        _loaded = true;
        rows.ApplyPinOrdering();
        EnforceConversationCap();
    }
    Refresh();
}

// Appends the row and returns a reference into the list, good until the list next changes.
// Ordering the list and refreshing it are left to the caller.
ConversationRow& ChatListManager::CreateRow(const ConversationPreview& preview) {
    ConversationRow row{.IsGroup = preview.IsGroup,
                        .PeerId = preview.PeerId,
                        .DisplayTitle = preview.Title,
                        .LastDateUtc = preview.LastDateUtc,
                        .Mention = !preview.MentionIds.empty()};
    if (!row.IsGroup) {
        row.DisplayTitle = ResolveDisplayName(row.PeerId, preview.Title);
        row.Pinned = Pins().IsPinned(row.PeerId);
        _presence.ApplyLiveCaches(row, row.PeerId);
    }
    ConversationRows& rows = Rows(row.IsGroup);
    rows.push_back(row);
    if (IsOpenFor(row.PeerId, row.IsGroup)) _window->AdoptRow(row);
    return rows.back();
}

// Drops the least recently active private conversations beyond the limit, sparing pinned and open
// ones. With 53 rows against a limit of 50, three must go; if just two are neither pinned nor
// open, those two go and 51 stay.
void ChatListManager::EnforceConversationCap() {
    if (!IsConnected() || _private.size() <= MaxConversations) return;
    std::vector<ConversationRow> dropped = _private;
    std::erase_if(dropped, [this](const ConversationRow& row) { return row.Pinned || IsOpenFor(row.PeerId, false); });
    std::ranges::stable_sort(dropped, {}, &ConversationRow::LastActivityUtc);
    // The subtraction cannot wrap, because the early return has ruled out a list within the limit.
    dropped.resize(std::min(dropped.size(), _private.size() - MaxConversations));
    for (const ConversationRow& row : dropped) Delete(row.PeerId, ChatAction::DeleteChat);

    if (dropped.size() == 1) {
        Notify("حداکثر ۵۰ گفتگو؛ «" + dropped.front().DisplayTitle + "» از فهرست حذف شد");
    } else if (!dropped.empty()) {
        Notify("حداکثر ۵۰ گفتگو؛ " + TimeUtil::ToPersianDigits(std::to_string(dropped.size())) +
               " گفتگوی قدیمی از فهرست حذف شد");
    }
}

void ChatListManager::OnChatMessage(const ChatMessage& message) {
    const bool isGroup = message.IsGroupMessage;
    const bool isMine = message.FromUserId == _chat.MyUserId;
    // Set whatever the action, typing included; OnInitialConversations then asks for a newer list
    // instead of using the one held back.
    if (!isGroup) _changedSinceLogin = true;
    switch (message.Action) {
        case ChatAction::Send: return OnSend(message);
        case ChatAction::Typing:
        case ChatAction::StopTyping:
            if (isMine) return;
            SetTyping(isGroup ? message.GroupId : message.FromUserId, isGroup, message.Action == ChatAction::Typing);
            return Refresh();
        case ChatAction::DeleteChatForBoth:
            if (!isGroup && !isMine) RemoveRow(message.FromUserId, false);
            return;
        default: return;
    }
}

void ChatListManager::OnSend(const ChatMessage& message) {
    const bool isGroup = message.IsGroupMessage;
    const bool isMine = message.FromUserId == _chat.MyUserId;
    // A private row is named after the other side: a message from u1 to u2 belongs to row u2 for
    // u1, and to row u1 for u2.
    const std::string& peerId = isGroup ? message.GroupId : isMine ? message.ToUserId : message.FromUserId;
    ConversationRow* known = Rows(isGroup).Find(peerId);
    // A group message needs an existing row; a private one needs a permitted peer and may create
    // its row.
    if (isGroup ? !known : !_chat.CanChatWith(peerId)) return;

    ConversationRow& row = known ? *known : CreateRow({.PeerId = peerId, .Title = _chat.GetName(peerId)});
    row.LastMessage = PreviewText(message);
    row.LastDateUtc = message.DateUtc;
    if (!isMine && !IsOpenFor(peerId, isGroup)) ++row.UnreadCount;
    if (!isMine && isGroup && message.ReplyUserId == _chat.MyUserId) row.Mention = true;
    SetTyping(peerId, isGroup, false);
    // This moves rows, so `row` may afterwards stand for another conversation; the writes through
    // it have to come before.
    Rows(isGroup).PromoteRow(peerId);
    if (!known) EnforceConversationCap();
    Refresh();
}

// Does not refresh, so callers can combine it with other changes and refresh once. A new typing
// signal replaces the running timeout, giving the mark a full TypingDisplay again.
void ChatListManager::SetTyping(const std::string& peerId, bool isGroup, bool isTyping) {
    _typingEnds.erase({peerId, isGroup});
    ConversationRow* row = Rows(isGroup).Find(peerId);
    if (!row) return;
    row->Typing = isTyping;
    if (!isTyping) return;
    Timer& end = _typingEnds.try_emplace({peerId, isGroup}, _clock, _executor).first->second;
    end.Start(TypingDisplay, [=, this] {
        SetTyping(peerId, isGroup, false);
        Refresh();
    });
}

}  // namespace pelmix::chat
