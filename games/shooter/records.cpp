/*
 * Registers the match and its messages; `ZorvPlayerInfo` is not added by itself.
 */
#include "games/shooter/records.h"

#include "platform/json/record_registry.h"

namespace pelmix::shooterroom {

void RegisterRecords(RecordRegistry& registry) {
    registry.Add<ZorvGame, ZorvMoveInfo, Net_ZorvMove, Net_ZorvComplete>();
}

}  // namespace pelmix::shooterroom
