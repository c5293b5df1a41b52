// Makes an answer fit a frame. Its size is up to other users, who must not be able to keep it from being sent.
#pragma once

#include "chat/service/wire/packets.h"

namespace pelmix::chat {

// Leaves out avatars first, then the oldest previews or messages. Nothing when the packet is too long even so.
std::optional<std::string> FrameToFit(Packet packet);

}  // namespace pelmix::chat
