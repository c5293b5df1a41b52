// What other threads may know of a room: an immutable copy that the room renews whenever it changes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/room_records.h"

namespace pelmix {

struct RoomSummary {
    struct Member {
        std::string UserId;
        bool IsSpectator = false;
        bool HasExitedGame = false;
    };

    RoomSummary(const RoomRecord& record, std::string clanId);

    // Whether a summary made now would be the same.
    bool Describes(const RoomRecord& record, std::string_view clanId) const;
    const Member* FindMember(std::string_view userId) const;

    std::string Roomid;
    std::string roomType;
    std::string Modir;   // The moderator.
    std::string ClanID;  // Empty without a clan.
    RoomStatus Status;
    bool IsPrivate;
    bool AiRoom;
    std::vector<Member> Members;
};

using RoomSummaryPtr = std::shared_ptr<const RoomSummary>;

}  // namespace pelmix
