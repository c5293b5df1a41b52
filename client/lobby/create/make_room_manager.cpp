#include "client/lobby/create/make_room_manager.h"

#include "client/core/client_code.h"

namespace pelmix {

void MakeRoomManager::OpenMakeRoomPanel(const std::string& roomType, int mode, const std::string& roomId) {
    if (const auto added = _addedPanels.find(roomType); added != _addedPanels.end()) return added->second(mode, roomId);
    // Zodyak has a form, but rooms of it are not offered.
    if (roomType == "zodyak" || _client.OpenOwnRoomMaker(roomType, mode, roomId)) return;
    if (const RoomFormLayout* layout = _panel.Forms().Find(roomType)) _panel.Open(*layout, mode, roomId);
}

}  // namespace pelmix
