/*
 * Plugs Hearts into the kit's server: the entry ties the descriptor, the records and the message
 * routing together, and Start builds the state of a new game.
 */
#include "games/cards/hearts/server.h"

#include "games/cards/hearts/descriptor.h"
#include "games/cards/hearts/views.h"
#include "games/kit/server/server_entry.h"

namespace pelmix::hearts {

GameServerEntry ServerEntry() {
    // The game is handed the request inside its carrier.
    return MakeServerEntry<HeartsServer>(
        Descriptor(), RegisterRecords,
        {RouteInner(&Net_HeartsData::clientActionData, &HeartsClientMessage::RoomId, &HeartsClientMessage::ClientId)});
}

std::optional<HeartsTurns::State> HeartsTurns::Start(const TurnStart& start) {
    const UserIds& players = start.Players;
    State state{.Game = NewGame(players, Settings::Of(start.Room.room).TargetPoints),
                .RoomId = start.Room.room.Roomid,
                .Players = players};
    // Set last, because the opening event is made from the state filled in above.
    state.Pace.Last = OpeningEvent(state);
    return state;
}

}  // namespace pelmix::hearts
