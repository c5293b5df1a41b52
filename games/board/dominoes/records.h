// What travels between the dominoes server and its tables.
#pragma once

#include <optional>
#include <vector>

#include "platform/json/record.h"

namespace pelmix {
class RecordRegistry;
}

namespace pelmix::dominoes {

inline constexpr char GameKey[] = "domino";
inline constexpr int GameIndex = 12;

enum class ClientAction { PlayTile = 0 };
PELMIX_ENUM(ClientAction, "ClientAction", PlayTile);

// A play: a tile name and the end it goes on, "L" or "R", as in "65R".
struct ClientActionDataDomino {
    Text RoomId;
    Text ClientId;
    ClientAction ClientAction = ClientAction::PlayTile;
    Text Tile;
};
PELMIX_RECORD(ClientActionDataDomino, "ClientActionDataDomino", RoomId, ClientId, ClientAction, Tile);

struct Net_DominoMove {
    ClientActionDataDomino ClientActionDataDomino;
};
PELMIX_RECORD(Net_DominoMove, "Net_DominoMove", ClientActionDataDomino);

enum class ServerAction {
    SetTiles = 0,
    SetTurn = 1,
    GameEnded = 2,
    TilePlayed = 3,
    AddTile = 4,
    RoundEnded = 5,
    FullSync = 6
};
PELMIX_ENUM(ServerAction, "ServerAction", SetTiles, SetTurn, GameEnded, TilePlayed, AddTile, RoundEnded, FullSync);

// One player as a viewer sees him: his tiles only in his own entry.
struct ClientData {
    Text id;
    std::optional<Array<std::string>> tiles;
    int score = 0;
    int tileCount = 0;
};
PELMIX_RECORD(ClientData, "ClientData", id, tiles, score, tileCount);

// What happened, as one player or the spectators see it.
struct ServerActionDataDomino {
    Text RoomId;
    Text ClientId;  // The receiver; empty for spectators.
    Text Turn;      // Who holds the turn; the winner once the game has ended.
    ServerAction ServerAction = ServerAction::SetTiles;
    Array<ClientData> Clients;
    int OtherClientTiles = 0;
    Text Tile;
    Text Ends;          // The open ends, left then right; "--" before the first tile.
    int Boneyard = -1;  // -1 when the room draws no tiles.
    bool IsSpectatorData = false;
    std::optional<Array<std::string>> MiddleTiles;  // Only in a full sync: the line's plays in laying order.
};
PELMIX_RECORD(ServerActionDataDomino, "ServerActionDataDomino", RoomId, ClientId, Turn, ServerAction, Clients,
              OtherClientTiles, Tile, Ends, Boneyard, IsSpectatorData, MiddleTiles);

void RegisterRecords(RecordRegistry& registry);

}  // namespace pelmix::dominoes
