/*
 * Lets the mayor, the judge or the General overrule the day's vote. Each window is a coroutine
 * that waits for a fixed step, while the handlers run on moves that arrive in the meantime. The
 * mayor's removal and the judge's objection reach the waiting coroutine as flags on the game,
 * which it reads and clears after the wait. A cancelled vote and the General's choice go the other
 * way: their handlers start the next phase themselves.
 */
#include "games/mafia/server/abilities/decisions.h"

#include "games/mafia/server/day/day.h"
#include "games/mafia/server/end_of_game.h"
#include "games/mafia/server/night/night_order.h"

namespace pelmix::mafia {
namespace {

using Code = AdditionalAction;

constexpr float JudgeSeconds = 15;
// This pause runs even when no window was opened.
constexpr float AfterDecisionSeconds = 1;
constexpr int GeneralsFirstDay = 3;

void RemoveAndEndDay(MafiaContext& ctx, const std::string& userId) {
    // The judge's and the General's paths come through here too, so isSendedFromMaylor does not
    // prove that the mayor made the decision.
    ctx.Phases.StartNewGamePhase(PlayVasiat(ctx, {.playerUserId = userId, .isSendedFromMaylor = true}));
}

// The mayor has one decision, and making it closes his window.
bool TakeMayorsDecision(MafiaContext& ctx, Roll& mayor) {
    MafiaGame& game = ctx.Game;
    // Only a late decision is answered with a notice; a mayor without a veto left is refused
    // silently while the window is open.
    if (!game.IsMayorDecisionTime)
        ctx.Out.Notice(mayor, "زمان تصمیمگیری شهردار تمام شده است. اقدام شما نادیده گرفته شد.");
    if (!game.IsMayorDecisionTime || mayor.Veto < 1) return false;
    --mayor.Veto;
    game.IsMayorDecisionTime = false;
    game.ResetVotes();
    return true;
}

}  // namespace

// A window lasts its full time also when its holder is dead or a hostage, so that it gives nothing away.
Task<> WakeUpMaylor(MafiaContext& ctx, UserIds defenders) {
    // The defenders are taken by value because the coroutine goes on after its caller has
    // returned.
    MafiaGame& game = ctx.Game;
    if (const Roll* mayor = game.GetRoll(Rolls::Mayor); mayor && mayor->Veto >= 1) {
        game.MaylorUsedAbility_DirectinalGoToNight = false;
        // For a hostage the flag stays false, so TakeMayorsDecision refuses him while the wait
        // below still runs.
        game.IsMayorDecisionTime = !mayor->IsGetHostage;
        if (game.IsMayorDecisionTime) ctx.Out.Announce(Code::WakeupMaylor, mayor->UserID);
        co_await ctx.Phases.WaitStep(MaylorTime);
        game.IsMayorDecisionTime = false;
        ctx.Out.Announce(Code::HideMaylorPanel, mayor->UserID);
    }
    co_await ctx.Phases.DelaySeconds(AfterDecisionSeconds);

    // A mayor who cancels the vote starts the night himself, and this phase never gets here.
    if (std::exchange(game.MaylorUsedAbility_DirectinalGoToNight, false))
        co_return RemoveAndEndDay(ctx, game.TargetOfMaylor);
    ctx.Phases.StartNewGamePhase(ChangeNobatForRemovePlayer(ctx, defenders));
}

void ProcessCancelVotting(MafiaContext& ctx, Move& move) {
    if (!TakeMayorsDecision(ctx, move.Sender)) return;
    move.Action.AdditionalAction = Code::MayorCancel;
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
    StartNight(ctx);
}

// Only records the decision. WakeUpMaylor carries it out once its wait is over.
void ProcessDirectionalRemovePlayer(MafiaContext& ctx, Move& move) {
    if (!TakeMayorsDecision(ctx, move.Sender)) return;
    // The veto is spent and the votes are reset by now, so naming an armoured player uses up the
    // decision. The flag below stays false and the usual vote on the defenders follows.
    if (move.Target->HaveBlacksmithArmor)
        return ctx.Out.NoticeToAll(" شخصی که شهردار تصمیم به خروج آن گرفته دارای زره آهنگر است");
    ctx.Game.MaylorUsedAbility_DirectinalGoToNight = true;
    ctx.Game.TargetOfMaylor = move.Target->UserID;
    move.Action.AdditionalAction = Code::MayorKilledPlayer;
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

Task<> WakeUpGhazi(MafiaContext& ctx, std::string condemnedId, UserIds judges) {
    MafiaGame& game = ctx.Game;
    // The condemned player must not judge his own case.
    std::erase(judges, condemnedId);
    if (const Roll* judge = game.GetRoll(Rolls::Ghazi); judge && judge->Veto >= 1) {
        if (!judge->IsGetHostage) ctx.Out.Announce(Code::WakeupGhazi, condemnedId, judges);
        co_await ctx.Phases.WaitStep(JudgeSeconds);
    }
    co_await ctx.Phases.DelaySeconds(AfterDecisionSeconds);

    // Reading the flag also clears it, so one objection can't cancel the vote of a later day as
    // well.
    if (std::exchange(game.CanceledVotting, false)) co_return StartNight(ctx);
    RemoveAndEndDay(ctx, condemnedId);
}

bool ActiveGeneralAbility(const MafiaGame& game) {
    const Roll* general = game.GetRoll(Rolls::General);
    // With a living General this is false on day 2 and true on day 3; a dead one never takes the
    // vote's place.
    return game.CurrentDay >= GeneralsFirstDay && general && general->IsAlive();
}

Task<> WakeupGeneral(MafiaContext& ctx) {
    const std::string generalId = ctx.Game.GetUserIdByRollName(Rolls::General);
    ctx.Game.OpenPrompt(Code::SendTargetOfGeneral, generalId);
    ctx.Out.Announce(Code::WakeUpGeneral, generalId);
    co_await ctx.Phases.WaitStep(generalTime);
    // Reaching this point means a night without a removal; a target named by the General is
    // removed by the phase that ProcessSendTargetOfGeneral starts.
    StartNight(ctx);
}

void ProcessSendTargetOfGeneral(MafiaContext& ctx, Move& move) {
    const std::string& targetId = move.Target->UserID;
    // A Joker already in JokerScoreSet is not rated again, but he is still removed below.
    if (move.Target->Name == Rolls::Joker && !IsExist(ctx.Game.JokerScoreSet, targetId)) {
        ctx.Out.Announce(Code::ShowJokerWinPanel);
        RateJokerWin(ctx, targetId);
    }
    RemoveAndEndDay(ctx, targetId);
}

}  // namespace pelmix::mafia
