// A game's entry in the server's list, for a game whose server is made from nothing but the room and its content.
#pragma once

#include <concepts>
#include <memory>
#include <vector>

#include "server/rooms/game_catalog.h"

namespace pelmix {

// Each game of it is a new `Server`, handed the content where it takes it; `moves` are the routes of its moves, and
// `loadContent`, where given, reads what its games share once for all of them.
template <class Server>
GameServerEntry MakeServerEntry(const GameDescriptor& game, void (*registerRecords)(RecordRegistry&),
                                std::vector<MoveRoute> moves, decltype(GameServerEntry::LoadContent) loadContent = {}) {
    return {
        .Game = game,
        .RegisterRecords = registerRecords,
        .Moves = std::move(moves),
        .LoadContent = std::move(loadContent),
        .Create = [](const GameContent& content) -> std::unique_ptr<IGameServer> {
            if constexpr (std::constructible_from<Server, const GameContent&>) {
                return std::make_unique<Server>(content);
            } else {
                return std::make_unique<Server>();
            }
        },
    };
}

}  // namespace pelmix
