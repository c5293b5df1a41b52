// The one line that stands for a message in the conversation list, the reply bar and the pin bar.
#pragma once

#include "protocol/chat_message.h"

namespace pelmix::chat {

std::string PreviewText(const ChatMessage& message);

// What the chat server lists as a conversation's last message: a text message's own text, whole; for a picture or a
// voice message, which may have no text at all, its preview line, so that the list reads after a login as it does live.
std::string ListedText(const ChatMessage& message);

}  // namespace pelmix::chat
