/*
 * Registers the carrier and its two message types with the caller's registry.
 */
#include "games/cards/hearts/records.h"

#include "platform/json/record_registry.h"

namespace pelmix::hearts {

void RegisterRecords(RecordRegistry& registry) {
    registry.Add<Net_HeartsData, HeartsClientMessage, HeartsServerMessage>();
}

}  // namespace pelmix::hearts
