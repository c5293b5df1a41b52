/*
 * Runs the duels in which players speak and a rule then picks who leaves. A handler checks the
 * sender, spends his ability and calls OpenDuel, which tells all clients and starts the duel's
 * coroutine as the new phase. HearDuelist gives the challenger his turn, and the coroutine then
 * hands the loser to PlayVasiat; only a rebel who meets an immune target goes on through
 * ProceedToNextPhase. The jigsaw duel takes its players from JigsawTargets instead, and its
 * handler stores the choice that the waiting phase reads.
 */
#include "games/mafia/server/abilities/duels.h"

#include "games/mafia/server/abilities/availability.h"
#include "games/mafia/server/abilities/citizen_day.h"
#include "games/mafia/server/day/day.h"
#include "games/mafia/server/night/night_order.h"
#include "games/mafia/server/views.h"

namespace pelmix::mafia {
namespace {

constexpr float DuelBreakSeconds = 3;
constexpr float JigsawChoiceSeconds = 15;
constexpr int JigsawRounds = 2;

Removal ShotDead(const Roll& victim) {
    return {.playerUserId = victim.UserID, .killedWithRiflemanShot = true, .ForceKill = true};
}

bool MayOpenDuel(const MafiaGame& game, const Roll& sender) {
    // A false result gives the player no notice, so handlers that want to explain a refusal must
    // do so before they ask.
    return game.IsTalkTime() && !sender.IsOnThePrison && !sender.IsSilented && !sender.IsSilentedByPsychiatrist;
}

// The challenger alone gets a turn; the target is just passed on to the clients. Both seats are
// held by reference across the waits, so they must stay where they are until the duel is over.
Task<> HearDuelist(MafiaContext& ctx, Times phase, const Roll& duelist, const Roll& target) {
    co_await ctx.Phases.DelaySeconds(DuelBreakSeconds);
    // Set after the break, so that the previous turn stays in force during it.
    ctx.Game.GameTime = phase;
    ctx.Game.Nobat = duelist.UserID;
    SendDataToClinet(ctx, target.UserID, ctx.Game.SpeekTime);
    co_await ctx.Phases.WaitTurn(ctx.Game.SpeekTime);
}

Task<> StartCowboyPhase(MafiaContext& ctx, Roll& cowboy, Roll& target) {
    co_await HearDuelist(ctx, Times::CowboySpecking, cowboy, target);
    Removal removal = ShotDead(target);
    // The cowboy leaves together with his target, whatever role the target has.
    removal.accompanyingPlayerId = cowboy.UserID;
    ctx.Phases.StartNewGamePhase(PlayVasiat(ctx, removal));
}

Task<> StartAdvancedSherifPhase(MafiaContext& ctx, Roll& sheriff, Roll& target) {
    co_await HearDuelist(ctx, Times::AdvancedSherifSpecking, sheriff, target);
    // What counts is how the target shows, not his real side: a target who does not show as Mafia
    // costs the sheriff his own life.
    ctx.Phases.StartNewGamePhase(PlayVasiat(ctx, ShotDead(target.ShowsAsMafia() ? target : sheriff)));
}

Task<> StartYaghiPhase(MafiaContext& ctx, Roll& rebel, Roll& target) {
    co_await HearDuelist(ctx, Times::YaghiSpecking, rebel, target);
    // Comes before the immunity check because the rebel dies in either case.
    rebel.Kill();
    if (target.IsImmuneToAssassins()) {
        ctx.Out.NoticeToAll("هدف یاغی مصون بود. یاغی کشته شد.");
        co_return ProceedToNextPhase(ctx, false);
    }
    Removal removal = ShotDead(target);
    removal.isSendedFromMaylor = true;
    ctx.Phases.StartNewGamePhase(PlayVasiat(ctx, removal));
}

void OpenDuel(MafiaContext& ctx, Move& move, Task<> (*duel)(MafiaContext&, Roll&, Roll&)) {
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
    // The coroutine gets the two seats and not the move, since it outlives this call.
    ctx.Phases.StartNewGamePhase(duel(ctx, move.Sender, *move.Target));
}

}  // namespace

void ProcessCowboyTargetAction(MafiaContext& ctx, Move& move) {
    if (RefuseSilencedOrDrunk(ctx, move.Sender)) return;
    if (move.Sender.ContOfUseAbbility < 1 || !MayOpenDuel(ctx.Game, move.Sender)) return;
    // Spent after every check has passed, so a refused attempt costs nothing.
    --move.Sender.ContOfUseAbbility;
    OpenDuel(ctx, move, StartCowboyPhase);
}

void ProcessAdvancedSheriffTarget(MafiaContext& ctx, Move& move) {
    if (RefuseSilencedOrDrunk(ctx, move.Sender)) return;
    if (move.Sender.ContOfUseAbbility < 1) return ctx.Out.Notice(move.Sender, "امکان کلانتری مجدد وجود ندارد");
    if (!MayOpenDuel(ctx.Game, move.Sender)) return;
    --move.Sender.ContOfUseAbbility;
    OpenDuel(ctx, move, StartAdvancedSherifPhase);
}

void ProcessYaghiTargetAction(MafiaContext& ctx, Move& move) {
    // Silence is left to MayOpenDuel here, which refuses without a notice.
    if (move.Sender.IsTargetOfSaqi) return ctx.Out.Notice(move.Sender, DrunkNotice);
    if (move.Sender.YaghiAbilityUsed || !MayOpenDuel(ctx.Game, move.Sender) || !CheckActiveYaghi(ctx.Game)) return;
    move.Sender.YaghiAbilityUsed = true;
    OpenDuel(ctx, move, StartYaghiPhase);
}

Task<> JigsawPhase(MafiaContext& ctx) {
    MafiaGame& game = ctx.Game;
    // A copy, so that the speakers and the possible victims stay the same through all the waits.
    const UserIds targets = game.JigsawTargets;
    co_await ctx.Phases.DelaySeconds(DuelBreakSeconds);
    game.GameTime = Times::JigsawTargetsSpecking;
    for (const std::string& id : targets) game.GetRoll(id)->IsComenToDefence = true;
    for (int round = 0; round < JigsawRounds; ++round) {
        for (std::size_t i = 0; i < targets.size(); ++i) {
            game.Nobat = targets[i];
            // Announces who comes next. With targets A, B and C the turns run A, B, C, A, B, C,
            // and the clients are told B, C and AutoNextPlayer in each round.
            SendDataToClinet(ctx, i + 1 < targets.size() ? targets[i + 1] : AutoNextPlayer, game.SpeekTime);
            co_await ctx.Phases.WaitTurn(game.SpeekTime);
        }
    }

    co_await ctx.Phases.DelaySeconds(DuelBreakSeconds);
    const Roll& gunHolder = *game.GetRoll(targets.front());
    game.GameTime = Times::JigsawKillingTarget;
    game.Nobat = gunHolder.UserID;
    SendDataToClinet(ctx, AutoNextPlayer, JigsawChoiceSeconds);
    co_await ctx.Phases.WaitTurn(JigsawChoiceSeconds);

    const std::string& choice = gunHolder.TargetForKillInJigsawPhase;
    // Only one of the duel's own players can be shot. If the gun holder has chosen nobody or an
    // outsider, he dies himself.
    const Roll& victim = IsExist(targets, choice) ? *game.GetRoll(choice) : gunHolder;
    game.SetForAll(&Roll::IsComenToDefence, false);
    ctx.Phases.StartNewGamePhase(PlayVasiat(ctx, ShotDead(victim)));
}

void ProcessJigsawkillTargetAction(MafiaContext& ctx, Move& move) {
    if (ctx.Game.Nobat != move.Sender.UserID) return;
    // Must be stored before the countdown ends, because JigsawPhase reads it as soon as its wait
    // is over.
    move.Sender.TargetForKillInJigsawPhase = move.Target->UserID;
    ctx.Phases.EndCountdown();
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

}  // namespace pelmix::mafia
