/*
 * Adds the game's three wire records to the registry that knows them by name.
 */
#include "games/bluffing/rorezared/records.h"

#include "platform/json/record_registry.h"

namespace pelmix::rorezared {

void RegisterRecords(RecordRegistry& registry) {
    registry.Add<Net_RoreZaredGame, RoreZaredAction, MiniMafiaCubaPlayer>();
}

}  // namespace pelmix::rorezared
