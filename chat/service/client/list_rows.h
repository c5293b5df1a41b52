// The rows of the chat's player and clan lists.
#pragma once

#include <string>

#include "protocol/profile_records.h"

namespace pelmix::chat {

enum class FollowState { CanFollow, Following, Disabled };

struct PlayerInfo {
    std::string UserId;
    std::string Username;
    std::string AvatarData;
    PelmixPlayerStatus Status = PelmixPlayerStatus::Offline;
    FollowState Follow = FollowState::CanFollow;
    std::string LastSeenUtc;
    std::string Subtitle;
    bool IsRequest = false;  // He has asked to be a friend.
};

struct ClanInfo {
    std::string ClanId;
    std::string Name;
    std::string AvatarData;
    int WeekScore = 0;
    int Stability = 0;
    int Stars = 0;
    int City = 0;
    int Members = 0;
};

}  // namespace pelmix::chat
