#include "games/mafia/server/scenarios/steps.h"

#include "games/mafia/server/day_side.h"
#include "games/mafia/server/views.h"

namespace pelmix::mafia {

Task<> GiveFloor(MafiaContext& ctx, std::string userId, std::string nextPlayer, float seconds, TurnLength length) {
    ctx.Game.Nobat = std::move(userId);
    SendDataToClinet(ctx, nextPlayer, seconds);
    co_await (length == TurnLength::Fixed ? ctx.Phases.WaitStep(seconds) : ctx.Phases.WaitTurn(seconds));
}

std::string NextOf(const UserIds& players, std::size_t index) {
    return index + 1 < players.size() ? players[index + 1] : std::string();
}

UserIds InTurnOrder(const MafiaGame& game, const std::function<bool(const Roll&)>& test) {
    UserIds players;
    for (const int seat : GetTurnOrderIndices(game)) {
        if (test(game.RollList[seat])) players.push_back(game.RollList[seat].UserID);
    }
    return players;
}

Task<> PollVoters(MafiaContext& ctx, UserIds voters, TurnLength length, std::function<void(const Roll&)> onSilence) {
    for (std::size_t i = 0; i < voters.size(); ++i) {
        Roll& voter = *ctx.Game.GetRoll(voters[i]);
        voter.IsVottedInVotting = false;
        co_await GiveFloor(ctx, voter.UserID, NextOf(voters, i), ctx.Game.VottingTime, length);
        if (!voter.IsVottedInVotting) onSilence(voter);
    }
    ctx.Game.SetForAll(&Roll::IsVottedInVotting, false);
    // With its marks wiped, the last voter could otherwise vote again while the verdict is awaited.
    ctx.Game.Nobat.clear();
}

Task<UserIds> RunBallot(MafiaContext& ctx, UserIds candidates) {
    MafiaGame& game = ctx.Game;
    for (const std::string& id : candidates) {
        if (game.GetRoll(id)->IsAlive())
            co_await GiveFloor(ctx, id, AutoNextPlayer, SelectNamaiandehTime, TurnLength::Fixed);
    }
    game.Nobat.clear();

    const auto votesOf = [&](const Roll& seat) {
        return seat.IsAlive() && IsExist(candidates, seat.UserID) ? seat.VotCount : 0;
    };
    int most = 1;
    for (const Roll& seat : game.RollList) most = std::max(most, votesOf(seat));
    co_return game.UserIdsWhere([&](const Roll& seat) { return votesOf(seat) == most; });
}

void StartOrdinaryVote(MafiaContext& ctx) {
    ctx.Game.SetForAll(&Roll::VotCount, 0);
    ctx.Game.SetForAll(&Roll::IsComedToVotting, false);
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
