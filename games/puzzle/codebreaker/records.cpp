/*
 * Registers the outer records; house and fekrbekr_move travel as fields inside them.
 */
#include "games/puzzle/codebreaker/records.h"

#include "platform/json/record_registry.h"

namespace pelmix::codebreaker {

void RegisterRecords(RecordRegistry& registry) {
    registry.Add<fekrbekr_Game, Net_FekrBekrMove, fekrbekr_TurnLeft>();
}

}  // namespace pelmix::codebreaker
