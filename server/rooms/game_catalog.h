// What a game tells the server about itself, and the list of all such entries.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/async/random.h"
#include "protocol/game_descriptor.h"
#include "server/rooms/game_server.h"

namespace pelmix {

class RecordRegistry;

// The room that a move is for and the player in whose name it is made. The room hands the game only a move whose
// player is the user of the connection that it came on: robots play on the server, so no client moves for one.
struct MoveAddress {
    std::string RoomId;
    std::string PlayerId;
};

// How one kind of move record finds its room.
struct MoveRoute {
    const ValueType* Type = nullptr;
    std::function<MoveAddress(const AnyRecord&)> Address;
    // Set when the game wants the record inside the carrier, not the carrier.
    std::function<AnyRecord(const AnyRecord&)> Inner;
};

// The route of the record `Move`; `address` turns one into a `MoveAddress`.
template <class Move, class AddressOf>
MoveRoute RouteOf(AddressOf address) {
    return {.Type = &TypeOf<Move>(),
            .Address = [address](const AnyRecord& record) { return MoveAddress(address(*record.As<Move>())); },
            .Inner = {}};
}

// The same for a game that is handed the member `inner` of the carrier.
template <class Carrier, class Move, class AddressOf>
MoveRoute RouteOfInner(Move Carrier::* inner, AddressOf address) {
    MoveRoute route = RouteOf<Carrier>([=](const Carrier& carrier) { return address(carrier.*inner); });
    route.Inner = [inner](const AnyRecord& record) { return AnyRecord(record.As<Carrier>()->*inner); };
    return route;
}

// What a game reads besides its code, such as the quiz's questions: read once before any room runs the game, and then
// only read, by all of its games at once.
using GameContent = std::shared_ptr<const void>;

// The content as the type that the game's `LoadContent` made; null when none was read.
template <class Content>
std::shared_ptr<const Content> ContentAs(const GameContent& content) {
    return std::static_pointer_cast<const Content>(content);
}

struct GameServerEntry {
    GameDescriptor Game;
    std::function<void(RecordRegistry&)> RegisterRecords;
    std::vector<MoveRoute> Moves;
    // Reads the game's content from its folder of the content directory; null when it is missing. A game without
    // content leaves it empty.
    std::function<GameContent(const std::filesystem::path& folder, Random& random)> LoadContent;
    // A new game, handed what `LoadContent` read, or null.
    std::function<std::unique_ptr<IGameServer>(const GameContent& content)> Create;
};

// A move as it goes to its room.
struct AddressedMove {
    MoveAddress Address;
    AnyRecord Data;
};

// The games that this server hosts. It never changes once made, so any thread may read it.
class GameCatalog {
public:
    // Refuses two games that route one move, or that both ask for the quick match. Their games are made without
    // content.
    explicit GameCatalog(std::vector<GameServerEntry> entries);
    // Each game's content is read from the folder of its key under `contentFolder`.
    GameCatalog(std::vector<GameServerEntry> entries, const std::filesystem::path& contentFolder, Random& random);
    // Rooms keep pointers to its descriptors, which a move keeps where they are.
    GameCatalog(GameCatalog&&) = default;
    GameCatalog(const GameCatalog&) = delete;
    GameCatalog& operator=(const GameCatalog&) = delete;

    void RegisterRecords(RecordRegistry& registry) const;
    bool Contains(std::string_view typeKey) const { return Describe(typeKey) != nullptr; }
    // Null for a key that no listed game has.
    const GameDescriptor* Describe(std::string_view typeKey) const { return _descriptors.Find(typeKey); }
    const GameDescriptors& Descriptors() const { return _descriptors; }
    std::span<const GameServerEntry> Entries() const { return _entries; }
    // The keys of the games that hold a place in some list of the descriptor's (`NewcomerPlace`), in their places.
    std::vector<std::string> KeysInPlaces(int GameDescriptor::* place) const;
    // A new server for this type key; null, with a warning in the log, for a key that is not listed.
    std::unique_ptr<IGameServer> GetGameServer(std::string_view typeKey) const;
    // Nothing when the record is no move of a listed game.
    std::optional<AddressedMove> AddressMove(const AnyRecord& record) const;

private:
    std::vector<GameServerEntry> _entries;
    GameDescriptors _descriptors;
    std::map<const ValueType*, const MoveRoute*> _routes;
    // By entry.
    std::vector<GameContent> _content;
};

}  // namespace pelmix
