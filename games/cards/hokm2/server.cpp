/*
 * Registers the game with the server, routing its move record by room and user, and builds the
 * state in which the kit's turn loop starts a match.
 */
#include "games/cards/hokm2/server.h"

#include "games/cards/hokm2/descriptor.h"
#include "games/kit/server/server_entry.h"

namespace pelmix::hokm2 {

GameServerEntry ServerEntry() {
    return MakeServerEntry<Hokm2Server>(
        Descriptor(), RegisterRecords,
        {RouteInner(&Net_Hokm2nMove::moveHokm2N, &MoveHokm2n::RoomID, &MoveHokm2n::UserID)});
}

std::optional<Hokm2Turns::State> Hokm2Turns::Start(const TurnStart& start) {
    const UserIds& players = start.Players;
    // The order of `Players` fixes the seats, and two are needed.
    return State{
        .Game = NewGame(start.Room.room.Roomid, players[0], players[1], Settings::Of(start.Room.room), start.Chance)};
}

}  // namespace pelmix::hokm2
