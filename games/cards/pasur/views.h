// What each player and the spectators of a game of Pasur are shown. Every card that leaves the server passes through
// here: a player sees his own hand and only the count of the other's.
#pragma once

#include <string>

#include "games/cards/pasur/turns.h"

namespace pelmix::pasur {

// The table as `client` sees it.
ServerData PlayerData(const PasurTurns::State& state, const ServersClient& client);
// The table without a card of either hand.
ServerData SpectatorData(const PasurTurns::State& state);
// The view inside the carrier that travels to `player`, or to the spectators for none.
Net_ComplatePasur4Barg Carrier(const PasurTurns::State& state, const std::string& player, ServerData view);

}  // namespace pelmix::pasur
