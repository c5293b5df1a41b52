/*
 * Adds the state message and the player's message to the registry passed in.
 */
#include "games/board/dots/records.h"

#include "platform/json/record_registry.h"

namespace pelmix::dots {

void RegisterRecords(RecordRegistry& registry) {
    registry.Add<Net_DotGameMsg_Server, Net_DotGameMsg_Client>();
}

}  // namespace pelmix::dots
