#include "server/rooms/game_catalog.h"

#include <algorithm>

#include "platform/log/log.h"

namespace pelmix {

GameCatalog::GameCatalog(std::vector<GameServerEntry> entries) : _entries(std::move(entries)) {}

void GameCatalog::RegisterRecords(RecordRegistry& registry) const {
    for (const GameServerEntry& entry : _entries) {
        if (entry.RegisterRecords) entry.RegisterRecords(registry);
    }
}

const GameServerEntry* GameCatalog::Find(std::string_view typeKey) const {
    const auto found = std::ranges::find(_entries, typeKey, &GameServerEntry::GameKey);
    return found == _entries.end() ? nullptr : &*found;
}

bool GameCatalog::Contains(std::string_view typeKey) const {
    return Find(typeKey) != nullptr;
}

std::unique_ptr<IGameServer> GameCatalog::GetGameServer(std::string_view typeKey) const {
    if (const GameServerEntry* entry = Find(typeKey)) return entry->Create();
    if (!typeKey.empty()) Log::Warning("[GetGameServer] Unknown type: {}", typeKey);
    return nullptr;
}

std::optional<AddressedMove> GameCatalog::AddressMove(const AnyRecord& record) const {
    for (const GameServerEntry& entry : _entries) {
        for (const MoveRoute& route : entry.Moves) {
            if (std::optional<MoveAddress> address = route.Address(record)) {
                return AddressedMove{std::move(*address), route.Names, route.Inner ? route.Inner(record) : record};
            }
        }
    }
    return std::nullopt;
}

}  // namespace pelmix
