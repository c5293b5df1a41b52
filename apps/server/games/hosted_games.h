// The games that the programs host, registered in one place: the app server's catalogue and the public channels that
// the chat server opens for the games' own lobbies. The whole-app beds take theirs from here, as the programs do, and
// so include no game.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/async/random.h"
#include "server/rooms/game_catalog.h"

namespace pelmix {

// Every game of the list of games, with what each reads from its folder of `contentFolder`; `ticketSecret` signs what
// a game's other servers report.
GameCatalog HostedGames(const std::filesystem::path& contentFolder, Random& random,
                        const std::string& ticketSecret = {});
std::vector<std::string> HostedLobbyChannels();

}  // namespace pelmix
