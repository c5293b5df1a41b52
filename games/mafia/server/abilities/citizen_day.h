// The citizens' abilities that run on arrival: by day, in a testament, or in answer to a wake-up.
#pragma once

#include "games/mafia/server/move.h"

namespace pelmix::mafia {

void ProcessSheriffTargetAction(MafiaContext& ctx, Move& move);
void ProcessRosvagharTarget(MafiaContext& ctx, Move& move);
void ProcessSacrificeTarget(MafiaContext& ctx, Move& move);
void ProcessVeto(MafiaContext& ctx, Move& move);
void ProcessGhaziTargetAction(MafiaContext& ctx, Move& move);
void ProcessHerbalistSave(MafiaContext& ctx, Move& move);
void ProcessGreenColorFull(MafiaContext& ctx, Move& move);
void ProcessRedColorfull(MafiaContext& ctx, Move& move);

void ProcessTargetOfGuideTarget(MafiaContext& ctx, Move& move);
void ProcessSoliderTargetFeedback(MafiaContext& ctx, Move& move);
void ProcessAdvancedCommanderTargetAction(MafiaContext& ctx, Move& move);
void ProcessAdvancedPsychologistRebackAction(MafiaContext& ctx, Move& move);

void ProcessOstrakarAction(MafiaContext& ctx, Move& move);
void ProcessOstrakarActionResponse(MafiaContext& ctx, Move& move);
void ProcessQuellTargets(MafiaContext& ctx, Move& move);
void ProcessAvengerTarget(MafiaContext& ctx, Move& move);

// What a player whom the cup-bearer made drunk is told when he tries a day ability.
inline constexpr const char* DrunkNotice = "مست بودی";
// Tells a player whom Natasha silenced, or who is drunk, that his day ability does not work; true when it did.
bool RefuseSilencedOrDrunk(MafiaContext& ctx, const Roll& sender);

}  // namespace pelmix::mafia
