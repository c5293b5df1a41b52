// Opens the creation panel of a game: its own if it brings one, else its row of the common form.
#pragma once

#include <functional>
#include <map>

#include "client/lobby/create/room_maker.h"

namespace pelmix {

class MakeRoomManager {
public:
    explicit MakeRoomManager(ClientCode& client) : _client(client), _panel(client) {}

    /// `mode` is a RoomMode. Nothing opens for a game without a panel.
    void OpenMakeRoomPanel(const std::string& roomType, int mode = RoomMode::Create, const std::string& roomId = {});

    RoomMaker& Panel() { return _panel; }

    using OpenPanel = std::function<void(int mode, const std::string& roomId)>;
    /// For a game whose creation panel is a feature of its own, apart from its table.
    void AddPanel(const std::string& roomType, OpenPanel open) { _addedPanels[roomType] = std::move(open); }

private:
    std::map<std::string, OpenPanel> _addedPanels;
    ClientCode& _client;
    RoomMaker _panel;
};

}  // namespace pelmix
