// Shows the game to its room: one view for each seat and one for the spectators.
#pragma once

#include <string>

#include "games/mafia/server/context.h"

namespace pelmix::mafia {

// Also runs the upkeep and the end check, so the game may be over when this returns. `seconds` is the length of the
// step that begins; below 1, the views show the usual length of the phase.
void SendDataToClinet(MafiaContext& ctx, const std::string& nextPlayer = AutoNextPlayer, float seconds = 0);

// Seconds as clients are told them: whole, and held to the range of int.
int WholeSeconds(float seconds);

}  // namespace pelmix::mafia
