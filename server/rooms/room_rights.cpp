#include "server/rooms/room_rights.h"

#include "server/connections/hub.h"
#include "server/rooms/active_room_session.h"

namespace pelmix {

bool IsPrivileged(const Hub& hub, const conection& user) {
    return user.Account() == AccountType::Admin || hub.IsOwnerAccount(user.userid);
}

RoomRights::RoomRights(const ActiveRoomSession& session, const conection& sender)
    : _session(session),
      _senderId(sender.userid),
      _clan(session.Clan()),
      _moderator(sender.userid == session.room.Modir),
      _privileged(pelmix::IsPrivileged(session.SC(), sender)) {}

bool RoomRights::IsClanMember(const std::string& userId) const {
    return _clan && IsListed(_clan->UserList, userId);
}

bool RoomRights::IsClanAdmin(const std::string& userId) const {
    return _clan && IsListed(_clan->AdminList, userId);
}

bool RoomRights::IsProtected(const std::string& userId) const {
    const Hub& hub = _session.SC();
    if (const ConnectionPtr connection = hub.GetNclist(userId)) return pelmix::IsPrivileged(hub, *connection);
    const SessionUser* member = _session.GetUserById(userId);
    return hub.IsOwnerAccount(userId) || (member && member->IsSuperAdmin);
}

bool RoomRights::OutranksClanAdmins(const std::string& userId) const {
    return userId == _session.room.Modir || IsClanAdmin(userId);
}

bool RoomRights::MayDiscipline(const std::string& targetId) const {
    if (IsProtected(targetId)) return false;
    if (_privileged) return true;
    if (_moderator) return targetId != _senderId;
    return IsClanAdmin(_senderId) && !OutranksClanAdmins(targetId);
}

bool RoomRights::MayUnseat(const std::string& targetId) const {
    return !IsProtected(targetId) && (_moderator || _session.SC().IsOwnerAccount(_senderId));
}

bool RoomRights::SilencesWithAll(const std::string& memberId) const {
    if (memberId == _senderId || _session.SC().IsOwnerAccount(memberId)) return false;
    return MayManage() || !OutranksClanAdmins(memberId);
}

}  // namespace pelmix
