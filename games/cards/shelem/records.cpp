/*
 * Registers the two carriers of the game's traffic, moves in and table states out.
 */
#include "games/cards/shelem/records.h"

#include "platform/json/record_registry.h"

namespace pelmix::shelem {

void RegisterRecords(RecordRegistry& registry) {
    registry.Add<Net_ShelemMove, ServerActionDataShelem>();
}

}  // namespace pelmix::shelem
