// One room action whose sender has been checked, and the handlers that `ProcessUpdateRoom` chooses from.
#pragma once

#include "server/rooms/active_room_session.h"
#include "server/rooms/room_rights.h"

namespace pelmix {

struct RoomRequest {
    ActiveRoomSession& Session;
    const Net_UpdateRoom& Msg;
    const conection& Sender;
    const RoomRights Rights;
};

// `seat_actions.cpp`
void HandleAddToRoom(const RoomRequest& request);
void HandleRemoveFromRoom(const RoomRequest& request);
void HandleSetSeat(const RoomRequest& request);
void HandleStandUp(const RoomRequest& request);
void HandleSetReady(const RoomRequest& request);
void HandleGameStart(const RoomRequest& request);

// `moderator_actions.cpp`
void HandleKick(const RoomRequest& request);
void HandleForceStandUp(const RoomRequest& request);
void HandleSilentAll(const RoomRequest& request);
void HandleOpenAllMic(const RoomRequest& request);
void HandleSilentSingleUser(const RoomRequest& request);
void HandleSetSilentMode(const RoomRequest& request);
void HandleSetMembersOnlyLogin(const RoomRequest& request);
void HandleClearBlockList(const RoomRequest& request);
void HandleSetAdmin(const RoomRequest& request);

// `game_actions.cpp`
void HandleExitGame(const RoomRequest& request);
void HandleRequestCancel(const RoomRequest& request);
void HandleSetPrivacy(const RoomRequest& request);
void HandleRemoveSpectator(const RoomRequest& request);
void HandleKickSpectator(const RoomRequest& request);

}  // namespace pelmix
