/*
 * Registers the game's server and starts its turns. The entry routes each action by the room and
 * sender it names, and Start seats the players, deals the room and fixes the order of turns.
 */
#include "games/bluffing/rorezared/server.h"

#include <algorithm>

#include "games/bluffing/rorezared/descriptor.h"
#include "games/kit/server/server_entry.h"

namespace pelmix::rorezared {

GameServerEntry ServerEntry() {
    return MakeServerEntry<RoreZaredServer>(
        Descriptor(), RegisterRecords,
        {RouteBy(&Net_RoreZaredGame::RoreZaredGameData, &RoreZaredAction::RoomId, &RoreZaredAction::SenderId)});
}

std::optional<RoreZaredTurns::State> RoreZaredTurns::Start(const TurnStart& start) {
    UserIds players = start.Players;
    // SeatRoom makes the first id the godfather, so the order by seat decides who he is.
    std::ranges::stable_sort(players, {}, [&](const std::string& id) { return start.Room.GetUserById(id)->SeatIndex; });
    std::optional<RoreZaredRoom> room = SeatRoom(players, start.Room.room.Roomid, start.Chance);
    if (!room) return std::nullopt;
    State state{.Room = std::move(*room), .Time = &start.Time};
    for (const RoreZaredPlayer& player : state.Room.Players) state.Order.push_back(player.UserId);
    return state;
}

}  // namespace pelmix::rorezared
