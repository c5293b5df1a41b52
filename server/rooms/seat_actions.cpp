// What anybody does in a waiting room: join, leave, sit, stand, get ready, start.
#include <algorithm>

#include "platform/log/log.h"
#include "protocol/game_types.h"
#include "server/rooms/client_version.h"
#include "server/rooms/room_context.h"
#include "server/rooms/room_request.h"
#include "server/rooms/room_texts.h"

namespace pelmix {
namespace {

void DropOfflineMembers(ActiveRoomSession& session) {
    const UserIds dropped = session.RemoveMembersIf(
        [&](const SessionUser& user) { return IsPerson(user) && !session.SC().VojodDarNcList(user.Profile.UserId); });
    if (!dropped.empty()) Log::Info("[RoomUpdater] Cleaned up {0} offline users.", dropped.size());
}

// False when there was no seat for a new robot.
bool SeatRobot(ActiveRoomSession& session, const Net_Profile& robot, int seat) {
    const bool isMember = session.GetUserById(robot.UserId);
    if (!session.IsSeatFree(seat)) return isMember;
    if (!isMember) session.users.push_back(session.CreateSessionUser(robot));
    session.SitUserInSeat(robot.UserId, seat);
    session.SetUserReady(robot.UserId, true);
    return true;
}

void AdmitPerson(ActiveRoomSession& session, const conection& person) {
    if (!session.GetUserById(person.userid)) session.users.push_back(session.CreateSessionUser(person.RoomProfile()));
    session.ForceRemoveUserFromOtherRooms(person.userid);
    session.UpdatePresence(person.userid, PelmixPlayerStatus::InRoom);
}

bool CheckFreeGameAndExitPenalty(ActiveRoomSession& session, const std::string& userId) {
    if (!session.Context().UserBads.IsPenalised(userId)) return true;
    SendNotice(session.SC(), userId, RoomTexts::ExitPenalty);
    return false;
}

// A game played in even teams starts only when every seated player is ready and the teams can be even.
bool IsTeamLineUp(const ActiveRoomSession& session) {
    const int most = session.Game->EvenTeamsUpTo;
    const int ready = session.GetReadyCount();
    return most == 0 || (ready == session.GetSeatedCount() && ready % 2 == 0 && ready <= most);
}

// Tells everybody why nothing starts while the moderator stands.
bool CheckModirSeated(ActiveRoomSession& session) {
    if (session.IsUserSeated(session.room.Modir)) return true;
    for (const std::string& userId : session.UserIdsWhere(IsPerson)) {
        SendNotice(session.SC(), userId, RoomTexts::ModiratorMustSit);
    }
    return false;
}

void StartOrShowRoom(ActiveRoomSession& session, bool starts) {
    if (starts) session.StartGame();
    if (session.IsInGame()) return;
    session.EnsureModirator();
    session.BroadcastRoomUpdate();
}

}  // namespace

void HandleAddToRoom(const RoomRequest& request) {
    ActiveRoomSession& session = request.Session;
    const std::string& joiner = request.Msg.Profile.UserId;
    const bool isRobot = IsRobotId(joiner);
    // The game's own descriptor says whether its maker may seat robots: in a game that none plays, one would lose on
    // time.
    if (isRobot && (!request.Rights.MayManage() || (session.Game && !session.Game->ModeratorAddsRobots))) return;
    // From this update a banned user's client shows him the ban.
    if (session.IsBanned(joiner)) return session.NotifyRemovedFromSession({joiner});
    if (std::ssize(session.users) >= MaxRoomMembers) return;

    DropOfflineMembers(session);
    if (!isRobot) {
        AdmitPerson(session, request.Sender);
    } else if (!SeatRobot(session, request.Msg.Profile, request.Msg.PlayerNumber)) {
        return;
    }
    session.EnsureModirator();
    if (session.room.SilentMode && joiner != session.room.Modir && !request.Rights.IsClanMember(joiner)) {
        AddIfMissing(session.SilentList, joiner);
    }
    session.BroadcastRoomUpdate();
}

void HandleRemoveFromRoom(const RoomRequest& request) {
    const std::string& sender = request.Sender.userid;
    if (!request.Msg.UForModir.empty() && request.Msg.UForModir != sender) return HandleKick(request);
    if (!request.Session.GetUserById(sender)) return;
    request.Session.UpdatePresence(sender, PelmixPlayerStatus::Online);
    request.Session.Leave(sender);
}

void HandleSetSeat(const RoomRequest& request) {
    const auto& [session, msg, sender, rights] = request;
    if (!session.IsSeatFree(msg.PlayerNumber)) return;
    const bool membersOnly = session.room.MembersOnlyLogin && session.IsClanGame();
    if (membersOnly && !rights.IsPrivileged() && !rights.IsClanMember(sender.userid)) {
        return SendNotice(session.SC(), sender.userid, RoomTexts::OnlyClanMembersMaySit);
    }
    if (!CheckVersionRequirement(session, sender) || !CheckFreeGameAndExitPenalty(session, sender.userid)) return;
    if (session.IsUserSeated(sender.userid)) return;
    if (session.SitUserInSeat(sender.userid, msg.PlayerNumber)) session.BroadcastRoomUpdate();
}

void HandleStandUp(const RoomRequest& request) {
    request.Session.MakeUserStandUp(request.Sender.userid);
    request.Session.BroadcastRoomUpdate();
}

void HandleSetReady(const RoomRequest& request) {
    ActiveRoomSession& session = request.Session;
    if (!session.ToggleUserReady(request.Sender.userid)) return;
    // A robot room has no person to press start: its robot moderator starts it once its person is ready too.
    const bool startsByItself = session.Game && (!session.Game->StartedByHand || session.room.AiRoom);
    const bool allReady = session.GetReadyCount() == session.room.PlayerGameCapacity;
    StartOrShowRoom(session, startsByItself && allReady && CheckModirSeated(session));
}

void HandleGameStart(const RoomRequest& request) {
    ActiveRoomSession& session = request.Session;
    if (!session.Game || !request.Rights.MayManage()) return;
    if (session.GetReadyCount() < session.Game->FewestPlayers || !CheckModirSeated(session)) return;
    StartOrShowRoom(session, IsTeamLineUp(session));
}

}  // namespace pelmix
