#include "games/client_games.h"

#include "games/cards/hearts/table/client_entry.h"
#include "games/cards/hokm/table/client_entry.h"
#include "games/cards/pasur/table/client_entry.h"
#include "games/cards/uno/table/client_entry.h"
#include "games/mafia/client/table/client_entry.h"

namespace pelmix {

std::vector<GameClientEntry> ClientGames() {
    return {
        mafia::ClientEntry(), hokm::ClientEntry(), hearts::ClientEntry(), pasur::ClientEntry(), uno::ClientEntry(),
    };
}

}  // namespace pelmix
