/*
 * Supplies the turn-taking, counting and closing steps that scenario votes share. While a poll or
 * ballot waits in `GiveFloor`, action handlers mark the voter and raise the counts; the code here
 * then reads those marks and totals. Neither of them zeroes the counts, so the caller must do so
 * first. The closing steps give no result but start the next phase, so a caller should have its
 * own state cleared before it.
 */
#include "games/mafia/server/scenarios/steps.h"

#include "games/mafia/server/day/day.h"

namespace pelmix::mafia {

Task<> PollVoters(MafiaContext& ctx, UserIds voters, TurnLength length, std::function<void(const Roll&)> onSilence) {
    for (std::size_t i = 0; i < voters.size(); ++i) {
        Roll& voter = *ctx.Game.GetRoll(voters[i]);
        voter.IsVottedInVotting = false;
        co_await GiveFloor(ctx, voter.UserID, NextOf(voters, i), ctx.Game.VottingTime, length);
        // The vote's handler sets this mark during the turn; if it is still unset, the turn passed
        // in silence.
        if (!voter.IsVottedInVotting) onSilence(voter);
    }
    ctx.Game.SetForAll(&Roll::IsVottedInVotting, false);
    // With its marks wiped, the last voter could otherwise vote again while the verdict is awaited.
    ctx.Game.Nobat.clear();
}

Task<UserIds> RunBallot(MafiaContext& ctx, UserIds candidates) {
    MafiaGame& game = ctx.Game;
    for (const std::string& id : candidates) {
        // Tested at each turn, not once up front, because a candidate may die while earlier ones
        // have the floor.
        if (game.GetRoll(id)->IsAlive())
            co_await GiveFloor(ctx, id, AutoNextPlayer, SelectNamaiandehTime, TurnLength::Fixed);
    }
    game.Nobat.clear();

    const auto votesOf = [&](const Roll& seat) {
        return seat.IsAlive() && IsExist(candidates, seat.UserID) ? seat.VotCount : 0;
    };
    // The minimum of 1 keeps a ballot without votes from electing everybody at zero. Counts of 3,
    // 3 and 1 give the two leaders.
    co_return game.UserIdsWithMost(votesOf, 1);
}

void StartOrdinaryVote(MafiaContext& ctx) {
    ctx.Game.ResetVotes();
    ctx.Phases.StartNewGamePhase(VotingTime(ctx));
}

Task<> PassVerdict(MafiaContext& ctx, std::string loserId, float tieSeconds) {
    if (!loserId.empty())
        co_return ctx.Phases.StartNewGamePhase(
            PlayVasiat(ctx, {.playerUserId = loserId, .killedWithRiflemanShot = true}));
    ctx.Out.Announce(AdditionalAction::HistoryDefenceIsEqualAndAnyPlayerNotKilled, AutoNextPlayer);
    co_await ctx.Phases.WaitStep(tieSeconds);
    ctx.Phases.StartNewGamePhase(ChangeNobat(ctx));
}

}  // namespace pelmix::mafia
