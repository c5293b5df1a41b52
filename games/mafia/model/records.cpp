/*
 * Enters the Mafia record types in a registry, so that an envelope reader built on it can decode
 * them.
 */
#include "games/mafia/model/records.h"

#include "platform/json/record_registry.h"

namespace pelmix::mafia {

void RegisterMafiaRecords(RecordRegistry& registry) {
    registry.Add<KilledRollSaver, MiniMafiaAction, RiflemanTargetsData, MiniMafiaGame, MafiaGameDataForClinet,
                 Net_MafiaMove, Net_MafiaGame>();
}

}  // namespace pelmix::mafia
