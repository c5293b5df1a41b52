// What the moderator, a clan admin or a privileged user does to a room and its members.
#include <fmt/core.h>

#include "server/rooms/room_request.h"
#include "server/rooms/room_texts.h"

namespace pelmix {
namespace {

// Frees only the seat: those outside the clan stay in `users`. Nothing is broadcast here, so the
// caller has to do that afterwards.
void ClearNonClanSeats(const RoomRequest& request) {
    for (SessionUser& user : request.Session.users) {
        if (!request.Rights.IsClanMember(user.Profile.UserId)) user.StandUp();
    }
}

}  // namespace

void HandleKick(const RoomRequest& request) {
    const auto& [session, msg, sender, rights] = request;
    // Taken from the request and not from the member's entry, so it can still be used once `Leave`
    // has run.
    const std::string& target = msg.UForModir;
    if (!session.GetUserById(target)) return;
    // A refused kick still sends out the room's state, while a target who is not in the room ends
    // in silence.
    if (!rights.MayDiscipline(target)) return session.BroadcastRoomUpdate();

    AddIfMissing(session.BanedList, target);
    session.UpdatePresence(target, PelmixPlayerStatus::Online);
    session.Leave(target);
    session.NotifyRemovedFromSession({target});
    // The name in the request is the client's word, so it could be anybody's.
    const std::string notice = fmt::format(RoomTexts::KickedBy, sender.Name().Str());
    session.SC().SendNotice(target, notice, RoomTexts::KickedSeconds);
}

// Unlike a kick, this leaves the target in the room and off the ban list. Both refusals are
// silent.
void HandleForceStandUp(const RoomRequest& request) {
    const auto& [session, msg, sender, rights] = request;
    SessionUser* target = session.GetUserById(msg.UForModir);
    if (!target || !rights.MayUnseat(msg.UForModir)) return;
    target->SeatIndex = -1;
    session.BroadcastRoomUpdate();
}

// Writes each member into the same list that `HandleSilentSingleUser` uses, so one of them can be
// opened again on his own. It covers those who are in the room now; somebody who joins later is
// not added by it.
void HandleSilentAll(const RoomRequest& request) {
    const auto& [session, msg, sender, rights] = request;
    if (!rights.MayKeepOrder()) return;
    for (const std::string& member : session.GetAllPlayerUserID()) {
        if (rights.SilencesWithAll(member)) AddIfMissing(session.SilentList, member);
    }
    session.BroadcastRoomUpdate();
}

// Empties the whole list, so those who were silenced one by one are opened too.
void HandleOpenAllMic(const RoomRequest& request) {
    if (!request.Rights.MayKeepOrder()) return;
    request.Session.SilentList.clear();
    request.Session.BroadcastRoomUpdate();
}

void HandleSilentSingleUser(const RoomRequest& request) {
    const auto& [session, msg, sender, rights] = request;
    const std::string& target = msg.UForModir;
    // The target need not be a member: it is enough that `session.SC()` finds him.
    const bool isKnown = session.GetUserById(target) || session.SC().VojodDarNcList(target);
    if (!isKnown || !rights.MayDiscipline(target)) return;
    // Two actions lead here, `SilentUser` and `OpenUserMic`, so the other branch is the opening.
    // Both may be repeated: an id is listed once at most, and erasing one that is not listed
    // changes nothing.
    if (msg.ActionType == RoomActionType::SilentUser) {
        AddIfMissing(session.SilentList, target);
    } else {
        std::erase(session.SilentList, target);
    }
    session.BroadcastRoomUpdate();
}

void HandleSetSilentMode(const RoomRequest& request) {
    if (!request.Rights.IsModerator()) return;
    // A toggle: the request does not say which state is wanted, so the same request sent twice
    // ends where it began.
    request.Session.room.SilentMode = !request.Session.room.SilentMode;
    request.Session.BroadcastRoomUpdate();
}

void HandleSetMembersOnlyLogin(const RoomRequest& request) {
    const auto& [session, msg, sender, rights] = request;
    if (!rights.IsModerator()) return;
    // From here on the sender is known to be the moderator, so he is told why he is refused;
    // anybody else got no answer above.
    if (!session.IsClanGame()) return SendNotice(session.SC(), sender.userid, RoomTexts::OnlyForClanGames);
    if (session.room.ClanID == NoClanId) return SendNotice(session.SC(), sender.userid, RoomTexts::NotInAnyClan);

    session.room.MembersOnlyLogin = !session.room.MembersOnlyLogin;
    // Only switching the mode on takes seats away. Switching it off gives none back.
    if (session.room.MembersOnlyLogin) ClearNonClanSeats(request);
    session.BroadcastRoomUpdate();
}

// Lifts every ban that `HandleKick` recorded, but brings nobody back into the room.
void HandleClearBlockList(const RoomRequest& request) {
    if (!request.Rights.MayManage()) return;
    request.Session.BanedList.clear();
    request.Session.BroadcastRoomUpdate();
}

void HandleSetAdmin(const RoomRequest& request) {
    const auto& [session, msg, sender, rights] = request;
    // Nothing is broadcast here; what follows from the change is left to `OnChangeModirator`.
    if (rights.MayManage() && session.GetUserById(msg.UForModir)) session.OnChangeModirator(msg.UForModir);
}

}  // namespace pelmix
