// A player's row in the waiting room before a match, and the add-friend button that extends it.
#pragma once

#include <string>

#include "shooter/core/ui_pieces.h"
#include "shooter/net/room_state.h"

namespace pelmix::shooter {

// One row of the waiting room's player list, which the match rules fill.
class zv_WaitingPlayerUIBase {
public:
    virtual ~zv_WaitingPlayerUIBase() = default;
    virtual PlayerPtr GetPlayer() const = 0;
    virtual void SetInfo(const PlayerPtr& player) = 0;
    virtual void UpdateState() = 0;
};

// The row's add-friend button: shown for another player who is no friend yet, while the friend list of the world
// (`zv_FriendListBase`) takes more.
class zv_WaitingPlayerUIPro {
public:
    explicit zv_WaitingPlayerUIPro(World& world) : _world(&world) {}

    // Whether the button shows.
    bool AddFriendButton = false;
    const zv_WaitingPlayerUIBase* WaitingUI = nullptr;

    // The row is enabled: it takes the row it extends and hides the button.
    void OnEnable(const zv_WaitingPlayerUIBase& row);
    // The row has started: the friend list decides whether the button shows.
    void OnStart();
    // The button's press: the friend list adds the row's player.
    void AddFriend();

private:
    World* _world;
};

}  // namespace pelmix::shooter
