/*
 * Registers the carrom message and the client and server records inside it.
 */
#include "games/board/carrom/records.h"

#include "platform/json/record_registry.h"

namespace pelmix::carrom {

void RegisterRecords(RecordRegistry& registry) {
    registry.Add<Net_CaromData, ClientActionData, ServerActionData>();
}

}  // namespace pelmix::carrom
