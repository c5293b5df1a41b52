/*
 * Builds the lobby's screens and joins them: a room chosen in the list opens in the waiting room,
 * and entering a room hides the list.
 */
#include "client/lobby/lobby.h"

#include "client/core/client_code.h"
#include "platform/async/random.h"

namespace pelmix {

// Members are built in the order the header declares them, so `Extras` and `MakeRoom` must stay
// above the screens that take them.
Lobby::Lobby(ClientCode& client)
    : MakeRoom(client),
      RoomList(client),
      Room(client, MakeRoom, Extras),
      Bar(client, Extras),
      Lists(client),
      Running(client),
      Saved(client, Extras),
      _client(client) {
    client.Install(*this);
    QObject::connect(&RoomList, &getroomtoserver::roomChosen, &Room, [this](const RoomRecord& session) {
        Room.SetRoomFromSession(session);
        Room.Show();
    });
    // However the player came into a room, he has stopped looking for one.
    Room.Actions().OnEnableActions.push_back([this] { RoomList.Hide(); });
}

void Lobby::OpenRoomView(const std::string& roomType) {
    // Set before `Show`, because the page lists the rooms of this type when it is shown.
    RoomList.roomType = roomType;
    RoomList.Show();
}

void Lobby::RoomCrate(const std::string& roomType) {
    MakeRoom.OpenMakeRoomPanel(roomType);
}

void Lobby::SubmitRoom(const Net_primaryRoom& settings) {
    Net_primaryRoom room = settings;
    room.Modir = _client.MyId();
    const bool isNew = room.Mode == RoomMode::Create;
    // Only a new room gets its id here; an edited one keeps the id in its settings.
    if (isNew) room.Roomid = std::to_string(_client.GetRandom().Next(10'000, 99'999));
    _client.SendDataToServer(room);
    isNew ? Room.AwaitNewRoom(room.Roomid) : Room.Show();
}

}  // namespace pelmix
