/*
 * Hands the registry the carrier message and the records nested inside it, in one call.
 */
#include "games/roles/shadowcouncil/records.h"

#include "platform/json/record_registry.h"

namespace pelmix::shadowcouncil {

void RegisterRecords(RecordRegistry& registry) {
    registry.Add<Net_ShadowCouncil, ServerData, ClientData, VoteData, ClientInfoData, GameLogEntry>();
}

}  // namespace pelmix::shadowcouncil
