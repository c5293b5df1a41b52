// A day in which nothing happens, so that the night and the abilities can be tested on their own.
#include "games/mafia/server/day_side.h"
#include "games/mafia/server/night/morning.h"
#include "games/mafia/server/night/night_order.h"
#include "games/mafia/server/views.h"

namespace pelmix::mafia {

// Hands on the task of ChangeNobat, so the caller awaits the same talk here as on a later day.
Task<> WelcomeAndStartDay1(MafiaContext& ctx) {
    return ChangeNobat(ctx);
}
// Each living player holds the floor for one SpeekTime. The three flags are cleared before
// StartNight, so the night already finds them down.
Task<> ChangeNobat(MafiaContext& ctx) {
    ctx.Game.GameTime = Times::Day;
    for (Roll* player : ctx.Game.GetAlivePlayers()) {
        ctx.Game.Nobat = player->UserID;
        SendDataToClinet(ctx);
        co_await ctx.Phases.WaitTurn(ctx.Game.SpeekTime);
    }
    ctx.Game.IsFirstDay = ctx.Game.IsWakedupwakeupGuard = ctx.Game.IsWakedupGrogangir = false;
    StartNight(ctx);
}
std::string StartSpeekingFromMe(const MafiaGame&) {
    return {};
}
std::string GetNextPlayerUserIdAfterMe(const MafiaGame&, const std::string&) {
    return {};
}
Task<> ChangeNobatForRemovePlayer(MafiaContext& ctx, UserIds) {
    return ChangeNobatAtNight(ctx);
}
// The kill follows the wait, so the speaker is still alive in the state sent out at the start of
// his testament. playerUserId has to name a player, because its roll is used without a check,
// while accompanyingPlayerId may match nobody.
Task<> PlayVasiat(MafiaContext& ctx, Removal removal) {
    ctx.Game.GameTime = Times::Vasiat;
    ctx.Game.Nobat = removal.playerUserId;
    SendDataToClinet(ctx);
    co_await ctx.Phases.WaitTurn(ctx.Game.VasiatTime);
    ctx.Game.GetRoll(removal.playerUserId)->Kill();
    if (Roll* other = ctx.Game.GetRoll(removal.accompanyingPlayerId)) other->Kill();
    ProceedToNextPhase(ctx, removal.isSendedFromMaylor);
}
Task<> GetGameQuery(MafiaContext& ctx) {
    return FinishMorning(ctx);
}
// Seat order whatever the day: the vector takes in its own size until it is as long as RollList,
// so three rolls give 0, 1, 2.
std::vector<int> GetTurnOrderIndices(const MafiaGame& game) {
    std::vector<int> order;
    while (order.size() < game.RollList.size()) order.push_back(static_cast<int>(order.size()));
    return order;
}
Task<> VotingTime(MafiaContext& ctx) {
    ctx.Game.GameTime = Times::VottingTime;
    co_await ctx.Phases.WaitStep(ctx.Game.VottingTime);
    StartNight(ctx);
}
Task<> ChangeNobatInDefence(MafiaContext& ctx, UserIds defenders) {
    ctx.Game.GameTime = Times::DefenseTime;
    ctx.Game.PlayersComeToDefence = defenders;
    co_await ctx.Phases.WaitStep(ctx.Game.DefenceTime);
    StartNight(ctx);
}

}  // namespace pelmix::mafia
