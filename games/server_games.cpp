#include "games/server_games.h"

#include "games/cards/hokm/server.h"

namespace pelmix {

GameCatalog ServerGames() {
    return GameCatalog({
        hokm::ServerEntry(),
    });
}

}  // namespace pelmix
