// A game's entry in the client's list: its descriptor, its tile's texts, the records that it reads and the table that
// draws its `View`.
#pragma once

#include <memory>

#include "client/core/game_client.h"
#include "platform/json/record.h"

namespace pelmix {

// The tile's type, name, icon, colour and quick match come from `game`; `bank` adds its summary and rules.
template <class Table, class View>
GameClientEntry MakeClientEntry(const GameDescriptor& game, GameBank bank, void (*registerRecords)(RecordRegistry&)) {
    return {
        .Game = game,
        .Bank = std::move(bank),
        .RegisterRecords = registerRecords,
        .Accepts = [](const AnyRecord& data) { return data.Is<View>(); },
        .MakeTable = [](ClientCode& client) -> std::unique_ptr<IGameTable> { return std::make_unique<Table>(client); },
    };
}

}  // namespace pelmix
