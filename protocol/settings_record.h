// The client's local settings, as its settings file holds them.
#pragma once

#include <string>
#include <vector>

#include "platform/json/record.h"

namespace pelmix {

struct Settings {
    bool MakeRoomNotification = true;
    bool FriendAddQuestion = true;
    bool AddToGameQuestion = true;
    bool AvatarLoader = true;
    std::vector<std::string> MsgList;
};
PELMIX_RECORD(Settings, "Settings", MakeRoomNotification, FriendAddQuestion, AddToGameQuestion, AvatarLoader, MsgList);

}  // namespace pelmix
