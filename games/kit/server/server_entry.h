// A game's entry in the server's list, for a game whose server is made from nothing but the room and its content, and
// the routes of moves whose records name their room and their player in two members.
#pragma once

#include <concepts>
#include <memory>
#include <optional>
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

// The route of the record `Move`, which names its room and its player in its members `room` and `player`.
template <class Move, class Room, class Player>
MoveRoute RouteBy(Room Move::* room, Player Move::* player) {
    return RouteOf<Move>([room, player](const Move& move) { return MoveAddress{move.*room, move.*player}; });
}

// The same, where they are members of its member `part`.
template <class Carrier, class Part, class Room, class Player>
MoveRoute RouteBy(Part Carrier::* part, Room Part::* room, Player Part::* player) {
    return RouteOf<Carrier>([part, room, player](const Carrier& carrier) {
        const Part& named = carrier.*part;
        return MoveAddress{named.*room, named.*player};
    });
}

// The same, for a game that is handed the member `part` alone.
template <class Carrier, class Part, class Room, class Player>
MoveRoute RouteInner(Part Carrier::* part, Room Part::* room, Player Part::* player) {
    return RouteOfInner(part, [room, player](const Part& move) { return MoveAddress{move.*room, move.*player}; });
}

// The same, where the carrier may hold no such part: one without it names nobody and hands the game nothing.
template <class Carrier, class Part, class Room, class Player>
MoveRoute RouteInner(std::optional<Part> Carrier::* part, Room Part::* room, Player Part::* player) {
    MoveRoute route = RouteOf<Carrier>([part, room, player](const Carrier& carrier) {
        const std::optional<Part>& named = carrier.*part;
        return named ? MoveAddress{(*named).*room, (*named).*player} : MoveAddress{};
    });
    route.Inner = [part](const AnyRecord& record) {
        const std::optional<Part>& named = record.As<Carrier>()->*part;
        return named ? AnyRecord(*named) : AnyRecord();
    };
    return route;
}

}  // namespace pelmix
