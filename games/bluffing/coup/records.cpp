/*
 * Starts a new game with the full deck and makes its four message records known to the registry.
 */
#include "games/bluffing/coup/records.h"

#include "games/bluffing/coup/rules.h"
#include "platform/json/record_registry.h"

namespace pelmix::coup {

CoupGame::CoupGame() : Cards(FullDeck()) {}

void RegisterRecords(RecordRegistry& registry) {
    registry.Add<Net_CoupGameData, CoupGame, CoupPlayer, CoupClientSendedData>();
}

}  // namespace pelmix::coup
