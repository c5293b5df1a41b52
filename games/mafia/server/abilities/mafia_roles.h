// The abilities that single roles of the Mafia have besides the team's shot.
#pragma once

#include "games/mafia/server/move.h"

namespace pelmix::mafia {

// Wrong or missed guesses that cost the advanced Nato his life.
inline constexpr int AdvancedNatoFatalErrors = 3;
inline constexpr const char* AbilityDisabledNotice = "قابلیت شما توسط تیم مافیا غیر فعال شد";

void ProcessHealToMafia(MafiaContext& ctx, Move& move);
void ProcessNatashaii(MafiaContext& ctx, Move& move);
void ProcessImpose(MafiaContext& ctx, Move& move);
void ProcessLawyer(MafiaContext& ctx, Move& move);
void ProcessMagicianTarget(MafiaContext& ctx, Move& move);
void ProcessShaughter(MafiaContext& ctx, Move& move);
void ProcessKharabKarTargetAction(MafiaContext& ctx, Move& move);
void ProcessMafiaSpecialTargetAction(MafiaContext& ctx, Move& move);
void ProcessAdvancedNatoTargetAction(MafiaContext& ctx, Move& move);
void ProcessNatliTargetAction(MafiaContext& ctx, Move& move);
void ProcessTerroristTarget(MafiaContext& ctx, Move& move);

void ProcessBomberTarget(MafiaContext& ctx, Move& move);
void ProcessDeActiveBomb(MafiaContext& ctx, Move& move);

void ProcessDozdTargetAction(MafiaContext& ctx, Move& move);
// Lends the sender his target's ability for tonight and tells him which it is.
void BorrowRole(MafiaContext& ctx, Move& move);

}  // namespace pelmix::mafia
