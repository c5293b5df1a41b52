// What a game tells the server about itself, and the list of all such entries.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/rooms/game_server.h"

namespace pelmix {

class RecordRegistry;

// The room that a move is for and the player in whose name it is made.
struct MoveAddress {
    std::string RoomId;
    std::string PlayerId;
};

// In whose name, besides his own, a client may send a move. The sender must then be playing in that room.
enum class MovesFor {
    Self,
    SelfOrRobot,      // The game's robots are played by a member's client.
    SelfOrAnyPlayer,  // The record may name any player of the room.
};

// How one kind of move record finds its room.
struct MoveRoute {
    // Nothing when the record is of another kind.
    std::function<std::optional<MoveAddress>(const AnyRecord&)> Address;
    // Set when the game wants the record inside the carrier, not the carrier.
    std::function<AnyRecord(const AnyRecord&)> Inner;
    MovesFor Names = MovesFor::Self;
};

// The route of the record `Move`; `address` turns one into a `MoveAddress`.
template <class Move, class AddressOf>
MoveRoute RouteOf(AddressOf address, MovesFor names = MovesFor::Self) {
    const auto read = [address](const AnyRecord& record) -> std::optional<MoveAddress> {
        const Move* move = record.As<Move>();
        return move ? std::optional<MoveAddress>(address(*move)) : std::nullopt;
    };
    return {.Address = read, .Inner = {}, .Names = names};
}

// The same for a game that is handed the member `inner` of the carrier.
template <class Carrier, class Move, class AddressOf>
MoveRoute RouteOfInner(Move Carrier::* inner, AddressOf address, MovesFor names = MovesFor::Self) {
    MoveRoute route = RouteOf<Carrier>([=](const Carrier& carrier) { return address(carrier.*inner); }, names);
    route.Inner = [inner](const AnyRecord& record) { return AnyRecord(record.As<Carrier>()->*inner); };
    return route;
}

struct GameServerEntry {
    std::string GameKey;
    std::function<void(RecordRegistry&)> RegisterRecords;
    std::vector<MoveRoute> Moves;
    std::function<std::unique_ptr<IGameServer>()> Create;
};

// A move as it goes to its room.
struct AddressedMove {
    MoveAddress Address;
    MovesFor Names = MovesFor::Self;
    AnyRecord Data;
};

// The games that this server hosts. It never changes once made, so any thread may read it.
class GameCatalog {
public:
    explicit GameCatalog(std::vector<GameServerEntry> entries);

    void RegisterRecords(RecordRegistry& registry) const;
    bool Contains(std::string_view typeKey) const;
    // A new server for this type key; null, with a warning in the log, for a key that is not listed.
    std::unique_ptr<IGameServer> GetGameServer(std::string_view typeKey) const;
    // Nothing when the record is no move of a listed game.
    std::optional<AddressedMove> AddressMove(const AnyRecord& record) const;

private:
    const GameServerEntry* Find(std::string_view typeKey) const;

    std::vector<GameServerEntry> _entries;
};

}  // namespace pelmix
