/*
 * Registers the two outermost records; `Paper` and `DedevovMove` travel inside them.
 */
#include "games/casual/dedevov/records.h"

#include "platform/json/record_registry.h"

namespace pelmix::dedevov {

void RegisterRecords(RecordRegistry& registry) {
    registry.Add<DedevovGame, Net_DebarnaMove>();
}

}  // namespace pelmix::dedevov
