// One row of the lobby's room list: the base that the list fills with a room, and the row that shows the room's
// texts, whether it is private, and whether it may be joined or is full.
#pragma once

#include <functional>
#include <string>

#include "shooter/net/room_info.h"
#include "shooter/net/world.h"

namespace pelmix::shooter {

class zv_RoomListItemUIBase {
public:
    virtual ~zv_RoomListItemUIBase() = default;
    // Fills the row with that room.
    virtual void SetInfo(const RoomListEntry& room) = 0;
};

class zv_RoomListItemUI : public zv_RoomListItemUIBase {
public:
    // `goalName` names what a mode's goal counts ("Kills", "Captures"); "Kills" without it.
    explicit zv_RoomListItemUI(std::function<std::string(GameMode)> goalName = {}) : _goalName(std::move(goalName)) {}

    void SetInfo(const RoomListEntry& room) override;

    std::string RoomNameText;
    std::string MapNameText;
    std::string PlayersText;
    std::string GameModeText;
    std::string PingText;
    std::string MaxKillText;
    bool ShowJoinButton = false;
    bool ShowFullText = false;
    bool ShowPrivate = false;
    // The room the row shows, which its join button joins.
    RoomListEntry cacheInfo;

private:
    std::function<std::string(GameMode)> _goalName;
};

}  // namespace pelmix::shooter
