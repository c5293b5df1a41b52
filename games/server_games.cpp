#include "games/server_games.h"

#include "games/billiard/server.h"
#include "games/cards/hokm/server.h"
#include "games/mafia/server/mafia_server.h"

namespace pelmix {

GameCatalog ServerGames() {
    return GameCatalog({
        hokm::ServerEntry(),
        billiard::ServerEntry(),
        mafia::ServerEntry(),
    });
}

}  // namespace pelmix
