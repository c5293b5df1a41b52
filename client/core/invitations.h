// The ways into another user's room or clan: invitations (davat), follows and the notice of a new room.
#pragma once

#include <set>
#include <string>

#include "protocol/room_records.h"

namespace pelmix {

class ClientCode;
struct Net_Invite;
struct Net_Roomnotification;

class Invitations {
public:
    explicit Invitations(ClientCode& client) : _client(client) {}

    // What the server sends.
    void AskRoomInvitation(const Net_Davat& davat);
    void AskClanInvitation(const Net_Invite& invite);
    void FollowStart(const Net_Follow& follow);
    void NotificationManagerMethod(const Net_Roomnotification& notice);

    std::string BuildDavatMessage(const Net_Davat& davat) const;
    void DavatOk(const Net_Davat& davat);
    void TransferToNewRoom(const RoomRecord& newSession);
    /// In that room, and looking at it.
    bool IsActuallyInRoom(const std::string& roomId) const;

private:
    bool IsPlaying() const;

    ClientCode& _client;
    std::set<std::string> _mamnoo;  ///< Rooms and clans that are not asked about again (mamnoo: forbidden).
};

}  // namespace pelmix
