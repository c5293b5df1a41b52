// The games that the app server hosts, made from the list of games in games/CMakeLists.txt.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/async/random.h"
#include "server/rooms/game_catalog.h"

namespace pelmix {

// With what each game brings besides its code, read from its folder of `contentFolder` (such as the quiz's questions
// in `quiz/questions.csv`) before any room runs a game. A game whose content is missing is cancelled when it starts.
// `ticketSecret` signs what a game's other servers report, as the shooter's match results.
GameCatalog ServerGames(const std::filesystem::path& contentFolder, Random& random,
                        const std::string& ticketSecret = {});
// Without any content: for the records and descriptors of the games.
GameCatalog ServerGames(const std::string& ticketSecret = {});

// The public channels of the games' own lobbies, which a chat server opens unless it is given others.
inline std::vector<std::string> GamesLobbyChannels() {
    std::vector<std::string> channels;
    // The catalogue stands for the whole loop: a loop over a temporary's list reads freed entries.
    const GameCatalog games = ServerGames();
    for (const GameServerEntry& entry : games.Entries()) {
        channels.insert(channels.end(), entry.Game.LobbyChannels.begin(), entry.Game.LobbyChannels.end());
    }
    return channels;
}

}  // namespace pelmix
