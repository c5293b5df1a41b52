// The one line that stands for a message in the conversation list, the reply bar and the pin bar.
#pragma once

#include "protocol/chat_message.h"

namespace pelmix::chat {

std::string PreviewText(const ChatMessage& message);

}  // namespace pelmix::chat
