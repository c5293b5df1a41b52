/*
 * Owns the bubbles in a vector, oldest first, and hands the view a reversed copy as its rows.
 * Every change to the vector ends in Publish, which renews the separators, assigns the rows and
 * tells the view. A removal takes two steps: the bubble collapses while still in the vector, then
 * it is taken out and deleted. Timers restore awaited pictures a few at a time and watch for a new
 * day while messages are loaded.
 */
#include "chat/screens/window/history/message_list.h"

#include <algorithm>
#include <ranges>

#include "chat/service/feature/chat_service.h"
#include "client/core/client_code.h"

namespace pelmix::chat {

MessageList::MessageList(WindowContext& context)
    : _context(context),
      _activeCollapses(context.App.GetClock(), context.App.GetExecutor()),
      _cullPass(context.App.GetClock(), context.App.GetExecutor()),
      _dayCheck(context.App.GetClock(), context.App.GetExecutor()) {}

MessageBubble* MessageList::Find(MessageId id) const {
    const auto found = std::ranges::find(_bubbles, id, &MessageBubble::Id);
    // A collapsing bubble is still in the vector but counts as removed.
    return found == _bubbles.end() || (*found)->IsLeaving() ? nullptr : *found;
}

// Unlike the search by id alone, this also returns a bubble that is collapsing, so Insert does not
// add a second one for the same message.
MessageBubble* MessageList::Find(const ChatMessage& message) const {
    const auto found = std::ranges::find_if(_bubbles, [&](const MessageBubble* bubble) {
        return bubble->Id() == message.Id && bubble->Message().FromUserId == message.FromUserId;
    });
    return found == _bubbles.end() ? nullptr : *found;
}

MessageBubble& MessageList::AddBubble(const ChatMessage& message, bool animate) {
    MessageBubble* bubble = MakeBubble(message);
    if (animate) bubble->AppearAnimated();
    // Emitted before the vector and the rows change, so a handler still finds the old list.
    emit aboutToGrow();
    _bubbles.push_back(bubble);
    Publish();
    return *bubble;
}

void MessageList::Insert(std::size_t position, const std::vector<ChatMessage>& messages) {
    emit aboutToGrow();
    auto next = _bubbles.begin() + static_cast<std::ptrdiff_t>(position);
    for (const ChatMessage& message : messages) {
        // An insertion may move the vector's storage, so the position is taken anew from its
        // result. The step past the new bubble keeps the given order: A and B put before C give A,
        // B, C.
        if (!Find(message)) next = _bubbles.insert(next, MakeBubble(message)) + 1;
    }
    Publish();
}

void MessageList::Place(const ChatMessage& message) {
    // Relies on the bubbles being sorted by id. Among 10, 20 and 30, message 25 goes to position
    // 2; with no larger id it goes to the end.
    const auto later =
        std::ranges::find_if(_bubbles, [&](const MessageBubble* bubble) { return bubble->Id() > message.Id; });
    Insert(static_cast<std::size_t>(later - _bubbles.begin()), {message});
}

MessageBubble* MessageList::MakeBubble(const ChatMessage& message) {
    auto* bubble = new MessageBubble(_context, message, this);
    if (bubble->Media()) {
        connect(bubble->Media(), &BubbleMedia::pictureWanted, this, [this] {
            // One waiting pass serves every bubble that asks, because CullMedia looks through them
            // all.
            if (!_cullPass.IsRunning()) _cullPass.Start({}, [this] { CullMedia(); });
        });
    }
    // Starts with the first bubble after the list was cleared. The day is noted now, so that the
    // first check has something to compare with.
    if (!_dayCheck.IsRunning()) {
        _lastSeparatorDay = _context.App.GetClock().UtcNow().ToLocal().Date();
        _dayCheck.Repeat(DayCheckInterval, [this] { CheckDay(); });
    }
    return bubble;
}

void MessageList::RemoveById(MessageId id) {
    if (MessageBubble* bubble = Find(id)) {
        bubble->Collapse();
        _activeCollapses.After(CollapseTime, [this, bubble] {
            std::erase(_bubbles, bubble);
            Discard({bubble});
        });
    }
    if (_context.Chat.Player.ActiveId() == id) _context.Chat.Player.Stop();
    // Raised at once, while a loaded bubble is still collapsing in the vector. Whoever walks
    // Bubbles() in answer has to skip those that are leaving.
    Removed(id);
}

void MessageList::ClearMessages() {
    // A collapse left waiting would later discard a bubble that is already on its way to deletion.
    _activeCollapses.Cancel();
    _cullPass.Stop();
    _dayCheck.Stop();
    // Has to come before the vector is emptied, or Find would return null and the player would go
    // on.
    if (Find(_context.Chat.Player.PlayingId())) _context.Chat.Player.Stop();
    Discard(std::exchange(_bubbles, {}));
}

// Later, because the removal may have begun with a tap on one of these bubbles.
void MessageList::Discard(const std::vector<MessageBubble*>& bubbles) {
    Publish();
    for (MessageBubble* bubble : bubbles) bubble->deleteLater();
}

void MessageList::Publish() {
    RebuildSeparators();
    _rows.Assign({_bubbles.rbegin(), _bubbles.rend()});
    emit rowsChanged();
}

void MessageList::RebuildSeparators() {
    const MessageBubble* above = nullptr;
    // Each bubble is told which one stands above it; the oldest gets null.
    for (MessageBubble* bubble : _bubbles) bubble->PlaceUnder(std::exchange(above, bubble));
}

// Decoding is spread over passes, so that a fling through many pictures does not stall the list.
void MessageList::CullMedia() {
    int restored = 0;
    for (const MessageBubble* bubble : _bubbles | std::views::reverse) {
        if (!bubble->Media() || !bubble->Media()->AwaitsPicture()) continue;
        bubble->Media()->RestorePicture();
        // With seven pictures waiting, the passes restore 3, 3 and 1, and a fourth that finds none
        // starts no further pass.
        if (++restored == PicturesPerPass) break;
    }
    if (restored > 0) _cullPass.Start(CullInterval, [this] { CullMedia(); });
}

void MessageList::CheckDay() {
    const DateTime today = _context.App.GetClock().UtcNow().ToLocal().Date();
    // Stores today and compares the former day in one step, so the labels are renewed once for
    // each change of the local date.
    if (std::exchange(_lastSeparatorDay, today) == today) return;
    for (MessageBubble* bubble : _bubbles) bubble->UpdateDayLabel();
    RebuildSeparators();
}

}  // namespace pelmix::chat
