// The game query, which tells the room who is out of the game: asked for by the bulletproof, or else by the players.
#include "games/mafia/server/day/day.h"
#include "games/mafia/server/day/turn_order.h"
#include "games/mafia/server/moderator.h"
#include "games/mafia/server/night/morning.h"
#include "games/mafia/server/scenarios/scenarios.h"
#include "games/mafia/server/views.h"

namespace pelmix::mafia {
namespace {

using Code = AdditionalAction;

// The slaughterer's victims stay hidden.
void ShowGameQuery(MafiaContext& ctx, const std::string& askerId) {
    // An empty asker id means that the room's vote granted the query; the bulletproof's own query
    // carries an id.
    MiniMafiaAction query = ctx.Out.Make(Code::GameQuery, askerId);
    for (const Roll& seat : ctx.Game.RollList) {
        if (!seat.IsAlive() && !seat.IamTargetOfShaughter && !seat.IsModerator())
            query.KilledRolls.push_back({seat.UserID, seat.Name});
    }
    ctx.Out.SendAdditionalActionToAllClinet(query);
}

void GrantQuery(MafiaContext& ctx) {
    // The query is paid for before its form is chosen, so a colour inquiry costs one from the
    // shared count as well.
    --ctx.Game.AllGameQueryCount;
    if (ctx.Game.IsColorInquiryEnabled) return SendColorInquiry(ctx);
    ctx.Game.GameTime = Times::VottingForGameQuery;
    ShowGameQuery(ctx, "");
}

}  // namespace

Task<> GetGameQuery(MafiaContext& ctx) {
    MafiaGame& game = ctx.Game;
    ctx.Out.Announce(Code::ShowQueryCount, std::to_string(game.AllGameQueryCount));
    // Requests from an earlier window would otherwise count towards this one.
    game.SetForAll(&Roll::IsRequestedToGameQuery, false);
    // This runs before the view is sent and before the query is put together, so both reflect its
    // result.
    ReviveSavedCommando(game);
    game.GameTime = Times::VottingForGameQuery;
    SendDataToClinet(ctx);
    // The clients keep showing the query's window until the next view.
    game.Nobat = StartSpeekingFromMe(game);
    game.GameTime = Times::Day;
    co_await ctx.Phases.WaitStep(GetGameQueryTime);

    // The requests must exceed the minimum, not just reach it: with a minimum of 4, four requests
    // fail and five succeed. Players are counted, not messages, so asking twice adds nothing.
    if (std::ssize(game.UserIdsWhere(&Roll::IsRequestedToGameQuery)) > game.GetMinVotCount()) {
        GrantQuery(ctx);
    } else {
        ctx.Out.Announce(Code::VotCountIsNotEnough, "--");
        co_await ctx.Phases.WaitStep(game.RoomWaitTime.VotCountIsNotEnough);
    }
    co_await FinishMorning(ctx);
}

void ProcessRequestGameQuery(MafiaContext& ctx, Move& move) {
    if (move.Sender.IsOnThePrison) return;
    move.Sender.IsRequestedToGameQuery = true;
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

// This draws on the player's own stock and leaves the room's AllGameQueryCount as it is. It
// answers at once, without a vote.
void ProcessBulletproofGameQuery(MafiaContext& ctx, Move& move) {
    if (move.Sender.gameQuery <= 0) return;
    --move.Sender.gameQuery;
    ShowGameQuery(ctx, move.Actor.UserID);
}

}  // namespace pelmix::mafia
