#include "games/client_games.h"

#include "games/board/atallo/table/client_entry.h"
#include "games/board/checkers/table/client_entry.h"
#include "games/board/chess/table/client_entry.h"
#include "games/board/dominoes/table/client_entry.h"
#include "games/board/dots/table/client_entry.h"
#include "games/cards/hokm/table/client_entry.h"
#include "games/dice/backgammon/table/client_entry.h"
#include "games/mafia/client/table/client_entry.h"

namespace pelmix {

std::vector<GameClientEntry> ClientGames() {
    return {
        mafia::ClientEntry(),      hokm::ClientEntry(),   chess::ClientEntry(), checkers::ClientEntry(),
        backgammon::ClientEntry(), atallo::ClientEntry(), dots::ClientEntry(),
    };
}

}  // namespace pelmix
