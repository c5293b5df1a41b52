// Each user's avatar, as base64 text, as it came with his last login. It is kept in memory only.
#pragma once

#include <string>
#include <unordered_map>

namespace pelmix::chat {

class AvatarCache {
public:
    std::string Get(const std::string& userId) const {
        const auto found = _avatars.find(userId);
        return found == _avatars.end() ? std::string() : found->second;
    }

    void Set(const std::string& userId, const std::string& base64) {
        if (!userId.empty() && !base64.empty()) _avatars[userId] = base64;
    }

private:
    std::unordered_map<std::string, std::string> _avatars;
};

}  // namespace pelmix::chat
