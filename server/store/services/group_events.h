// What happens inside a group chat: messages, receipts, pins, moderation and the voice list.
#pragma once

#include "server/store/services/conversations.h"

namespace pelmix::store {

/// Applies one event to its group and passes it on.
void GroupChatManager(StoreState& state, Conversations& conversations, Message event);

}  // namespace pelmix::store
