#include "games/server_games.h"

#include "games/billiard/server.h"
#include "games/board/atallo/server.h"
#include "games/board/checkers/server.h"
#include "games/board/chess/server.h"
#include "games/board/dominoes/server.h"
#include "games/board/dots/server.h"
#include "games/cards/hokm/server.h"
#include "games/dice/backgammon/server.h"
#include "games/dice/ludu/server.h"
#include "games/mafia/server/mafia_server.h"

namespace pelmix {

GameCatalog ServerGames() {
    return GameCatalog({
        hokm::ServerEntry(),
        billiard::ServerEntry(),
        mafia::ServerEntry(),
        chess::ServerEntry(),
        checkers::ServerEntry(),
        atallo::ServerEntry(),
        dots::ServerEntry(),
        dominoes::ServerEntry(),
        backgammon::ServerEntry(),
        ludu::ServerEntry(),
    });
}

}  // namespace pelmix
