/*
 * Answers questions about a room from its record, and about a game from what the client knows of
 * its type, changing neither. Users are looked up by id, and the seat test serves the id lists as
 * well. A game lookup that finds nothing ends in a plain fallback: the key, false or a general
 * picture.
 */
#include "client/lobby/room_queries.h"

#include <algorithm>

#include "client/art/game_art.h"
#include "client/core/client_code.h"

namespace pelmix {

bool IsSeated(const RoomRecord& room, std::string_view userId) {
    const SessionUser* user = FindMember(room, userId);
    // A user who is not in the room counts as unseated.
    return user && user->IsSeated();
}

bool IsSilenced(const RoomRecord& room, std::string_view userId) {
    return HoldsId(room.SilentList, userId);
}

bool IsBanned(const RoomRecord& room, std::string_view userId) {
    return HoldsId(room.BanedList, userId);
}

int GetReadyCount(const RoomRecord& room) {
    return static_cast<int>(
        std::ranges::count_if(room.users, [](const SessionUser& user) { return user.IsReady && user.IsSeated(); }));
}

std::vector<std::string> GetAllPlayerUserID(const RoomRecord& room) {
    std::vector<std::string> ids;
    for (const SessionUser& user : room.users) {
        if (!user.Profile.UserId.empty()) ids.push_back(user.Profile.UserId);
    }
    return ids;
}

std::vector<std::string> SeatedUserIds(const RoomRecord& room) {
    std::vector<std::string> ids = GetAllPlayerUserID(room);
    // Filters the full list, so the order of the room's users is kept: a seated, b unseated and c
    // seated give a, c.
    std::erase_if(ids, [&room](const std::string& id) { return !IsSeated(room, id); });
    return ids;
}

bool IsClanId(std::string_view clanId) {
    return !clanId.empty() && clanId != NoClanId;
}

Net_UpdateRoom RoomAction(const ClientCode& client, const RoomRecord& room, RoomActionType type, Text targetUser) {
    return {.ActionType = type,
            .Profile = client.MyProfile,
            .roomid = room.room.Roomid.Str(),
            .UForModir = std::move(targetUser)};
}

std::string GameName(const ClientCode& client, std::string_view roomType) {
    const GameBank* game = client.GameBankShoter(roomType);
    return game ? game->Name : std::string(roomType);
}

bool HasHiddenRoles(const ClientCode& client, std::string_view roomType) {
    const GameDescriptor* game = client.DescribeGame(roomType);
    return game && game->HiddenRoles;
}

std::string GameIcon(const ClientCode& client, std::string_view roomType) {
    if (const GameBank* game = client.GameBankShoter(roomType)) return game->Icon;
    // Reached just for a game that this client cannot play: an announced game shows its own
    // picture if it has one, and anything else the general one.
    const GameDescriptor* toCome = client.DescribeGameToCome(roomType);
    return toCome && !toCome->Icon.empty() ? toCome->Icon : OtherGameIcon;
}

}  // namespace pelmix
