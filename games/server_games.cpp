#include "games/server_games.h"

#include "games/cards/hearts/server.h"
#include "games/cards/hokm/server.h"
#include "games/cards/pasur/server.h"
#include "games/cards/uno/server.h"
#include "games/mafia/server/mafia_server.h"

namespace pelmix {

GameCatalog ServerGames() {
    return GameCatalog({
        hearts::ServerEntry(),
        hokm::ServerEntry(),
        mafia::ServerEntry(),
        pasur::ServerEntry(),
        uno::ServerEntry(),
    });
}

}  // namespace pelmix
