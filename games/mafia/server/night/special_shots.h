// The night's last steps, after the Mafia's shot: the other shooters, the checks and the deferred deaths.
#pragma once

#include "games/mafia/server/context.h"

namespace pelmix::mafia {

void ApplySniperShot(MafiaGame& game);
void ApplyAdvanceSniperShot(MafiaGame& game);
void ApplyProfessionalLeonShot(MafiaGame& game);
void ApplyConstantineShot(MafiaGame& game);
void ApplyFreemasonryModeratorAbility(MafiaGame& game);
void ApplyMessageOnStartDay(MafiaContext& ctx);
void ApplyReporterAction(MafiaContext& ctx);
void ApplyKillInNight(MafiaGame& game);
void ApplyrKanesShot(MafiaGame& game);
void ApplyAdvancedNatoAction(MafiaGame& game);
void ApplyAdvancedPsychologistReback(MafiaGame& game);

}  // namespace pelmix::mafia
