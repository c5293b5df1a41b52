/*
 * Adds the five Hokm message types to the caller's registry; VaraMonde, a part of
 * Net_HokmCompleteGir, is not added by itself.
 */
#include "games/cards/hokm/records.h"

#include "platform/json/record_registry.h"

namespace pelmix::hokm {

void RegisterRecords(RecordRegistry& registry) {
    registry.Add<Net_HokmCompleteGir, Net_activehokmselect, Net_hokmremovevaraq, Net_hokmvaraqlistbefrest,
                 Net_sendtouservaraqlist>();
}

}  // namespace pelmix::hokm
