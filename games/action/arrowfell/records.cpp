/*
 * Registers the game state and the carrier that takes it and the requests over the network.
 */
#include "games/action/arrowfell/records.h"

#include "platform/json/record_registry.h"

namespace pelmix::arrowfell {

void RegisterRecords(RecordRegistry& registry) {
    registry.Add<ArrowfellGame, Net_ArrowfellData>();
}

}  // namespace pelmix::arrowfell
