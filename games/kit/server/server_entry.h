// A game's entry in the server's list, for a game whose server is made from nothing but the room.
#pragma once

#include <memory>
#include <vector>

#include "server/rooms/game_catalog.h"

namespace pelmix {

// Each game of it is a new `Server`; `moves` are the routes of its moves.
template <class Server>
GameServerEntry MakeServerEntry(const GameDescriptor& game, void (*registerRecords)(RecordRegistry&),
                                std::vector<MoveRoute> moves) {
    return {
        .Game = game,
        .RegisterRecords = registerRecords,
        .Moves = std::move(moves),
        .Create = [](const GameContent&) -> std::unique_ptr<IGameServer> { return std::make_unique<Server>(); },
    };
}

}  // namespace pelmix
