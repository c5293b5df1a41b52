#include "games/client_games.h"

#include "games/cards/hokm/table/client_entry.h"

namespace pelmix {

std::vector<GameClientEntry> ClientGames() {
    return {
        hokm::ClientEntry(),
    };
}

}  // namespace pelmix
