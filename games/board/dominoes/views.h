// What each viewer of a dominoes game is shown: a player his own hand and the other's count, spectators counts only.
#pragma once

#include "games/board/dominoes/rules.h"

namespace pelmix::dominoes {

struct Event {
    ServerAction Action = ServerAction::SetTiles;
    std::string Turn;
    std::string Tile;    // The play laid, or the tile drawn; empty otherwise.
    std::string Drawer;  // For a drawn tile: the one whose copy may name it.
};

ServerActionDataDomino PlayerView(const DominoGame& game, const std::string& roomId, int viewer, const Event& event);
ServerActionDataDomino SpectatorView(const DominoGame& game, const std::string& roomId, const Event& event);
// The whole round for a spectator who joins, with the plays in laying order.
ServerActionDataDomino FullSync(const DominoGame& game, const std::string& roomId, const std::string& turn);
// The same with every hand, for the record of the whole state.
ServerActionDataDomino RecordView(const DominoGame& game, const std::string& roomId, const std::string& turn);

}  // namespace pelmix::dominoes
