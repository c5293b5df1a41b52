/*
 * Builds the server's entry for Uno and sets up the state each game starts from.
 */
#include "games/cards/uno/server.h"

#include "games/cards/uno/descriptor.h"
#include "games/kit/server/server_entry.h"

namespace pelmix::uno {

GameServerEntry ServerEntry() {
    // The room and client ids sit one level down, inside ClientActionData, so the route names the
    // inner record first.
    return MakeServerEntry<UnoServer>(
        Descriptor(), RegisterRecords,
        {RouteInner(&Net_UnoPlay::ClientActionData, &ClientActionData::RoomId, &ClientActionData::ClientId)});
}

std::optional<UnoTurns::State> UnoTurns::Start(const TurnStart& start) {
    UnoTurns::State state{.Players = start.Players, .RobotChance = start.Chance.Fork()};
    std::optional<Game> game = NewGame(start.Room.room.Roomid, start.Players, start.Chance);
    // Without an opening card there is no state and so no game.
    if (!game) return std::nullopt;
    state.Game = std::move(*game);
    return state;
}

}  // namespace pelmix::uno
