/*
 * Registers the two carriers, one for a player's move, one for a view.
 */
#include "games/dice/backgammon/records.h"

#include "platform/json/record_registry.h"

namespace pelmix::backgammon {

void RegisterRecords(RecordRegistry& registry) {
    registry.Add<Net_BackgammonMove, Net_BackgammonData>();
}

}  // namespace pelmix::backgammon
