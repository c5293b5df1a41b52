// A game's entry in the client's list: its tile, the records that it reads and the table that draws its `View`.
#pragma once

#include <memory>

#include "client/art/game_art.h"
#include "client/core/game_client.h"
#include "platform/json/record.h"

namespace pelmix {

// The icon and the colour come from the game's key in `bank.Type`.
template <class Table, class View>
GameClientEntry MakeClientEntry(GameBank bank, void (*registerRecords)(RecordRegistry&)) {
    bank.Icon = GameIconUrl(bank.Type);
    bank.Color = GameColor(bank.Type);
    return {
        .Bank = std::move(bank),
        .RegisterRecords = registerRecords,
        .Accepts = [](const AnyRecord& data) { return data.Is<View>(); },
        .MakeTable = [](ClientCode& client) -> std::unique_ptr<IGameTable> { return std::make_unique<Table>(client); },
    };
}

}  // namespace pelmix
