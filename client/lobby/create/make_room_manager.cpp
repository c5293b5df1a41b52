/*
 * Picks the panel in a fixed order: an added one first, then one that the client opens itself,
 * then the common form. A described game that offers no rooms gets only an added panel.
 */
#include "client/lobby/create/make_room_manager.h"

#include "client/core/client_code.h"
#include "protocol/game_descriptor.h"

namespace pelmix {

void MakeRoomManager::OpenMakeRoomPanel(const std::string& roomType, int mode, const std::string& roomId) {
    if (const auto added = _addedPanels.find(roomType); added != _addedPanels.end()) return added->second(mode, roomId);
    const GameDescriptor* game = _client.DescribeListedOrToCome(roomType);
    if ((game && !game->RoomsOffered) || _client.OpenOwnRoomMaker(roomType, mode, roomId)) return;
    if (const RoomFormLayout* layout = _panel.Forms().Find(roomType)) _panel.Open(*layout, mode, roomId);
}

}  // namespace pelmix
