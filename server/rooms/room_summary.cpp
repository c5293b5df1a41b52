#include "server/rooms/room_summary.h"

#include <algorithm>

namespace pelmix {

RoomSummary::RoomSummary(const RoomRecord& record, std::string clanId)
    : Roomid(record.room.Roomid),
      roomType(record.room.roomType),
      Modir(record.room.Modir),
      ClanID(std::move(clanId)),
      Status(record.roomStatus),
      IsPrivate(record.IsPrivate()),
      AiRoom(record.room.AiRoom) {
    for (const SessionUser& user : record.users) {
        Members.push_back({user.Profile.UserId, user.IsSpectator, user.HasExitedGame});
    }
}

bool RoomSummary::Describes(const RoomRecord& record, std::string_view clanId) const {
    const auto same = [](const Member& member, const SessionUser& user) {
        return member.UserId == user.Profile.UserId && member.IsSpectator == user.IsSpectator &&
               member.HasExitedGame == user.HasExitedGame;
    };
    return roomType == record.room.roomType && Modir == record.room.Modir && ClanID == clanId &&
           Status == record.roomStatus && IsPrivate == record.IsPrivate() && AiRoom == record.room.AiRoom &&
           std::ranges::equal(Members, record.users, same);
}

const RoomSummary::Member* RoomSummary::FindMember(std::string_view userId) const {
    const auto found = std::ranges::find(Members, userId, &Member::UserId);
    return found == Members.end() ? nullptr : &*found;
}

}  // namespace pelmix
