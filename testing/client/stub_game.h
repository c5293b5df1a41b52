// A game that only counts what it is handed, for tests of what surrounds a table.
#pragma once

#include "client/art/game_art.h"
#include "client/core/client_screen.h"
#include "client/core/game_client.h"
#include "protocol/room_records.h"

namespace pelmix {

struct StubTable final : IGameTable {
    StubTable(ClientCode& client, const std::string& type) : Table(client, ToQt(type), {}) {}

    Screen& Panel() override { return Table; }
    void OnGameDataReceived(const Net_RoomOrGameData&) override { ++Received; }

    ClientScreen Table;
    int Received = 0;
};

/// Its game data is a DataHolder whose `type` is the game's.
inline GameClientEntry StubGame(const std::string& type, std::string name, std::string summary = {}) {
    return {.Bank = {.Type = type,
                     .Name = std::move(name),
                     .Icon = GameIconUrl(type),
                     .Color = GameColor(type),
                     .Summary = std::move(summary),
                     .QuickMatch = type == "hokm"},
            .Accepts =
                [type](const AnyRecord& data) { return data.Is<DataHolder>() && data.As<DataHolder>()->type == type; },
            .MakeTable = [type](ClientCode& client) { return std::make_unique<StubTable>(client, type); }};
}

}  // namespace pelmix
