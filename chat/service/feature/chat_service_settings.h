// Where a client finds its chat server.
#pragma once

#include "chat/service/client/chat_login.h"

namespace pelmix::chat {

struct ChatServiceSettings {
    ChatAddress Server;
    std::string ConnectionKey = DefaultChatConnectionKey;
    // Off, anybody may write privately: the test bot's fake friends are not the app's.
    bool FriendGateEnabled = true;
};

}  // namespace pelmix::chat
