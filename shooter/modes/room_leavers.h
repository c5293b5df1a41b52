// What the round modes and the kill streaks share: who left the room since the last look (the room's list is the
// truth; a leaver's hooks are not raised on the server), a team as the modes' messages carry it, and their sounds.
#pragma once

#include <map>
#include <vector>

#include "shooter/core/properties.h"
#include "shooter/engine/world.h"
#include "shooter/net/property_table.h"
#include "shooter/net/room_state.h"

namespace pelmix::shooter {

class zv_RoomLeavers {
public:
    // The players of the last look who are no longer in the room.
    std::vector<PlayerPtr> Gone(World& world);

private:
    std::map<int32_t, PlayerPtr> _present;
};

// A sound of the bank on this client; nothing on the server or without the audio.
void PlayModeSound(World& world, std::string_view name);

// "Team1" and "Team2" by their numbers; anything else is None.
Team ReadWireTeam(const PropertyTable& table, std::string_view key);

}  // namespace pelmix::shooter
