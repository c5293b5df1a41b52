/*
 * Checks the list of games once at construction and then answers lookups from it: descriptors and
 * new game servers by key, moves by record type. Entries and their content share one index, and
 * the routes point into the entries, so the list must stay unchanged afterwards.
 */
#include "server/rooms/game_catalog.h"

#include <algorithm>
#include <stdexcept>

#include "platform/log/log.h"

namespace pelmix {
namespace {

std::vector<GameDescriptor> DescriptorsOf(const std::vector<GameServerEntry>& entries) {
    std::vector<GameDescriptor> games;
    for (const GameServerEntry& entry : entries) games.push_back(entry.Game);
    return games;
}

}  // namespace

// Delegating first means that a refused list throws before any content is read. Entries without
// `LoadContent` keep their null content.
GameCatalog::GameCatalog(std::vector<GameServerEntry> entries, const std::filesystem::path& contentFolder,
                         Random& random)
    : GameCatalog(std::move(entries)) {
    for (std::size_t entry = 0; entry < _entries.size(); ++entry) {
        if (_entries[entry].LoadContent)
            _content[entry] = _entries[entry].LoadContent(contentFolder / _entries[entry].Game.Key, random);
    }
}

// `_entries` is declared first and so is filled first; the other two are built from it, not from
// the moved-from parameter.
GameCatalog::GameCatalog(std::vector<GameServerEntry> entries)
    : _entries(std::move(entries)), _descriptors(DescriptorsOf(_entries)), _content(_entries.size()) {
    // The server keeps one quick-match queue, for the one game that asks for it.
    if (std::ranges::count_if(_entries, [](const GameServerEntry& entry) { return entry.Game.QuickMatch; }) > 1) {
        throw std::logic_error("More than one game asks for the quick match");
    }
    for (const GameServerEntry& entry : _entries) {
        for (const MoveRoute& route : entry.Moves) {
            // The map keeps a pointer to the route inside `_entries`. A second route for a record
            // type is refused even when both belong to the same game.
            if (!_routes.emplace(route.Type, &route).second) {
                throw std::logic_error("Two games route the move " + route.Type->Name);
            }
        }
    }
}

void GameCatalog::RegisterRecords(RecordRegistry& registry) const {
    for (const GameServerEntry& entry : _entries) {
        if (entry.RegisterRecords) entry.RegisterRecords(registry);
    }
}

// A place of zero or less means that the game is not in that list. Places 2, 0 and 1 give the
// third key, then the first; equal places keep the order of the entries.
std::vector<std::string> GameCatalog::KeysInPlaces(int GameDescriptor::* place) const {
    std::vector<const GameDescriptor*> placed;
    for (const GameServerEntry& entry : _entries) {
        if (entry.Game.*place > 0) placed.push_back(&entry.Game);
    }
    std::ranges::stable_sort(placed, {}, place);
    std::vector<std::string> keys;
    for (const GameDescriptor* game : placed) keys.push_back(game->Key);
    return keys;
}

std::unique_ptr<IGameServer> GameCatalog::GetGameServer(std::string_view typeKey) const {
    const auto found =
        std::ranges::find(_entries, typeKey, [](const GameServerEntry& entry) { return entry.Game.Key; });
    // The position in `_entries` picks the content of the same game.
    if (found != _entries.end()) return found->Create(_content[static_cast<std::size_t>(found - _entries.begin())]);
    // An empty key also gives null, but without the warning.
    if (!typeKey.empty()) Log::Warning("[GetGameServer] Unknown type: {}", typeKey);
    return nullptr;
}

std::optional<AddressedMove> GameCatalog::AddressMove(const AnyRecord& record) const {
    const auto found = _routes.find(record.Type());
    if (found == _routes.end()) return std::nullopt;
    const MoveRoute& route = *found->second;
    // The address is read from the carrier, even when the game is handed only the inner record.
    return AddressedMove{route.Address(record), route.Inner ? route.Inner(record) : record};
}

}  // namespace pelmix
