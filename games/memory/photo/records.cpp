/*
 * Registers the game's two messages; `PhotoHide` travels only inside `Net_PhotoGame`.
 */
#include "games/memory/photo/records.h"

#include "platform/json/record_registry.h"

namespace pelmix::photo {

void RegisterRecords(RecordRegistry& registry) {
    registry.Add<Net_PhotoGame, Net_PlayPhotoGame>();
}

}  // namespace pelmix::photo
