/*
 * Registers the two outermost records: the server's event and the client's move.
 */
#include "games/board/dominoes/records.h"

#include "platform/json/record_registry.h"

namespace pelmix::dominoes {

void RegisterRecords(RecordRegistry& registry) {
    registry.Add<ServerActionDataDomino, Net_DominoMove>();
}

}  // namespace pelmix::dominoes
