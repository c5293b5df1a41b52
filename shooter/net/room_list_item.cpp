/*
 * Turns one room of the lobby's list into the texts and flags that its row shows, all derived anew
 * from the entry on each SetInfo.
 */
#include "shooter/net/room_list_item.h"

#include <fmt/format.h>

#include "shooter/net/keys.h"
#include "shooter/net/ping_tracker.h"

namespace pelmix::shooter {

void zv_RoomListItemUI::SetInfo(const RoomListEntry& room) {
    cacheInfo = room;
    // The entry must point to a property table, since every text but the name and the player count
    // draws on it.
    const PropertyTable& properties = *room.Properties;
    const std::string modeName = properties.ReadString(Keys::GameModeKey);
    // A mode that cannot be parsed is shown as written, but its goal is worded as for TDM.
    const GameMode mode = ParseGameMode(modeName).value_or(GameMode::TDM);
    const std::string goal =
        properties.Has(Keys::RoomGoal) ? std::to_string(properties.ReadInt32(Keys::RoomGoal, 0)) : std::string("-");
    RoomNameText = room.Name;
    MapNameText = properties.ReadString(Keys::CustomSceneName);
    PlayersText = fmt::format("{}/{}", room.PlayerCount, room.MaxPlayers);
    GameModeText = modeName;
    PingText = fmt::format("{} ms", properties.ReadInt32(Keys::MaxPing, zv_PingTracker::DefaultLimit));
    MaxKillText = fmt::format("{} {}", goal, _goalName ? _goalName(mode) : std::string("Kills"));
    ShowJoinButton = room.PlayerCount < room.MaxPlayers;
    ShowFullText = !ShowJoinButton;
    ShowPrivate = !properties.ReadString(Keys::RoomPassword).empty() || properties.ReadTrue(Keys::PrivateKey);
}

}  // namespace pelmix::shooter
