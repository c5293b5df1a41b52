// A game's entry in the client's list: its descriptor, its tile's texts, the records that it reads and its table,
// which the room's type picks.
#pragma once

#include <memory>

#include "client/core/game_client.h"

namespace pelmix {

// The tile's type, name, icon, colour and quick match come from `game`; `bank` adds its summary and rules.
template <class Table>
GameClientEntry MakeClientEntry(const GameDescriptor& game, GameBank bank, void (*registerRecords)(RecordRegistry&)) {
    return {
        .Game = game,
        .Bank = std::move(bank),
        .RegisterRecords = registerRecords,
        .MakeTable = [](ClientCode& client) -> std::unique_ptr<IGameTable> { return std::make_unique<Table>(client); },
    };
}

}  // namespace pelmix
