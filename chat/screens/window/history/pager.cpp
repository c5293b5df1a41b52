/*
 * Fetches the conversation in pages and decides where each answer goes in the list. One request is
 * awaited at a time: RequestPage notes it and starts the time-out, and OnPage accepts only the
 * page that fits it. The list covers the pages from _bottomPage up to _topPage, and new messages
 * are added below only while page 1 is among them. Otherwise those of others are counted, and the
 * user's own can be held back until the newest page is shown.
 */
#include "chat/screens/window/history/pager.h"

#include "chat/service/feature/chat_service.h"
#include "client/core/client_code.h"

namespace pelmix::chat {

Pager::Pager(WindowContext& context, MessageList& list, UnsentMessages& unsent)
    : _context(context), _list(list), _unsent(unsent), _pageTimeout(context.App.GetClock(), context.App.GetExecutor()) {
    ChatClient& client = context.Chat.Client;
    _subscriptions += client.MessagePageReceived.Subscribe([this](const Packet_MessagePage& page) { OnPage(page); });
    _subscriptions += client.LoggedIn.Subscribe([this] { OnLoggedIn(); });
    connect(&list, &MessageList::nearBottomChanged, this, &Pager::CatchUpAtBottom);
}

void Pager::Reset() {
    // Without this, a late answer to an old request could still fill the emptied list.
    _awaited.reset();
    _pageTimeout.Stop();
    _timedOut = false;
    _topPage = _bottomPage = 1;
    _hasOlder = false;
    _unreadWhileScrolledUp = 0;
    _deferredOutgoing.clear();
    _list.ClearMessages();
    emit changed();
}

void Pager::LoadNewest() {
    Reset();
    RequestPage({Wanted::Newest});
}

void Pager::OnLoadMoreButton() {
    // After a time-out IsLoading is false again, so the button can repeat the request. With page 3
    // at the top it asks for page 4.
    if (!IsLoading() && _hasOlder) RequestPage({Wanted::Older, _topPage + 1});
}

void Pager::OnLoadNewerButton() {
    if (!IsLoading() && HasNewer()) RequestPage({Wanted::Newer, _bottomPage - 1});
}

// With the newest page at hand there is nothing to fetch, and uploads and failed messages stay in the list.
void Pager::OnJumpToLatest() {
    if (HasNewer()) {
        LoadNewest();
    } else {
        _unreadWhileScrolledUp = 0;
        emit changed();
        emit _list.scrollToBottom(true);
    }
    _context.MarkSeen();
}

void Pager::JumpToMessage(const QString& id) {
    if (_list.Find(id.toLongLong())) return emit _list.scrollToMessage(id, true);
    // The chat server knows nothing of a room's lines.
    if (_context.IsInGame()) return;
    _context.ShowToast("در حالِ بارگذاریِ پیام…");
    // The page that holds the message is not known yet. The answer is matched by its anchor, and
    // ShowAnchored takes the page number from it.
    RequestPage({Wanted::Anchored, 1, id.toLongLong()});
}

void Pager::RequestPage(Request request) {
    _awaited = request;
    _timedOut = false;
    _pageTimeout.Start(PageTimeout, [this] {
        _timedOut = true;
        // The user's held-back messages are shown even though the page did not come.
        FlushDeferredOutgoing();
        emit changed();
    });
    _context.Chat.Client.RequestPage(_context.IsGroup, _context.PeerId, request.Page, request.Anchor);
    emit changed();
}

// What was asked for while the server was away has been lost.
void Pager::OnLoggedIn() {
    // This repeats a request that has timed out as well.
    if (_awaited) RequestPage(*_awaited);
}

void Pager::OnPage(const Packet_MessagePage& page) {
    // Comes before the check of the conversation, because a page of any conversation can prove
    // that the server has a message.
    ForgetReceivedUnsent(page);
    if (page.IsGroup != _context.IsGroup || page.PeerId != _context.PeerId) return;
    if (page.HasPin && page.PinnedMessage) PinReceived(*page.PinnedMessage);
    // The answer to a request that another has replaced would land in the wrong place.
    if (!_awaited || page.AnchorMessageId != _awaited->Anchor) return;
    // Only a request without an anchor is matched by page number; for an anchor the server names
    // the page.
    if (!page.AnchorMessageId && page.PageIndex != _awaited->Page) return;

    // Cleared before the page is shown, so a second copy of the answer is dropped.
    const Wanted wanted = std::exchange(_awaited, {})->Kind;
    _pageTimeout.Stop();
    _timedOut = false;
    switch (wanted) {
        case Wanted::Newest:
            _unreadWhileScrolledUp = 0;
            // Prepending puts the page above whatever was added while it was on its way. The
            // held-back messages then follow at the end.
            ShowOlder(page);
            FlushDeferredOutgoing();
            emit _list.scrollToBottom(false);
            break;
        case Wanted::Older: ShowOlder(page); break;
        case Wanted::Newer: ShowNewer(page); break;
        case Wanted::Anchored: ShowAnchored(page); break;
    }
    // Has to follow the switch, which sets the pages, _hasOlder and the bubbles that PlaceUnsent
    // goes by.
    PlaceUnsent();
    emit changed();
    PageShown();
}

void Pager::ForgetReceivedUnsent(const Packet_MessagePage& page) {
    UnsentMessages& unsent = _unsent.Of(_context.MyId());
    for (const ChatMessage& message : page.Messages) {
        if (!_context.IsSelf(message) || !unsent.Holds(message.Id)) continue;
        unsent.Forget(message.Id);
        MessageBubble* bubble = _list.Find(message);
        // A bubble that is already at Sent or beyond keeps its state.
        if (bubble && bubble->Message().State < MessageState::Sent) bubble->UpdateState(message.State);
    }
}

void Pager::PlaceUnsent() {
    if (_context.IsInGame()) return;
    const std::vector<MessageBubble*>& shown = _list.Bubbles();
    for (const ChatMessage& message : _unsent.Of(_context.MyId()).In(_context.IsGroup, _context.PeerId)) {
        if (_list.Find(message)) continue;
        // An end with nothing left to load is open. If ids 100 to 140 are shown and both older and
        // newer pages remain, 120 is placed, while 90 and 150 wait for their stretch.
        const bool belowTop = !_hasOlder || (!shown.empty() && message.Id >= shown.front()->Id());
        const bool aboveBottom = !HasNewer() || (!shown.empty() && message.Id <= shown.back()->Id());
        if (belowTop && aboveBottom) _list.Place(message);
    }
}

void Pager::ShowOlder(const Packet_MessagePage& page) {
    _topPage = page.PageIndex;
    // A full page of 20 suggests that more follow, while 19 means the start is reached. If the
    // last page is exactly full, one more request brings an empty page and settles it.
    _hasOlder = page.Messages.size() >= PageSizeClient;
    emit changed();
    _list.Prepend(page.Messages);
}

void Pager::ShowNewer(const Packet_MessagePage& page) {
    _list.Append(page.Messages);
    _bottomPage = page.PageIndex;
    if (HasNewer()) return;
    _unreadWhileScrolledUp = 0;
    _context.MarkSeen();
}

void Pager::ShowAnchored(const Packet_MessagePage& page) {
    _list.ClearMessages();
    // The stretch now consists of this page alone, as ShowOlder makes it the top page too. From
    // page 7, the buttons ask for 8 and 6.
    _bottomPage = page.PageIndex;
    if (!HasNewer()) _unreadWhileScrolledUp = 0;
    ShowOlder(page);
    // The page may come without the message that was asked for.
    if (_list.Find(*page.AnchorMessageId)) {
        emit _list.scrollToMessage(QString::number(*page.AnchorMessageId), false);
    } else {
        emit _list.scrollToBottom(false);
    }
}

void Pager::Receive(const ChatMessage& message) {
    if (_list.Find(message)) return;
    // While an empty list waits for its page, the message is only counted; the newest page resets
    // that count when it arrives.
    const bool fitsHere = !HasNewer() && !(IsLoading() && _list.IsEmpty());
    const bool follows = fitsHere && _list.IsNearBottom();
    if (fitsHere) _list.AddBubble(message, true);
    if (follows) {
        emit _list.scrollToBottom(true);
        _context.MarkSeen();
    } else {
        // Also counts a message that was added to the list below what the user is looking at.
        ++_unreadWhileScrolledUp;
        emit changed();
    }
}

void Pager::CatchUpAtBottom() {
    if (_unreadWhileScrolledUp == 0 || HasNewer() || !_list.IsNearBottom()) return;
    _unreadWhileScrolledUp = 0;
    _context.MarkSeen();
    emit changed();
}

bool Pager::DeferOutgoingIfJumped(const ChatMessage& message) {
    // Once one message is held back, later ones queue behind it. LoadNewest sets the bottom page
    // to 1 at once, so HasNewer alone would let them overtake.
    if (!HasNewer() && _deferredOutgoing.empty()) return false;
    // Must come before the message is stored, because the reset in LoadNewest empties the
    // held-back messages.
    JumpToBottomSyncForMedia();
    _deferredOutgoing.push_back(message);
    return true;
}

void Pager::JumpToBottomSyncForMedia() {
    if (HasNewer()) LoadNewest();
}

void Pager::FlushDeferredOutgoing() {
    if (_deferredOutgoing.empty()) return;
    // Append leaves out those that the new page has brought already.
    _list.Append(std::exchange(_deferredOutgoing, {}));
    emit _list.scrollToBottom(false);
}

}  // namespace pelmix::chat
