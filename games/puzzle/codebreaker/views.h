// What each viewer of the code-breaker is shown. Until the end nobody sees the code, a player sees his opponent's
// rows as pins alone, and a spectator sees the guesses of finished rounds only, so that he cannot pass them on.
#pragma once

#include "games/puzzle/codebreaker/records.h"

namespace pelmix::codebreaker {

fekrbekr_Game PlayerView(const fekrbekr_Game& game, const std::string& player);
fekrbekr_Game SpectatorView(const fekrbekr_Game& game);

}  // namespace pelmix::codebreaker
