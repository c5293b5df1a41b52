// The players of a world by view id, and the player events that reach them: a snapshot (203) to a copy, a command
// (204) to a copy, a health event (205) to the copy it names. The world's runtime hands these on from the network.
#pragma once

#include <cstdint>
#include <map>

#include "shooter/engine/world.h"
#include "shooter/net/property_table.h"

namespace pelmix::shooter {

class zv_PlayerReferences;

struct zv_PlayerRegistry {
    std::map<int32_t, zv_PlayerReferences*> ByView;
    zv_PlayerReferences* Find(int32_t viewId) const;
    // The player view of that owner, if any.
    zv_PlayerReferences* FindByOwner(int32_t actor) const;
};

// Whether the event was a player's and reached one.
bool DispatchPlayerEvent(World& world, uint8_t code, const PropertyTable& table);

}  // namespace pelmix::shooter
