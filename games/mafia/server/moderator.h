// The powers of a moderator ("god"), and the calls and reactions that are no part of the rules.
#pragma once

#include "games/mafia/server/move.h"

namespace pelmix::mafia {

// Kills, revives or silences a player, or opens or closes his microphone.
void ProcessGodAbilities(MafiaContext& ctx, Move& move);

void ProcessStopGameGodAbility(MafiaContext& ctx, Move& move);
void ProcessContinueGameGodAbility(MafiaContext& ctx, Move& move);
void ProcessGodAbilityGetGameQuery(MafiaContext& ctx, Move& move);
void ProcessGodAbilityMoveToDefence(MafiaContext& ctx, Move& move);
void ProcessGodAbilityRemovePlayerFromDefence(MafiaContext& ctx, Move& move);
void ProcessGodRequestPlayerActions(MafiaContext& ctx, Move& move);
void ProcessGodAbility_GrantExtraTurn(MafiaContext& ctx, Move& move);
void ProcessGodAbility_ChangeTimers(MafiaContext& ctx, Move& move);
void ProcessGodAbility_LockStickers(MafiaContext& ctx, Move& move);
void ProcessToggleSuperChallengeMode(MafiaContext& ctx, Move& move);
void ProcessFreeExitAction(MafiaContext& ctx, Move& move);
void ProcessFreemasonryLink(MafiaContext& ctx, Move& move);

// These three replace the running phase and end a pause.
void ProcessGodAbility_ForceStartNight(MafiaContext& ctx, Move& move);
void ProcessGodAbility_ForceStartDay(MafiaContext& ctx, Move& move);
void ProcessGodAbility_ForceResumeTurn(MafiaContext& ctx, Move& move);

void ProcessNonGameActions(MafiaContext& ctx, Move& move);
void ProcessShowSticker(MafiaContext& ctx, Move& move);
void ProcessCallMeAction(MafiaContext& ctx, Move& move);

// Tells the room, as a colour, how close the city is to losing.
void SendColorInquiry(MafiaContext& ctx);

}  // namespace pelmix::mafia
