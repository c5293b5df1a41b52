// The steps of the event table that are more than a sound, a banner or a mark.
#pragma once

#include "games/mafia/client/controller/event.h"

namespace pelmix::mafia::events {

// The turn, the votes and the reactions (day_events.cpp).
void ResetNobat(const TableEvent&);
// Runs for the code ResetNobat, while the handler called ResetNobat runs for OnlyResetNobat and as
// a step of several other rows. Matching code and handler by name alone would swap the two.
void PassFloorToSender(const TableEvent&);
void ResetTimer(const TableEvent&);
void IdleCovers(const TableEvent&);
// Shared by Vot, RemovePlayerVot and VotForRemoveInInvestigator, so a change here reaches all
// three. Only Vot goes on to ColorByElection; the investigator's vote is followed by a fixed red.
void CountVote(const TableEvent&);
void ColorByElection(const TableEvent&);
void CountSecondSystemVote(const TableEvent&);
void CountDefenders(const TableEvent&);
void React(const TableEvent&);
void ShowChallengeRequest(const TableEvent&);
void ShowGameQueryVote(const TableEvent&);
void HoldBackGameQuery(const TableEvent&);
void ShowKilledRolls(const TableEvent&);
void ForgetKilledRoll(const TableEvent&);
void ShowHandshake(const TableEvent&);
void AnnounceBetrayalVote(const TableEvent&);
void AnnounceVoteRight(const TableEvent&);
void LogRepresentatives(const TableEvent&);
void AnnounceDuel(const TableEvent&);
void PlayFinalCard(const TableEvent&);
void AnnounceFinalCardTarget(const TableEvent&);

// The moderator's orders and calls (moderator_events.cpp).
void PauseGame(const TableEvent&);
// Also the first step of the moderator's three forced moves, where it runs before their banner
// goes up.
void ContinueGame(const TableEvent&);
void KillWithGod(const TableEvent&);
void HealWithGod(const TableEvent&);
void OpenMicByGod(const TableEvent&);
void CloseMicByGod(const TableEvent&);
void GodCall(const TableEvent&);
void CallCity(const TableEvent&);
void JoinMafiaRoom(const TableEvent&);
void JoinFreemasonryRoom(const TableEvent&);

// Single roles (role_events.cpp).
void MarkTargets(const TableEvent&);
void WithdrawTargets(const TableEvent&);
void ActAsTakenRole(const TableEvent&);
// Both inquiry codes lead here, and their rows let only the sender's own client through.
void ShowInquiry(const TableEvent&);
void AskCommander(const TableEvent&);
void AskOstrakar(const TableEvent&);
void AskJudge(const TableEvent&);
void AskSacrifice(const TableEvent&);
void AskExecutor(const TableEvent&);
void AskCandidate(const TableEvent&);
void WakeMayor(const TableEvent&);
void WakeOshenTeam(const TableEvent&);
void WakeTerrorist(const TableEvent&);
void WakeSheriff(const TableEvent&);
void DrawGun(const TableEvent&);
void FireGun(const TableEvent&);
void AimHeldGun(const TableEvent&);
void TakeGunData(const TableEvent&);
void DefuseBombs(const TableEvent&);
void ExplodeBomb(const TableEvent&);
void PassAnarchistsBomb(const TableEvent&);
void NameNewTeammates(const TableEvent&);
void ConcludeTrade(const TableEvent&);
void ReportSniperTargets(const TableEvent&);
void SwapRole(const TableEvent&);
// Serves ShowThisRollForAll and RosvagharTarget, and neither row puts a condition before it, so it
// runs on every client that gets the action.
void RevealRole(const TableEvent&);

}  // namespace pelmix::mafia::events
