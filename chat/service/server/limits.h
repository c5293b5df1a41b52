// The limits of a chat server.
#pragma once

#include <cstddef>

namespace pelmix::chat {

struct ChatLimits {
    int PageSize = 20;
    std::size_t MaxPrivateHistory = 500;
    std::size_t MaxGroupHistory = 1000;
    std::size_t MaxMediaBytes = 52'428'800;  // Counted in base64 characters.
    int MaxVoiceMs = 300'000;
};

}  // namespace pelmix::chat
