// The games that the app server hosts, made from the list of games in games/CMakeLists.txt.
#pragma once

#include <filesystem>

#include "platform/async/random.h"
#include "server/rooms/game_catalog.h"

namespace pelmix {

// With what each game brings besides its code, read from its folder of `contentFolder` (such as the quiz's questions
// in `quiz/questions.csv`) before any room runs a game. A game whose content is missing is cancelled when it starts.
GameCatalog ServerGames(const std::filesystem::path& contentFolder, Random& random);
// Without any content: for the records and descriptors of the games.
GameCatalog ServerGames();

}  // namespace pelmix
