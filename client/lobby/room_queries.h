// What the lobby's screens ask about a room that the server sent.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "client/core/user_lists.h"
#include "protocol/room_records.h"

namespace pelmix {

class ClientCode;

inline constexpr char BannedNotice[] = "به دلیل جذابیت بیش از حد اخراج شدی";

bool IsSeated(const RoomRecord& room, std::string_view userId);
bool IsSilenced(const RoomRecord& room, std::string_view userId);
bool IsBanned(const RoomRecord& room, std::string_view userId);
int GetReadyCount(const RoomRecord& room);
std::vector<std::string> GetAllPlayerUserID(const RoomRecord& room);
std::vector<std::string> SeatedUserIds(const RoomRecord& room);

/// False for both spellings of "no clan".
bool IsClanId(std::string_view clanId);

/// An action of the signed-in user in this room, aimed at `targetUser` if there is one.
Net_UpdateRoom RoomAction(const ClientCode& client, const RoomRecord& room, RoomActionType type, Text targetUser = {});

/// A game's display name; its key when this client cannot play it.
std::string GameName(const ClientCode& client, std::string_view roomType);
/// Whether the game of this room type is one of hidden roles, such as Mafia.
bool HasHiddenRoles(const ClientCode& client, std::string_view roomType);
/// The address of a game's picture.
std::string GameIcon(const ClientCode& client, std::string_view roomType);

}  // namespace pelmix
