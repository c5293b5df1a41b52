/*
 * Registers the shared carrier with the server's action record as its companion type.
 */
#include "games/board/airsoccer/records.h"

#include "platform/json/record_registry.h"

namespace pelmix::airsoccer {

void RegisterRecords(RecordRegistry& registry) {
    registry.Add<Net_AirSoccerData, AirSoccerServerActionData>();
}

}  // namespace pelmix::airsoccer
