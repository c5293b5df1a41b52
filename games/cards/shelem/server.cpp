/*
 * Builds the server's entry for Shelem, with the route from a move record to its room and sender,
 * and the opening state of a game.
 */
#include "games/cards/shelem/server.h"

#include "games/cards/shelem/descriptor.h"
#include "games/kit/server/server_entry.h"

namespace pelmix::shelem {

GameServerEntry ServerEntry() {
    return MakeServerEntry<ShelemGameServer>(
        Descriptor(), RegisterRecords,
        {RouteInner(&Net_ShelemMove::SheleMoveData, &ClientActionDataShelem::RoomId,
                    &ClientActionDataShelem::ClientId)});
}

std::optional<ShelemTurns::State> ShelemTurns::Start(const TurnStart& start) {
    const UserIds players = start.Room.GetSeatedUserIds();
    // The new game and the turn state get the same list of seated players; the first deal follows
    // at once.
    State state{.Game = NewGame(start.Room.room.Roomid, Settings::Of(start.Room.room), players), .Players = players};
    FirstDeal(state, start.Chance);
    return state;
}

}  // namespace pelmix::shelem
