// What private conversations and groups do alike with their messages: edits, reactions, pins and pages.
#pragma once

#include "chat/service/wire/packets.h"

#include <span>

namespace pelmix::chat {

// A view of the messages and the pin of a conversation or a group. The pin is a copy of one of the messages, and every
// change made through this view reaches both.
class History {
public:
    explicit History(Conversation& owner) : _messages(owner.Messages), _pin(owner.PinnedMessage) {}
    explicit History(ChatGroup& owner) : _messages(owner.Messages), _pin(owner.PinnedMessage) {}

    ChatMessage* Find(MessageId id) const { return FindMessage(_messages, id); }

    // Stores `edited` in place of its author's message and completes it with what an edit does not repeat.
    // False when there is no such message or it is somebody else's.
    bool ReplaceMessage(ChatMessage& edited) const;

    // Applies the reaction to the stored message and gives `reaction` that message's whole list, for relaying.
    void ApplyReaction(ChatMessage& reaction) const;

    // Removes the messages with that id; true when that also took the pin.
    bool Remove(MessageId id) const;

private:
    void RefreshPin(const ChatMessage& stored) const;

    std::vector<ChatMessage>& _messages;
    std::optional<ChatMessage>& _pin;
};

// The answer to a `LoadPage` request over `messages`. The pin is sent with the newest page only.
Packet_MessagePage BuildPage(const ChatMessage& request, std::span<const ChatMessage> messages, const ChatMessage* pin,
                             int pageSize);

}  // namespace pelmix::chat
