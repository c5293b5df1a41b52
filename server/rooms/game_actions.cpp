// What members do while a game runs: walk out, vote to cancel, and decide who may watch.
#include <algorithm>

#include "server/rooms/room_request.h"

namespace pelmix {
namespace {

// The sender, if he still takes part in the game.
SessionUser* ActingPlayer(const RoomRequest& request) {
    SessionUser* member = request.Session.GetUserById(request.Sender.userid);
    return member && !member->IsSpectator && !member->HasExitedGame ? member : nullptr;
}

}  // namespace

void HandleExitGame(const RoomRequest& request) {
    ActiveRoomSession& session = request.Session;
    SessionUser* player = ActingPlayer(request);
    if (!player) return;
    // Decided first: the game may end over this exit, and take the player and the robots out of the room.
    const bool isCounted = std::ranges::none_of(session.users, IsRobot) && session.Game && session.Game->CountsExits;
    const std::string& userId = request.Sender.userid;

    player->HasExitedGame = true;
    session.UpdatePresence(userId, PelmixPlayerStatus::Online);
    if (isCounted) session.RecordExit(userId);
    if (IGameServer* game = session.GameServer()) game->OnPlayerExited(userId);
    if (session.IsInGame() && session.GetNonRobotUserIds().empty()) session.RemoveSession();
}

void HandleRequestCancel(const RoomRequest& request) {
    IGameServer* game = request.Session.GameServer();
    if (game && ActingPlayer(request)) game->OnPlayerCancelRequest(request.Msg);
}

void HandleSetPrivacy(const RoomRequest& request) {
    ActiveRoomSession& session = request.Session;
    const SessionUser* player = ActingPlayer(request);
    if (!player || !player->IsRoomCreator) return;
    session.room.privateset = request.Msg.ActionType == RoomActionType::SetPrivate;
    // Sending spectators away tells the players too.
    const bool toldAlready = session.IsPrivate() && session.RemoveInSpectator(std::nullopt);
    if (!toldAlready) session.BroadcastRoomUpdate();
}

void HandleRemoveSpectator(const RoomRequest& request) {
    request.Session.RemoveInSpectator(request.Sender.userid);
}

void HandleKickSpectator(const RoomRequest& request) {
    const auto& [session, msg, sender, rights] = request;
    const SessionUser* target = session.GetUserById(msg.UForModir);
    if (!rights.IsModerator() || !target || !target->IsSpectator || target->HasExitedGame) return;
    if (!target->IsGamer) AddIfMissing(session.BanedList, msg.UForModir);
    session.RemoveInSpectator(msg.UForModir);
}

}  // namespace pelmix
