/*
 * Adds the incoming move and the outgoing view to the given registry.
 */
#include "games/dice/ludu/records.h"

#include "platform/json/record_registry.h"

namespace pelmix::ludu {

void RegisterRecords(RecordRegistry& registry) {
    registry.Add<Net_LuduMove, ServerActionData>();
}

}  // namespace pelmix::ludu
