/*
 * Keeps the id and a preview of the pinned message. A page from the pager can set it, and the
 * removal of that message from the list clears it. Toggle only sends the request and leaves the
 * bar as it is, whereas the unpin button also clears the bar at once.
 */
#include "chat/screens/window/history/pin_bar.h"

#include "chat/service/wire/preview_text.h"

namespace pelmix::chat {

PinBar::PinBar(WindowContext& context, MessageList& list, Pager& pager) : _context(context), _pager(pager) {
    _subscriptions += pager.PinReceived.Subscribe([this](const ChatMessage& message) { SetPinned(message); });
    _subscriptions += list.Removed.Subscribe([this](MessageId id) {
        if (IsPinned(id)) ClearPinned();
    });
}

void PinBar::SetPinned(const ChatMessage& message) {
    _pinnedId = message.Id;
    // Line breaks and runs of blanks become single spaces, so the preview fits on one line.
    _text = ToQt(PreviewText(message)).simplified();
    emit changed();
}

void PinBar::ClearPinned() {
    _pinnedId = 0;
    emit changed();
}

void PinBar::Toggle(MessageId id) {
    _context.Send(_context.NewAction(IsPinned(id) ? ChatAction::Unpin : ChatAction::Pin, id));
}

void PinBar::OnPinBarClicked() {
    if (IsShown()) _pager.JumpToMessage(QString::number(_pinnedId));
}

void PinBar::OnUnpinButton() {
    if (!IsShown()) return;
    // Has to come before ClearPinned: with the id already zero, Toggle would ask to pin instead of
    // unpin.
    Toggle(_pinnedId);
    ClearPinned();
}

}  // namespace pelmix::chat
