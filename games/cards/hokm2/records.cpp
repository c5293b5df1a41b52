/*
 * Lists the two outer records; Card and MoveHokm2n travel inside them.
 */
#include "games/cards/hokm2/records.h"

#include "platform/json/record_registry.h"

namespace pelmix::hokm2 {

void RegisterRecords(RecordRegistry& registry) {
    registry.Add<Net_Hokm2nMove, Hokm2_Game>();
}

}  // namespace pelmix::hokm2
