/*
 * Hands the registry the IW wire records, wrappers and nested types alike, in one call.
 */
#include "games/roles/iw/records.h"

#include "platform/json/record_registry.h"

namespace pelmix::iw {

void RegisterRecords(RecordRegistry& registry) {
    registry.Add<Net_IW_Move, Net_IW_Game, IW_Move, IW_Game, PlayerIW, Role, Emoji, PrivateRoomInfo, InquiryInfo>();
}

}  // namespace pelmix::iw
