/*
 * Registers the game with the server and builds a new game's state: seats, table, deck and first
 * deal.
 */
#include "games/cards/pasur/server.h"

#include "games/cards/pasur/descriptor.h"
#include "games/kit/server/server_entry.h"

namespace pelmix::pasur {

GameServerEntry ServerEntry() {
    return MakeServerEntry<PasurServer>(Descriptor(), RegisterRecords,
                                        {RouteBy(&Net_PlayPasur4Barg::RoomId, &Net_PlayPasur4Barg::ClientName)});
}

std::optional<PasurTurns::State> PasurTurns::Start(const TurnStart& start) {
    const RoomRoster& room = start.Room;
    State state{.RoomId = room.room.Roomid, .TotalRounds = Settings::Of(room.room).TotalRounds};
    state.Seats = start.Players;
    // Seats must be filled first: both ids are copied from it by index, so a game starts with two
    // players.
    state.Table.client1.clientId = state.Seats[0];
    state.Table.client2.clientId = state.Seats[1];
    state.Deck = AllCards();
    FirstDeal(state, start.Chance);
    return state;
}

}  // namespace pelmix::pasur
