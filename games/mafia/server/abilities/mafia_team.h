// The Mafia's shot, and the special nights that the team may play in its place.
#pragma once

#include "games/mafia/server/move.h"

namespace pelmix::mafia {

void ProcessMafiaShot(MafiaContext& ctx, Move& move);
void ProcessSelectedForKill(MafiaContext& ctx, Move& move);

// Each special night: its declaration, then its target.
void ProcessToNightWeHaveNato(MafiaContext& ctx, Move& move);
void ProcessNatoii(MafiaContext& ctx, Move& move);

void ProcessToNightWeHaveNegotitor(MafiaContext& ctx, Move& move);
void ProcessNegotiatir(MafiaContext& ctx, Move& move);

void ProcessPlaySodagary(MafiaContext& ctx, Move& move);
void ProcessSodagaryInBazpors(MafiaContext& ctx, Move& move);

void ProcessPlayActiveYakuzai(MafiaContext& ctx, Move& move);
void ProcessYakuzaTargetAction(MafiaContext& ctx, Move& move);

void ProcessPlayActiveMardeGhaviShot(MafiaContext& ctx, Move& move);
void ProcessMardeGhaviTargetAction(MafiaContext& ctx, Move& move);

void ProcessPlayLoverRevenge(MafiaContext& ctx, Move& move);
void ProcessLoverRevengeShot(MafiaContext& ctx, Move& move);

// The role that a guess names after its player; nothing when the text names no role.
std::optional<Rolls> GuessedRoll(const Move& move);

}  // namespace pelmix::mafia
