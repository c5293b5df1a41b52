// The end of the talk and the day's vote, which decides who must defend himself.
#include "games/mafia/server/abilities/decisions.h"
#include "games/mafia/server/day/day.h"
#include "games/mafia/server/day/turn_order.h"
#include "games/mafia/server/night/morning.h"
#include "games/mafia/server/night/night_order.h"
#include "games/mafia/server/scenarios/scenarios.h"
#include "games/mafia/server/scores.h"
#include "games/mafia/server/views.h"

namespace pelmix::mafia {
namespace {

using Code = AdditionalAction;

// The pause between announcing the defence and starting its phase.
constexpr float DefenceSoundSeconds = 4;
// A candidate who trails the leader by more votes than this is let off.
constexpr int LargestGapToLeader = 2;

// Bombs that are still live go off, and unfired guns are taken back.
void EndTalk(MafiaContext& ctx) {
    for (Roll& player : ctx.Game.RollList) {
        // The exchange empties the field while testing it, so one bomb cannot go off again at the
        // end of a later day.
        if (!std::exchange(player.AnaBomb, {}).empty()) player.Kill();
        if (player.BombOnMe && player.IsAlive()) {
            player.Kill();
            player.BombOnMe = false;
            player.BombPassword = NoBombPassword;
            ctx.Out.Announce(Code::DeActiveBombByFailedResult, player.UserID);
        }
        // These marks last one day and are cleared on every seat, dead ones too. If IsTalkedToday
        // stayed set, the lookups for the next speaker would pass the seat over the next day.
        player.HasExtraTurnToday = false;
        player.IsTalkedToday = false;
        player.IsGettedChallengeToday = false;
        player.HasGivenSuperChallengeToday = false;
        player.IHaveFakeWeaponFromRifleman = false;
        player.IHaveRealWeaponFromRifleman = false;
    }
    ctx.Game.riflemanGivedGuns.clear();
    ctx.Game.Nobat.clear();
}

// IsComedToVotting is part of the test, so a candidate drops out of the waiting list as soon as
// his own turn begins.
bool IsUpForVote(const Roll& seat) {
    return seat.IsLivingPlayer() && !seat.IsComedToVotting && !seat.IsOnThePrison && !seat.IamTargetOfLawyer;
}

// Gives each eligible candidate one fixed turn, during which VoteOnCandidate collects the votes
// against him. The order of the seats is settled once, but whether a seat is up for the vote is
// tested when its turn comes.
Task<> VoteOneByOne(MafiaContext& ctx) {
    MafiaGame& game = ctx.Game;
    // Looked up anew for each turn: the moderator may kill or revive a player meanwhile.
    for (const int seat : GetTurnOrderIndices(game)) {
        Roll& candidate = game.RollList[seat];
        if (!IsUpForVote(candidate)) continue;
        // Must precede the search for waiting candidates below, or this one could be shown as his
        // own successor. Emptying VotedBy lets everybody vote on him afresh.
        candidate.IsComedToVotting = true;
        candidate.VotedBy.clear();
        const UserIds waiting = InTurnOrder(game, IsUpForVote);
        co_await GiveFloor(ctx, candidate.UserID, waiting.empty() ? NoSinglePlayer : waiting.front(), game.VottingTime,
                           TurnLength::Fixed);
    }
}

// Opens one long turn for the whole room. ProcessVotSystem2 only edits the lists of voters
// meanwhile, and the counts are taken from those lists when the time is up, so a vote can be
// withdrawn until then.
Task<> VoteAllAtOnce(MafiaContext& ctx) {
    MafiaGame& game = ctx.Game;
    game.ResetVotSystem_2();
    co_await GiveFloor(ctx, NoSinglePlayer, AutoNextPlayer, SecondSystemTurns * game.VottingTime, TurnLength::Fixed);
    // The count is assigned, not added to, so it replaces whatever the seat held before. Each
    // entry must name an existing seat.
    for (const VotSystem_2& entry : game.VotSystem_2_Targets)
        game.GetRoll(entry.UserId)->VotCount = static_cast<int>(entry.Targets.size());
}

// The bar is the higher of the minimum and the leader's count less the allowed gap. With a minimum
// of 3 and a leader on 7 it is 5, so 5 votes lead to defence and 4 do not; with a leader on 4 it
// stays 3. Players marked by the moderator's ability go in whatever their count.
UserIds GetUsersHaveMoreVot(const MafiaGame& game) {
    int enough = game.GetMinVotCount();
    for (const Roll& seat : game.RollList) enough = std::max(enough, seat.VotCount - LargestGapToLeader);
    return game.UserIdsWhere(
        [&](const Roll& seat) { return seat.MoveToDefenceByGodAbility || seat.VotCount >= enough; });
}

void CountVote(const Move& move) {
    ++move.Target->VotCount;
    move.Target->PScore += move.Sender.group == move.Target->group ? IncorrectVotScore : CorrectVotScore;
}

// Only the herbalist sees these votes.
void VoteForAntidote(MafiaContext& ctx, Move& move) {
    // Tests and marks the voter in one step, so a second vote is dropped. VotingTime clears the
    // mark.
    if (std::exchange(move.Sender.IsVottedInVotting, true)) return;
    CountVote(move);
    ctx.Out.SendAdditionalActionToOneClient(move.Action, ctx.Game.UserIdsOf(Rolls::Herbalist));
}

// Here the voter himself must hold the floor, unlike in VoteOnCandidate, where the candidate does.
// The caller passes the voter's own flag for the election in question.
void VoteInElection(MafiaContext& ctx, Move& move, bool& hasVoted) {
    // The exchange has to stay last: the earlier tests short-circuit it, so a vote refused for its
    // target or its timing does not use up the voter's single vote.
    if (ctx.Game.Nobat != move.Sender.UserID || move.Target == &move.Sender || !move.Target->IsAlive() ||
        std::exchange(hasVoted, true))
        return;
    CountVote(move);
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

// Counts only for the candidate whose turn it is. VotedBy bars a second vote on the same
// candidate, while the voter stays free to vote on later ones.
void VoteOnCandidate(MafiaContext& ctx, Move& move) {
    Roll& candidate = *move.Target;
    if (ctx.Game.Nobat != candidate.UserID || IsExist(candidate.VotedBy, move.Sender.UserID)) return;
    candidate.VotedBy.push_back(move.Sender.UserID);
    CountVote(move);
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

}  // namespace

// Chooses what follows the talk. EndTalk runs first, so bombs and guns are settled whichever phase
// comes next.
void FinishDayAndGoToVoting(MafiaContext& ctx) {
    MafiaGame& game = ctx.Game;
    EndTalk(ctx);
    // The first day has no vote: it leads to the night, or to the purchase if Hannibal is in play.
    // The exchange lets this branch run once.
    if (std::exchange(game.IsFirstDay, false)) {
        const bool hasPurchase = game.GameSenario == Senario::Hannibal && game.IsExistRoll(Rolls::Hannibal, true);
        ctx.Phases.StartNewGamePhase(hasPurchase ? HannibalPurchasePhase(ctx) : ChangeNobatAtNight(ctx));
    } else if (game.GameSenario == Senario::Namaiandeh && !game.IsPlayedNamaiandehVotting) {
        ctx.Phases.StartNewGamePhase(SelectNamaiandeh(ctx));
    } else {
        ctx.Phases.StartNewGamePhase(game.IsPlayedCapoVotting ? StartVotingForSelectAdjective(ctx) : VotingTime(ctx));
    }
}

// Runs the vote from preparation to result. An investigation or the general's ability can take
// over before any vote is cast; each such exit starts another phase and ends this one.
Task<> VotingTime(MafiaContext& ctx) {
    MafiaGame& game = ctx.Game;
    game.VotingHasBeenDone = true;
    for (Roll& player : game.RollList) {
        player.IsOnThePrison = false;
        player.IsVottedInVotting = false;
        // Only the dead lose this mark. For the living it must survive until GetUsersHaveMoreVot
        // reads it.
        if (!player.IsAlive()) player.MoveToDefenceByGodAbility = false;
    }
    if (!game.IsFirstNight && CheckInvestigation(game))
        co_return ctx.Phases.StartNewGamePhase(DefenceForInvestigator(ctx));

    // True only the first time, so starting this phase again does not repeat the sound while the
    // flag stays set.
    if (!std::exchange(game.IsPlayedStartVottingSound, true)) {
        ctx.Out.Announce(Code::PlayAudio_StartVotting, AutoNextPlayer);
        co_await ctx.Phases.WaitStep(game.RoomWaitTime.PlayAudio_StartVotting);
    }
    // Set after the sound has played, because ProcessVot accepts votes on candidates by this
    // phase.
    game.GameTime = Times::VottingTime;
    if (ActiveGeneralAbility(game)) co_return ctx.Phases.StartNewGamePhase(WakeupGeneral(ctx));

    game.SetForAll(&Roll::ComeToVottingWithInvestigatorShot, false);
    co_await (game.VotSystem_2 ? VoteAllAtOnce(ctx) : VoteOneByOne(ctx));
    // The phase is still VottingTime here, so this is what makes VoteOnCandidate refuse a late
    // vote on the last candidate.
    game.Nobat = NoSinglePlayer;
    game.SetForAll(&Roll::IsComedToVotting, false);

    const UserIds defenders = GetUsersHaveMoreVot(game);
    // The night follows directly only if nobody reached the bar and no seat has RedCarpet; with
    // such a seat the defence starts even with an empty list.
    if (defenders.empty() && std::ranges::none_of(game.RollList, &Roll::RedCarpet)) co_return StartNight(ctx);
    ctx.Out.Announce(Code::PlayAudio_StartDefence);
    co_await ctx.Phases.WaitStep(DefenceSoundSeconds);
    ctx.Phases.StartNewGamePhase(ChangeNobatInDefence(ctx, defenders));
}

bool PlayerCanComeToVotting(const MafiaGame& game, const std::string& userId) {
    const Roll* player = game.GetRoll(userId);
    return player && player->IsAlive();
}

// Sends the notice as well as answering, so a caller only has to stop when it returns true.
bool RefuseSilencedVoter(MafiaContext& ctx, const Roll& voter) {
    if (voter.IsNatashaii) ctx.Out.Notice(voter, "شما توسط ناتاشا سایلنت شدهاید و نمیتوانید رأی دهید.");
    return voter.IsNatashaii;
}

// Routes a vote by phase, and the order of the tests sets who may vote. The two duel and triple
// votes come before the silence test, so silence does not block them here. The antidote vote
// respects silence but skips the tests for prison and the right to vote.
void ProcessVot(MafiaContext& ctx, Move& move) {
    const Times phase = ctx.Game.GameTime;
    Roll& voter = move.Sender;
    if (phase == Times::Architect_DuelVoting) return ProcessArchitectDuelVot(ctx, move);
    if (phase == Times::Triple_Voting) return ProcessTripleVot(ctx, move);
    if (RefuseSilencedVoter(ctx, voter)) return;
    if (phase == Times::VotingForGiveTheAntidote) return VoteForAntidote(ctx, move);
    if (voter.IsOnThePrison || !voter.HasVote()) return;
    if (phase == Times::VottingTime || phase == Times::VottingForRemovePlayer) return VoteOnCandidate(ctx, move);
    // The flag goes by reference so that VoteInElection can mark it. Each of the two elections has
    // its own, so voting in one leaves the other open.
    VoteInElection(ctx, move,
                   phase == Times::VotingForSelectAdjective ? voter.SelectedAdjective : voter.SelectedNamaiandeh);
}

// Works as a switch: the first vote on a candidate adds the voter to his list, the second takes
// him off. Targets without an entry, and voters who stand in defence, are ignored.
void ProcessVotSystem2(MafiaContext& ctx, Move& move) {
    std::vector<VotSystem_2>& entries = ctx.Game.VotSystem_2_Targets;
    const auto entry = std::ranges::find(entries, move.Target->UserID, &VotSystem_2::UserId);
    if (entry == entries.end() || move.Sender.IsComenToDefence) return;
    // The number of erased ids tells whether the vote was there before, which decides both the
    // next step and the code announced.
    const bool isWithdrawn = std::erase(entry->Targets, move.Sender.UserID) > 0;
    if (!isWithdrawn) entry->Targets.push_back(move.Sender.UserID);
    ctx.Out.Announce(isWithdrawn ? Code::DeActiveVotSystem_2 : Code::ActiveVotSystem_2,
                     move.Sender.UserID + "/" + entry->UserId);
}

// Each call flips the setting. The echoed action carries the new state in UserId, in place of the
// sender's id.
void ProcessDisableVote(MafiaContext& ctx, Move& move) {
    move.Target->DisableVote = !move.Target->DisableVote;
    move.Action.UserId = move.Target->DisableVote ? "True" : "False";
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

}  // namespace pelmix::mafia
