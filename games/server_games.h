// The games that the app server hosts.
#pragma once

#include <filesystem>

#include "platform/async/random.h"
#include "server/rooms/game_catalog.h"

namespace pelmix {

GameCatalog ServerGames();

// Reads what games bring besides their code, such as the quiz's questions in `quiz/questions.csv`, once, before any
// room runs a game. A game whose content is missing is cancelled when it starts.
void LoadGameContent(const std::filesystem::path& folder, Random& random);

}  // namespace pelmix
