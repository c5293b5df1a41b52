/*
 * Registers Net_BilliardData together with both of its message types and ClientData in the given
 * registry.
 */
#include "games/billiard/records.h"

#include "platform/json/record_registry.h"

namespace pelmix::billiard {

void RegisterRecords(RecordRegistry& registry) {
    registry.Add<Net_BilliardData, BilliardClientMessage, BilliardServerMessage, ClientData>();
}

}  // namespace pelmix::billiard
