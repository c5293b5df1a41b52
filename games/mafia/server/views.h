// Shows the game to its room: one view for each seat and one for the spectators.
#pragma once

#include <functional>
#include <string>

#include "games/mafia/server/context.h"

namespace pelmix::mafia {

// Also runs the upkeep and the end check, so the game may be over when this returns. `seconds` is the length of the
// step that begins; below 1, the views show the usual length of the phase.
void SendDataToClinet(MafiaContext& ctx, const std::string& nextPlayer = AutoNextPlayer, float seconds = 0);

// Whether a player is connected now, as a seat's view shows it.
using Connected = std::function<bool(const std::string&)>;

// What `viewer` (empty for the spectators) is shown of the game as it stands, at the usual length of its phase.
MafiaGameDataForClinet ViewOf(const MafiaGame& game, const Connected& connected, const std::string& viewer);

// Deals otherwise what `viewer` (empty for the spectators) may not see, as another deal could have made it: two roles
// that he does not know swap seats, with the counters that belong to them, their places in the list of roles and in
// the lodge. False where nothing can be so dealt now: at the end, for the moderator, or where the two drawn differ in
// what everybody sees of them.
bool DealOtherwise(MafiaGame& game, const std::string& viewer, Random& chance);

// Seconds as clients are told them: whole, and held to the range of int.
int WholeSeconds(float seconds);

}  // namespace pelmix::mafia
