// The phases and actions that single scenarios add to the game's flow.
#pragma once

#include "games/mafia/server/move.h"

namespace pelmix::mafia {

// The investigator names two suspects at night; they defend themselves twice, and the others vote one of them out.
void ProcessSendInvestigatorTargets(MafiaContext& ctx, Move& move);
Task<> DefenceForInvestigator(MafiaContext& ctx);
void ProcessNoContinueInvestion(MafiaContext& ctx, Move& move);
void ProcessVotForRemoveInInvestigator(MafiaContext& ctx, Move& move);
// Gives the commando who raided the Mafia his life back.
void ReviveSavedCommando(MafiaGame& game);

// In place of the first vote the city elects two representatives ("namaiandeh"), who name the defenders.
Task<> SelectNamaiandeh(MafiaContext& ctx);
void ProcessIncreaseNamaiandehVot(MafiaContext& ctx, Move& move);
void ProcessDecreaseNamaiandehVot(MafiaContext& ctx, Move& move);
void ProcessSelectTargetofNamaiandeh(MafiaContext& ctx, Move& move);
void ProcessIwantTargetOrCover(MafiaContext& ctx, Move& move);
void ProcessSelectCoverOfNamaiandeh(MafiaContext& ctx, Move& move);
void ProcessMohafezNamaiandeh(MafiaContext& ctx, Move& move);

// In place of the first vote the city elects a trusted player ("adjective"), who fires two guns of which one is real.
Task<> StartVotingForSelectAdjective(MafiaContext& ctx);
void ProcessAdjectiveTargets(MafiaContext& ctx, Move& move);
void ProcessAdjectiveTargets2(MafiaContext& ctx, Move& move);
void ProcessCapoSelectGunSort(MafiaContext& ctx, Move& move);

// Whoever holds the architect's card must call another player to a duel in his turn.
void ProcessArchitectPlaceCard(MafiaContext& ctx, Move& move);
void ApplyArchitectCardPlacement(MafiaGame& game);
void ApplyArchitectCardAnnouncement(MafiaContext& ctx, Roll& speaker);
void RemoveIfArchitectCardUnused(MafiaContext& ctx, Roll& speaker);
void ApplyArchitectCardCleanupOnDeath(MafiaGame& game, Roll& leaving);
void ApplyArchitectCardCleanupAtEndOfDay(MafiaGame& game);
void ProcessArchitectDuelOpponentSelect(MafiaContext& ctx, Move& move);
// A `Vot` in the phase `Architect_DuelVoting`.
void ProcessArchitectDuelVot(MafiaContext& ctx, Move& move);

// The triple's agent picks a second player and he a third; the others vote one of the three out.
void ProcessTripleMissionTarget(MafiaContext& ctx, Move& move);
// Starts the triple's morning when a mission was given, else the day's talk.
void StartTripleOrChangeNobat(MafiaContext& ctx);
void ProcessTripleSelectTarget(MafiaContext& ctx, Move& move);
// A `Vot` in the phase `Triple_Voting`.
void ProcessTripleVot(MafiaContext& ctx, Move& move);

// Before the first night Hannibal buys a Godfather; later he marks citizens, who die when he is thrown out.
Task<> HannibalPurchasePhase(MafiaContext& ctx);
void ProcessHannibalPurchaseTarget(MafiaContext& ctx, Move& move);
void ProcessHannibalOfferAccept(MafiaContext& ctx, Move& move);
void ProcessHannibalOfferReject(MafiaContext& ctx, Move& move);
void ProcessHannibalNightTarget(MafiaContext& ctx, Move& move);
void ProcessHannibalHeroTarget(MafiaContext& ctx, Move& move);
void ProcessShadowTarget(MafiaContext& ctx, Move& move);
void ApplyHannibalNightTarget(MafiaGame& game);
void ApplyHannibalKillAccumulated(MafiaGame& game, const std::string& hannibalUserId);
void ResetHannibalScenarioNightFlags(MafiaGame& game);

}  // namespace pelmix::mafia
