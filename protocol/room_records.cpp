/*
 * Lets a room be watched unless its listed game rules spectators out.
 */
#include "protocol/room_records.h"

#include "protocol/game_descriptor.h"

namespace pelmix {

bool RoomRecord::SupportsSpectators() const {
    // A null game, meaning an unlisted type, counts as watchable.
    return !Game || Game->Spectators;
}

}  // namespace pelmix
