// The way from a game's tile to its table and back: room list, creation panels, waiting room, in-game bar and the lists
// of people and games.
#pragma once

#include "client/lobby/create/make_room_manager.h"
#include "client/lobby/lists/player_lists.h"
#include "client/lobby/lists/room_list.h"
#include "client/lobby/lists/running_games.h"
#include "client/lobby/lists/saved_games.h"
#include "client/lobby/room/in_game_bar.h"
#include "client/lobby/room/room_manager.h"
#include "client/lobby/room_extras.h"

namespace pelmix {

class Lobby : public IRoomBrowser {
public:
    explicit Lobby(ClientCode& client);

    void OpenRoomView(const std::string& roomType) override;
    void RoomCrate(const std::string& roomType) override;
    void SubmitRoom(const Net_primaryRoom& settings) override;

    RoomExtras Extras;
    MakeRoomManager MakeRoom;
    getroomtoserver RoomList;
    RoomManager Room;
    InGameChatAndVoiceManager Bar;
    PlayerLists Lists;
    RunningGames Running;
    SavedGames Saved;

private:
    ClientCode& _client;
};

}  // namespace pelmix
