/*
 * Makes the monopoly carrier record known to the registry it is given.
 */
#include "games/board/monopoly/records.h"

#include "platform/json/record_registry.h"

namespace pelmix::monopoly {

void RegisterRecords(RecordRegistry& registry) {
    registry.Add<Net_MonopolyData>();
}

}  // namespace pelmix::monopoly
