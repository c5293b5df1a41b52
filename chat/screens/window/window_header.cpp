/*
 * Works out the window's title, subtitle and lively mark from the shared context, the conversation
 * list, a presence hint and a typing timer. All changes end in UpdateSubtitle, which computes the
 * texts anew and emits the one signal that every property shares. The context and the list do not
 * report here, so whoever changes them has to call UpdateSubtitle.
 */
#include "chat/screens/window/window_header.h"

#include "chat/kit/time_util.h"
#include "chat/screens/lists/conversations/chat_list_manager.h"
#include "chat/service/feature/chat_service.h"
#include "client/core/client_code.h"

namespace pelmix::chat {

WindowHeader::WindowHeader(WindowContext& context, const ChatListManager& list)
    : _context(context), _list(list), _peerTypingUntil(context.App.GetClock(), context.App.GetExecutor()) {}

QString WindowHeader::UserId() const {
    return _context.IsGroup ? QString() : ToQt(_context.PeerId);
}

QString WindowHeader::GameIcon() const {
    return _context.IsInGame() ? ToQt(_context.Chat.RoomChat.GameIcon()) : QString();
}

void WindowHeader::SetHeaderTitle(const std::string& title) {
    _title = ToQt(title);
    UpdateSubtitle();
}

void WindowHeader::SetPeerPresenceHint(const std::string& peerId, PelmixPlayerStatus status,
                                       const std::string& lastSeenUtc) {
    if (peerId.empty()) return;
    // The hint is kept whichever conversation is open; PeerPresence checks whose it is.
    _hint = {peerId, status, lastSeenUtc};
    UpdateSubtitle();
}

void WindowHeader::StartTyping(const std::string& userId) {
    // One typist is remembered, so in a group a second one takes the first one's place.
    _peerTypingId = userId;
    // If no stop arrives, the note goes away by itself after TypingTimeout.
    _peerTypingUntil.Start(TypingTimeout, [this] { StopTyping(); });
    UpdateSubtitle();
}

void WindowHeader::StopTyping() {
    _peerTypingId.clear();
    _peerTypingUntil.Stop();
    UpdateSubtitle();
}

void WindowHeader::UpdateSubtitle() {
    _subtitle = ToQt(Subtitle());
    _lively = !_peerTypingId.empty() || (!_context.IsGroup && PeerPresence().Status != PelmixPlayerStatus::Offline);
    emit changed();
}

WindowHeader::Presence WindowHeader::PeerPresence() const {
    if (const ConversationRow* row = _list.Find(_context.PeerId, false))
        return {row->PeerId, row->Status, row->LastSeenUtc};
    // A hint about somebody else must not show here, so the peer then counts as offline with no
    // last visit.
    return _hint.PeerId == _context.PeerId ? _hint : Presence();
}

std::string WindowHeader::Subtitle() const {
    // The order of the cases is their rank: typing hides the room's status, the word for a group
    // and the presence.
    if (!_peerTypingId.empty())
        return _context.IsGroup ? _context.NameOf(_peerTypingId) + " در حالِ نوشتن…" : "در حالِ نوشتن…";
    if (_context.IsInGame()) return _context.Chat.RoomChat.StatusText();
    if (_context.IsGroup) return "گروه";

    const Presence presence = PeerPresence();
    if (presence.Status != PelmixPlayerStatus::Offline) return "آنلاین";
    const auto [text, isClockTime] = TimeUtil::RelativeLastSeen(presence.LastSeenUtc, _context.App.GetClock().UtcNow());
    if (text.empty()) return "آفلاین";
    // A clock time stands alone, while other texts get the words for "last seen" in front.
    return isClockTime ? text : "آخرین بازدید " + text;
}

}  // namespace pelmix::chat
