// A player's row in the waiting room before a match, and the add-friend button that extends it.
#pragma once

#include <string>

#include "shooter/core/ui_pieces.h"

namespace pelmix::shooter {

// The row itself, which the match rules fill.
class zv_WaitingPlayerUIBase : public Component {
public:
    struct Player {
        std::string NickName;
        bool IsLocal = false;
    };
    Player Row;
    const Player& GetPlayer() const { return Row; }
};

class zv_WaitingPlayerUIPro : public Component {
public:
    // Whether the add-friend button shows.
    bool AddFriendButton = false;
    zv_WaitingPlayerUIBase* WaitingUI = nullptr;

    void OnEnable() override;
    void OnStart() override;
    void AddFriend();
};

}  // namespace pelmix::shooter
