// The games that the app server hosts.
#pragma once

#include <filesystem>
#include <string>

#include "platform/async/random.h"
#include "server/rooms/game_catalog.h"

namespace pelmix {

// The shooter's room takes a match's result only when it is signed under the ticket secret.
GameCatalog ServerGames(const std::string& ticketSecret = {});

// Reads what games bring besides their code, such as the quiz's questions in `quiz/questions.csv`, once, before any
// room runs a game. A game whose content is missing is cancelled when it starts.
void LoadGameContent(const std::filesystem::path& folder, Random& random);

}  // namespace pelmix
