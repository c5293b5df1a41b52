/*
 * Keeps the private and group rows and gives the view two models that are copies of them, with the
 * search applied. A change is made in the rows and then published by Refresh, which also updates
 * the selection and the unread total. Opening, closing and header updates go to the conversation
 * window, which may be absent. Private conversations have to pass the friend gate before they
 * open, and groups do not.
 */
#include "chat/screens/lists/conversations/chat_list_manager.h"

#include "chat/kit/time_util.h"
#include "chat/kit/toast_manager.h"
#include "chat/service/client/vod_arav_hub.h"
#include "client/core/client_code.h"

namespace pelmix::chat {
namespace {

constexpr double ToastSeconds = 3;

// The model keeps a reference to the clock through the date function, so the clock must outlive
// it.
ListModel<ConversationRow> MakeModel(const Clock& clock) {
    using Row = ConversationRow;
    const auto date = [&clock](const Row& row) {
        return TimeUtil::RelativeLastSeen(row.LastDateUtc, clock.UtcNow()).Text;
    };
    return {{"peerId", &Row::PeerId},
            {"isGroup", &Row::IsGroup},
            {"title", &Row::DisplayTitle},
            {"lastMessage", [](const Row& row) { return ToQt(row.LastMessage).simplified(); }},
            {"dateText", date},
            {"unread", &Row::UnreadCount},
            {"mention", &Row::Mention},
            {"typing", &Row::Typing},
            {"pinned", &Row::Pinned},
            {"status", &Row::Status},
            {"follow", &Row::Follow}};
}

}  // namespace

// The search callback runs Refresh, which uses the rows, the models and Selection. All of these
// are built after Search, so it must not fire before the constructor is done.
ChatListManager::ChatListManager(ClientCode& app, ChatClient& chat, VodAravHub& hub, ToastManager& toasts)
    : Search(app.GetClock(), app.GetExecutor(), [this] { Refresh(); }),
      Selection(app, *this),
      _clock(app.GetClock()),
      _executor(app.GetExecutor()),
      _chat(chat),
      _hub(hub),
      _toasts(toasts),
      _privateModel(MakeModel(_clock)),
      _groupModel(MakeModel(_clock)),
      _pins(app.Config.DataPath) {
    // Comes last, so that the handlers find each member built.
    Subscribe();
}

void ChatListManager::Refresh() {
    for (const bool isGroup : {false, true}) {
        std::vector<ConversationRow> shown = Rows(isGroup);
        // The search belongs to the list on view. The other one is handed over in full.
        if (isGroup == _groupListVisible)
            std::erase_if(shown, [this](const ConversationRow& row) { return !Search.RowMatches({row.DisplayTitle}); });
        (isGroup ? _groupModel : _privateModel).Assign(std::move(shown));
    }
    // Comes after both models have their new rows, because VisiblePrivateRows reads from the
    // model.
    Selection.DropVanishedRows();
    emit changed();
    // Counts the kept rows and not the models, so a search does not change the total. The field
    // already has the new value when the event goes out.
    if (std::exchange(_totalUnread, TotalUnread()) != TotalUnread()) TotalUnreadChanged(_totalUnread);
}

void ChatListManager::SetGroupListVisible(bool visible) {
    _groupListVisible = visible;
    // Only private rows can be selected, so a selection has no meaning across the switch.
    Selection.ExitSelection();
    Refresh();
}

std::vector<ConversationRow> ChatListManager::AllDestinations() const {
    std::vector<ConversationRow> rows = _private;
    rows.insert(rows.end(), _groups.begin(), _groups.end());
    return rows;
}

void ChatListManager::Notify(const std::string& message) {
    _toasts.Notify(message, ToastSeconds);
}

// Opening.

bool ChatListManager::IsOpenFor(const std::string& peerId, bool isGroup) const {
    // True implies that there is a window, so callers use _window after it without a check of
    // their own.
    return _window && _window->IsOpenFor(peerId, isGroup);
}

bool ChatListManager::PassesFriendGate(const std::string& peerId) {
    if (_chat.CanChatWith(peerId)) return true;
    Notify("برای چت باید در لیست دوستان باشید");
    return false;
}

void ChatListManager::OnRowTapped(const QString& peerId, bool isGroup) {
    if (Selection.IsSelecting()) {
        // While rows are being selected, a tap on a group does nothing.
        if (!isGroup) Selection.Toggle(peerId);
    } else if (isGroup || PassesFriendGate(ToStd(peerId))) {
        OpenConversation(ToStd(peerId), isGroup);
    }
}

void ChatListManager::OpenPrivate(const std::string& userId, const std::string& username) {
    if (!_window || !PassesFriendGate(userId)) return;
    // A known conversation takes the usual way, which also marks it read. For a stranger to the
    // list no row is made here: the window gets the presence and the name directly.
    if (_private.Find(userId)) return OpenConversation(userId, false);
    _chat.RememberName(userId, username);
    const StatusEntry& presence = _presence.Statuses[userId];
    _window->SetPeerPresenceHint(userId, presence.Status, presence.LastSeenUtc);
    _window->OpenPeer(userId, ResolveDisplayName(userId, username), false);
}

void ChatListManager::OpenGroup(const std::string& groupId, const std::string& groupName) {
    if (groupId.empty()) return;
    // Unlike a private conversation, a group gets its row at once, because OpenConversation opens
    // nothing without one.
    if (!_groups.Find(groupId)) {
        _chat.RememberName(groupId, groupName);
        CreateRow({.IsGroup = true,
                   .PeerId = groupId,
                   .Title = groupName.empty() ? groupId : groupName,
                   .LastDateUtc = _clock.UtcNow().ToFullString()});
    }
    OpenConversation(groupId, true);
}

void ChatListManager::OpenConversation(const std::string& peerId, bool isGroup) {
    // Comes before Find, since it refreshes the list and a row pointer is good only until the list
    // changes.
    MarkRead(peerId, isGroup);
    // A copy, because the window may change the list while it opens.
    if (const ConversationRow* row = Find(peerId, isGroup); row && _window) _window->Open(ConversationRow(*row));
}

void ChatListManager::MarkRead(const std::string& peerId, bool isGroup) {
    ConversationRow* row = Rows(isGroup).Find(peerId);
    // Without a row there is nothing to clear, and the refresh is spared.
    if (!row) return;
    row->UnreadCount = 0;
    row->Mention = false;
    Refresh();
}

// Pins.

PinStore& ChatListManager::Pins() {
    // The pins belong to the signed-in user, who can change, so they are reached through here and
    // not through _pins directly.
    _pins.EnsureLoadedFor(_chat.MyUserId);
    return _pins;
}

void ChatListManager::TogglePin(const std::string& peerId) {
    ConversationRow* row = _private.Find(peerId);
    // Only private conversations can be pinned.
    if (!row) return;
    PinStore& pins = Pins();
    // A conversation that the other side deleted while the user was away must not hold one of the places.
    for (const std::string& pinned : std::vector(pins.Pins())) {
        // The loop runs over a copy, because Unpin changes the store's own list. Before the
        // conversations are loaded a missing row proves nothing, so no pin is dropped then.
        if (_loaded && !_private.Find(pinned)) pins.Unpin(pinned);
    }
    if (row->Pinned) {
        pins.Unpin(peerId);
    } else if (!pins.TryPin(peerId)) {
        // Leaves before the row's mark is turned, so the row and the store still agree.
        return Notify("حداکثر ۱۰ گفتگو میتوانند سنجاق شوند");
    }
    row->Pinned = !row->Pinned;
    Notify(row->Pinned ? "گفتگو سنجاق شد" : "سنجاقِ گفتگو برداشته شد");
    // Comes after the last use of `row`: the ordering may move rows, and the pointer could then
    // show another conversation.
    _private.ApplyPinOrdering();
    Refresh();
}

// Hiding and deleting.

bool ChatListManager::IsConnected() const {
    return _chat.Network.IsConnected();
}

bool ChatListManager::EnsureConnected() {
    if (!IsConnected()) Notify("اتصال به سرورِ چت برقرار نیست.");
    return IsConnected();
}

void ChatListManager::DeletePrivateConversation(const std::string& userId) {
    Delete(userId, ChatAction::DeleteChatForBoth);
}

bool ChatListManager::DeleteConversationForBoth(const std::string& peerId) {
    if (!EnsureConnected()) return false;
    Delete(peerId, ChatAction::DeleteChatForBoth);
    return true;
}

bool ChatListManager::HideConversationOneSided(const std::string& peerId) {
    if (!EnsureConnected()) return false;
    Delete(peerId, ChatAction::DeleteChat);
    return true;
}

void ChatListManager::Delete(const std::string& peerId, ChatAction action) {
    if (peerId.empty()) return;
    // Without a connection the message is left out but the row still goes. Callers that must not
    // do that ask EnsureConnected first.
    if (IsConnected()) _chat.SendChat({.FromUserId = _chat.MyUserId, .ToUserId = peerId, .Action = action});
    CloseAndRemove(peerId);
}

void ChatListManager::CloseAndRemove(const std::string& peerId) {
    // The window is closed while the row still exists, so that it can still look the row up.
    if (IsOpenFor(peerId, false)) _window->Close();
    RemoveRow(peerId, false);
}

void ChatListManager::RemoveRow(const std::string& peerId, bool isGroup) {
    if (!isGroup) {
        // Everything up to the erase also runs when there is no row, so a pin or unsent messages
        // do not outlive a conversation that was never listed.
        Pins().Unpin(peerId);
        _chat.MarkRead(peerId);
    }
    if (_window) _window->ForgetUnsent(peerId, isGroup);
    ConversationRows& rows = Rows(isGroup);
    // The pointer's offset from the start of the rows gives the iterator to erase. `peerId` may be
    // a reference into that very row, so it must not be read after this.
    if (const ConversationRow* row = rows.Find(peerId)) rows.erase(rows.begin() + (row - rows.data()));
    Refresh();
}

void ChatListManager::ClearContainer(bool isGroup) {
    // Only the rows go. Pins and unsent messages stay, unlike in RemoveRow.
    Rows(isGroup).clear();
    Refresh();
}

// Names, presence and following.

std::string ChatListManager::ResolveDisplayName(const std::string& peerId, const std::string& fallbackTitle) const {
    // The hub's name wins over the given title, and a name that merely repeats the id counts as
    // none. For peer "u17", a hub name of "u17" and the title "Guest" give "Guest"; with an empty
    // title the id itself is returned.
    for (const std::string& name : {_hub.ResolveUsername(peerId), fallbackTitle}) {
        if (!name.empty() && name != peerId) return name;
    }
    return peerId;
}

void ChatListManager::SetRowName(const std::string& peerId, const std::string& name) {
    if (peerId.empty() || name.empty()) return;
    // Remembered even without a row, for a conversation that is listed later.
    _chat.RememberName(peerId, name);
    if (ConversationRow* row = _private.Find(peerId); row && row->DisplayTitle != name) {
        row->DisplayTitle = name;
        Refresh();
    }
    // The header is set even if the row already had this name, because an open conversation may
    // have no row.
    if (IsOpenFor(peerId, false)) _window->SetHeaderTitleExternal(name);
}

void ChatListManager::SetRowStatus(const std::string& peerId, PelmixPlayerStatus status,
                                   const std::string& lastSeenUtc) {
    // Stored before the row is touched, since ApplyLiveCaches fills the row from this cache.
    _presence.Statuses[peerId] = {status, lastSeenUtc};
    if (ConversationRow* row = _private.Find(peerId)) {
        // Compared before the row is updated. A new last-seen time alone does not refresh the
        // list, but the open window below still gets it.
        const bool looksDifferent = row->Status != status;
        _presence.ApplyLiveCaches(*row, peerId);
        if (looksDifferent) Refresh();
    }
    if (!IsOpenFor(peerId, false)) return;
    _window->SetPeerPresenceHint(peerId, status, lastSeenUtc);
    _window->RefreshStatusSubtitle();
}

void ChatListManager::SetRowFollow(const std::string& peerId, FollowState follow) {
    // Kept in the cache as well, so that the state is not lost while the peer has no row.
    _presence.Follows[peerId] = follow;
    if (ConversationRow* row = _private.Find(peerId)) row->Follow = follow;
    Refresh();
}

void ChatListManager::FollowClicked(const QString& peerId) {
    // Acts on the follow state that the row has at the click. A peer without a row is ignored.
    if (const ConversationRow* row = _private.Find(ToStd(peerId))) OnFollowClicked(ToStd(peerId), row->Follow);
}

}  // namespace pelmix::chat
