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

/// Its game data is a DataHolder whose `type` is the game's. The keys of the stand-ins name no game: a stub of
/// "foursome" has a quick match of four, one of "quickstart" a quick start of four from its tile, and one of "nightly"
/// runs its own voice, plays no music, gives a player's standing level, lists its running games and offers a tutorial
/// and saved games. Any other key is a plain game of two.
inline GameClientEntry StubGame(const std::string& type, std::string name, std::string summary = {}) {
    return {.Game = {.Key = type,
                     .Name = std::move(name),
                     .Colour = OtherGameColour,
                     .Icon = OtherGameIcon,
                     .Seats = type == "foursome" ? 4 : 2,
                     .OwnVoice = type == "nightly",
                     .Music = type != "nightly",
                     .ListsLiveGames = type == "nightly",
                     .QuickMatch = type == "foursome",
                     .QuickStartSeats = type == "quickstart" ? 4 : 0,
                     .StandingLevel = type == "nightly",
                     .Tutorial = type == "nightly",
                     .SavedGames = type == "nightly"},
            .Bank = {.Summary = std::move(summary)},
            .MakeTable = [type](ClientCode& client) { return std::make_unique<StubTable>(client, type); }};
}

}  // namespace pelmix
