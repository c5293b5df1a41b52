// Who may do what to whom in a room.
#pragma once

#include <optional>
#include <string>

#include "server/connections/connection.h"
#include "server/rooms/room_store.h"

namespace pelmix {

class ActiveRoomSession;
class Hub;

// An administrator's account, or the owner's.
bool IsPrivileged(const Hub& hub, const conection& user);

// The standing of a request's sender at the moment the room takes it up.
class RoomRights {
public:
    RoomRights(const ActiveRoomSession& session, const conection& sender);

    bool IsModerator() const { return _moderator; }
    bool IsPrivileged() const { return _privileged; }
    bool MayManage() const { return _moderator || _privileged; }
    bool MayKeepOrder() const { return MayManage() || IsClanAdmin(_senderId); }
    // To kick or to silence that user.
    bool MayDiscipline(const std::string& targetId) const;
    bool MayUnseat(const std::string& targetId) const;
    // Whether "silence everybody" reaches that member.
    bool SilencesWithAll(const std::string& memberId) const;
    bool IsClanMember(const std::string& userId) const;

private:
    bool IsClanAdmin(const std::string& userId) const;
    bool IsProtected(const std::string& userId) const;
    bool OutranksClanAdmins(const std::string& userId) const;

    const ActiveRoomSession& _session;
    const std::string _senderId;
    const std::optional<RoomClan> _clan;
    const bool _moderator;
    const bool _privileged;
};

}  // namespace pelmix
