// The citizens' abilities that are held during the night and run when it is resolved.
#pragma once

#include "games/mafia/server/move.h"

namespace pelmix::mafia {

// Every handler here takes the context and one move by non-const reference and returns nothing. A
// caller can't learn from the return whether the move was accepted, so a result or a refusal has
// to be left in the context, in the move, or in what they refer to.
void ProcessPowerfullDoctorSave(MafiaContext& ctx, Move& move);
void ProcessBodyguard(MafiaContext& ctx, Move& move);
void ProcessHero(MafiaContext& ctx, Move& move);
void ProcessBlacksmithShot(MafiaContext& ctx, Move& move);
void ProcessCitizianLawyerAction(MafiaContext& ctx, Move& move);
void ProcessPriestTarget(MafiaContext& ctx, Move& move);
void ProcessMineghozarTarget(MafiaContext& ctx, Move& move);
void ProcessAngel(MafiaContext& ctx, Move& move);

// None of these is a Task, so none of them can wait: the call runs to its end before the next move
// is handled. An ability that needs time has to start a phase of its own.
void ProcessSniperShot(MafiaContext& ctx, Move& move);
void ProcessAdvancedsniperShot(MafiaContext& ctx, Move& move);
void ProcessLeonShot(MafiaContext& ctx, Move& move);
void ProcessKanesFellowCitizenShot(MafiaContext& ctx, Move& move);
void ProcessConstantineShot(MafiaContext& ctx, Move& move);
void ProcessCommandoShot(MafiaContext& ctx, Move& move);
void ProcessSendCommandoTarget(MafiaContext& ctx, Move& move);
void ProcessHunterTargetAction(MafiaContext& ctx, Move& move);
void ProcessJonathanTargetAction(MafiaContext& ctx, Move& move);
void ProcessHerbalistAction(MafiaContext& ctx, Move& move);

// The order of these declarations says nothing about the order in which the abilities run at
// night.
void ProcessDetectorQueryAction(MafiaContext& ctx, Move& move);
void ProcessAdvancedDetectiveTarget(MafiaContext& ctx, Move& move);
void ProcessReporter(MafiaContext& ctx, Move& move);
void ProcessBadgerQueryRequest(MafiaContext& ctx, Move& move);

void ProcessSilent(MafiaContext& ctx, Move& move);
void ProcessMonikaTargetAction(MafiaContext& ctx, Move& move);
void ProcessSendToPrison(MafiaContext& ctx, Move& move);
void ProcessProsecutorAction(MafiaContext& ctx, Move& move);

void ProcessJoinToResearchFollow(MafiaContext& ctx, Move& move);
void ProcessSpiderTargets(MafiaContext& ctx, Move& move);
void ProcessCarolineTargetAction(MafiaContext& ctx, Move& move);
void ProcessSurrogateAction(MafiaContext& ctx, Move& move);
void ProcessOshenTarget(MafiaContext& ctx, Move& move);
void ProcessFreemasonryModeratorTarget(MafiaContext& ctx, Move& move);

// These three have another player woken later in the night.
void ProcessGuideTarget(MafiaContext& ctx, Move& move);
// The later waking does not show in the signature: like the others this returns void, so the
// caller has nothing to await.
void ProcessSoliderTarget(MafiaContext& ctx, Move& move);
void ProcessAdvancedPsychologistTargetAction(MafiaContext& ctx, Move& move);

}  // namespace pelmix::mafia
