/*
 * Registers the game state and the move message with the registry.
 */
#include "games/board/checkers/records.h"

#include "platform/json/record_registry.h"

namespace pelmix::checkers {

void RegisterRecords(RecordRegistry& registry) {
    registry.Add<CheckersGame, Net_CheckersMove>();
}

}  // namespace pelmix::checkers
