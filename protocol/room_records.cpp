#include "protocol/room_records.h"

#include "protocol/game_types.h"

namespace pelmix {

bool RoomRecord::SupportsSpectators() const {
    return GameSupportsSpectators(room.roomType);
}

}  // namespace pelmix
