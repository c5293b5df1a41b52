// The finale of the last three players: two who shake hands decide the game.
#pragma once

#include "games/mafia/server/move.h"

namespace pelmix::mafia {

inline constexpr int HandshakePlayers = 3;

Task<> ShakeHands(MafiaContext& ctx);
void ProcessShakeHands(MafiaContext& ctx, Move& move);

}  // namespace pelmix::mafia
