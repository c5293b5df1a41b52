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

/// Its game data is a DataHolder whose `type` is the game's. A stub of "foursome", a key that names no game, has a
/// quick match of four, one of "mafia" runs its own voice, plays no music and gives a player's standing level, and
/// those of "mafia" and "chess" list their running games.
inline GameClientEntry StubGame(const std::string& type, std::string name, std::string summary = {}) {
    return {.Game = {.Key = type,
                     .Name = std::move(name),
                     .Colour = GameColor(type),
                     .Icon = GameIconUrl(type),
                     .Seats = type == "foursome" ? 4 : 2,
                     .OwnVoice = type == "mafia",
                     .Music = type != "mafia",
                     .ListsLiveGames = type == "mafia" || type == "chess",
                     .QuickMatch = type == "foursome",
                     .QuickStartSeats = type == "uno" ? 4 : 0,
                     .StandingLevel = type == "mafia",
                     .Tutorial = type == "mafia",
                     .SavedGames = type == "mafia"},
            .Bank = {.Summary = std::move(summary)},
            .MakeTable = [type](ClientCode& client) { return std::make_unique<StubTable>(client, type); }};
}

}  // namespace pelmix
