/*
 * Hands both calls on, with arguments and results unchanged, to the functions that it takes from
 * games/server_games.h.
 */
#include "apps/server/games/hosted_games.h"

#include "games/server_games.h"

namespace pelmix {

GameCatalog HostedGames(const std::filesystem::path& contentFolder, Random& random, const std::string& ticketSecret) {
    return ServerGames(contentFolder, random, ticketSecret);
}

std::vector<std::string> HostedLobbyChannels() {
    return GamesLobbyChannels();
}

}  // namespace pelmix
