// The day's duels: a player or three speak, and then a fixed rule decides who leaves.
#pragma once

#include "games/mafia/server/move.h"

namespace pelmix::mafia {

void ProcessCowboyTargetAction(MafiaContext& ctx, Move& move);
void ProcessAdvancedSheriffTarget(MafiaContext& ctx, Move& move);
void ProcessYaghiTargetAction(MafiaContext& ctx, Move& move);

// The three players in `JigsawTargets` speak twice, and the first of them then picks who dies.
Task<> JigsawPhase(MafiaContext& ctx);
void ProcessJigsawkillTargetAction(MafiaContext& ctx, Move& move);

}  // namespace pelmix::mafia
