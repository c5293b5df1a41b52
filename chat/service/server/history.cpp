/*
 * Edits, reacts to and removes messages in place, and cuts a history into pages. Each change to a
 * stored message ends in RefreshPin, because the pin is a separate copy that would otherwise keep
 * showing the old state.
 */
#include "chat/service/server/history.h"

#include <algorithm>
#include <ranges>

namespace pelmix::chat {
namespace {

std::string ChosenEmoji(const ChatMessage& request) {
    // Searched from the back, so the reactor's latest entry wins; failing that, the last emoji of
    // anybody in the list is taken.
    for (const Reaction& reaction : request.Reactions | std::views::reverse) {
        if (reaction.UserId == request.ReactorId) return reaction.Emoji;
    }
    return request.Reactions.empty() ? std::string() : std::string(request.Reactions.back().Emoji);
}

void CopyMedia(const ChatMessage& from, ChatMessage& to) {
    to.MediaId = from.MediaId;
    to.MediaMime = from.MediaMime;
    to.Waveform = from.Waveform;
    to.ImageWidth = from.ImageWidth;
    to.ImageHeight = from.ImageHeight;
    to.AudioDurationMs = from.AudioDurationMs;
}

}  // namespace

bool History::ReplaceMessage(ChatMessage& edited) const {
    ChatMessage* stored = Find(edited.Id);
    if (!stored || stored->FromUserId != edited.FromUserId) return false;
    edited.State = MessageState::Sent;
    edited.IsEdited = true;
    // An edit without reactions keeps the stored ones; it does not clear them.
    if (edited.Reactions.empty()) edited.Reactions = stored->Reactions;
    // An edit that names a media kind but no media id keeps the stored attachment.
    if (edited.Media != MediaKind::None && edited.MediaId.empty() && !stored->MediaId.empty())
        CopyMedia(*stored, edited);
    *stored = edited;
    RefreshPin(*stored);
    return true;
}

void History::ApplyReaction(ChatMessage& reaction) const {
    ChatMessage* stored = Find(reaction.Id);
    if (!stored) return;
    // Removal is expressed as an empty emoji.
    SetReaction(*stored, reaction.ReactorId, reaction.Action == ChatAction::AddReaction ? ChosenEmoji(reaction) : "");
    reaction.Reactions = stored->Reactions;
    RefreshPin(*stored);
}

bool History::Remove(MessageId id) const {
    std::erase_if(_messages, [&](const ChatMessage& message) { return message.Id == id; });
    if (!_pin || _pin->Id != id) return false;
    _pin.reset();
    return true;
}

void History::RefreshPin(const ChatMessage& stored) const {
    if (_pin && _pin->Id == stored.Id) _pin = stored;
}

Packet_MessagePage BuildPage(const ChatMessage& request, std::span<const ChatMessage> messages, const ChatMessage* pin,
                             int pageSize) {
    Packet_MessagePage page;
    page.IsGroup = request.IsGroupMessage;
    page.PeerId = request.IsGroupMessage ? request.GroupId : request.ToUserId;
    page.PageIndex = request.Page;
    page.AnchorMessageId = request.AnchorMessageId;
    if (request.AnchorMessageId) {
        const auto anchor = std::ranges::find(messages, *request.AnchorMessageId, &ChatMessage::Id);
        // Pages count from 1 at the newest end. With 45 messages and pages of 20, the message at
        // index 10 gives (45 - 10 - 1) / 20 + 1 = 2.
        if (anchor != messages.end()) page.PageIndex = static_cast<int>(messages.end() - anchor - 1) / pageSize + 1;
    }

    // Of those 45 messages, page 3 ends at 45 - 40 = 5 and holds indexes 0 to 4; page 4 ends below
    // zero and stays empty. The 64-bit product keeps a huge page number from overflowing.
    const std::int64_t end = std::ssize(messages) - std::int64_t{pageSize} * (std::max(1, page.PageIndex) - 1);
    if (end > 0)
        page.Messages.assign(messages.begin() + std::max<std::int64_t>(0, end - pageSize), messages.begin() + end);

    page.HasPin = pin && request.Page == 1 && !request.AnchorMessageId;
    if (page.HasPin) page.PinnedMessage = *pin;
    return page;
}

}  // namespace pelmix::chat
