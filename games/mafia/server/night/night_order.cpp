/*
 * Runs a whole night as one phase, from the close of the day to the start of the next.
 * ChangeNobatAtNight may first give way to a wake-up, which ends by starting the night again; the
 * night opens only on the pass that finds none left. Actions then collect in lists on the game
 * while the night's time runs, and ResolveNight applies them in a fixed order before dawn. A night
 * of insomnia skips both the resolution and the dawn.
 */
#include "games/mafia/server/night/night_order.h"

#include "games/mafia/server/abilities/availability.h"
#include "games/mafia/server/day/day.h"
#include "games/mafia/server/night/conversions.h"
#include "games/mafia/server/night/interference.h"
#include "games/mafia/server/night/mafia_shot.h"
#include "games/mafia/server/night/morning.h"
#include "games/mafia/server/night/special_shots.h"
#include "games/mafia/server/night/wake_ups.h"
#include "games/mafia/server/scenarios/scenarios.h"
#include "games/mafia/server/views.h"

namespace pelmix::mafia {
namespace {

using Code = AdditionalAction;

// clang-format off
constexpr bool Roll::*MarksOfOneDay[] = {
    &Roll::IsSilented, &Roll::VoteBlockedByMonika, &Roll::Imposed, &Roll::TodyUseTaget, &Roll::MyRollIsDozded,
    &Roll::IsTargetOfSaqi, &Roll::TargetOfKharabkar, &Roll::IsTalkedInDefence, &Roll::IamTargetOfHero,
    &Roll::IamTargetOfMagician, &Roll::IgnoreResetTargetOfMagician, &Roll::IamTargetOfMatador,
    &Roll::IgnoreResetTargetOfMatador, &Roll::IsVottedInVotting, &Roll::IsComedToVotting, &Roll::HaveBlacksmithArmor,
    &Roll::HaveMohafezNamaiandehArmor, &Roll::IsComenToDefence, &Roll::IAmAdjectiveTarget, &Roll::IsSavedToNight,
    &Roll::IsSilentedByPsychiatrist, &Roll::IsTalkedToday, &Roll::IsGettedChallengeToday,
    &Roll::HasGivenSuperChallengeToday, &Roll::ComeToRemoveingPlayerWithInvestigator,
    &Roll::ComeToVottingWithInvestigatorShot, &Roll::SecendDefenceInVottingWithInvestigatorShot, &Roll::GreenWay,
    &Roll::IamTargetOfLawyer, &Roll::IsNatashaii, &Roll::IsOnThePrison,
};
// clang-format on

// Runs again after each wake-up before the night, and does no harm then.
void CloseDay(MafiaGame& game) {
    game.DecreaseVoteUsersList.clear();
    game.IncreaseVoteUsersList.clear();
    game.DecreaseVotNamaiandeh.clear();
    game.IncreaseVotNamaiandeh.clear();
    game.PendingChallengeUserId.clear();
    game.ActiveChallengeUserId.clear();
    // ProceedToNextPhase reads this flag to choose between night and day, so it must be down
    // before the next day begins.
    game.VotingHasBeenDone = false;
    game.IsJigsawPhasePlayedToday = false;
    // Each pass empties the held actions, so a wake-up has to apply its answers before it starts
    // the night again.
    game.TargetHolders.clear();
    ApplyArchitectCardCleanupAtEndOfDay(game);
    game.IsInTriplePhase = false;
    game.SetForAll(&Roll::IsInTripleTalk, false);
}

void ResetForNight(const MafiaGame& game, Roll& player) {
    // A mark that should end with the day must be listed in MarksOfOneDay, or it stays on the
    // player.
    for (const auto mark : MarksOfOneDay) player.*mark = false;
    player.CarolineTonightTarget.clear();
    player.TargetForKillInJigsawPhase.clear();
    player.ResearchFellowTarget.clear();
    player.RollsDozd = Rolls::None;
    player.VotCount = 0;
    player.KillingInVottingCount = 0;
    if (player.Name == Rolls::Rifleman) player.Rifleman_FakeGunsCount = 1;
    // Dizziness from night 3 still holds when night 4 opens (3 + 1 is not below 4) and is lifted
    // at the opening of night 5. The lawyer's mark below follows the same count.
    if (player.DizzinessNight + 1 < game.CurrentNight) player.IsDizziness = false;
    if (player.LawyerTargetNight + 1 < game.CurrentNight) player.PreviousNightIsTargetOfLawyer = false;

    // A final card is played for the coming day.
    player.IsSilented = player.UserID == game.IsSilentedByFinalCart;
    // Both marks set from a final card are also in MarksOfOneDay, so these assignments must come
    // after the loop that clears it.
    player.IamTargetOfLawyer = player.UserID == game.IsShieldedByFinalCart;
}

void ClearLastNight(MafiaGame& game) {
    // UseridForKillInNight is deliberately not among the lists emptied here: it carries Kane's
    // death over to the next resolution.
    game.PriestTargets.clear();
    game.CommandoShots.clear();
    game.ShotSystem2Datas.clear();
    // Kept until now because StartDay still sends it to the commanders in the morning.
    game.CommanderQuery.clear();
    game.SpiderTargets.clear();
    game.KanesFellowCitizen.clear();
    game.JigsawTargets.clear();
    game.Guides_ActionList.clear();
    game.Soliders_ActionList.clear();
    game.AdvancedPsychologist_ActionList.clear();
    game.IsCommandoii = false;
    game.CanceledVotting = false;
    game.IsPlayedStartDaySound = false;
    game.IsPlayedStartVottingSound = false;
    game.MaylorUsedAbility_DirectinalGoToNight = false;

    for (Roll& player : game.RollList) ResetForNight(game, player);
    // The cards can be cleared only after the loop, which reads two of them for every player. This
    // limits each card to one night and the day after it.
    game.IsSilentedByFinalCart.clear();
    game.IsHostangeByFinalCart.clear();
    game.IsShieldedByFinalCart.clear();
}

void OpenNight(MafiaContext& ctx) {
    MafiaGame& game = ctx.Game;
    ClearLastNight(game);
    game.GameTime = Times::Night;
    game.Nobat.clear();

    if (game.IsNattoiiNight) {
        ctx.Out.Announce(Code::_NatoiiNight);
    } else if (game.IsNegotiatirNight) {
        ctx.Out.Announce(Code::_NegotiatirNight);
    }
    // IsFirstNight stays true until StartDay, so the panel appears from the second night on, and
    // only for the leading member of the Mafia.
    if (game.IsExistRoll(Rolls::Mainegozar) && !game.IsFirstNight) {
        const std::string leader = GetMafiaImportancy(game);
        ctx.Out.SendAdditionalActionToOneClient(ctx.Out.Make(Code::ShowSelectMafiaForKillPanel, leader), {leader});
    }
}

// Must come last in the resolution, since its steps still need these flags: ApplyMafiaShot, for
// one, chooses the revenge shots by IsLoverRevenge.
void EndSpecialNight(MafiaGame& game) {
    game.IsSodagaryNight = false;
    game.IsNattoiiNight = false;
    game.IsNegotiatirNight = false;
    game.isYakuzai = false;
    game.IsMardeGhaviShot = false;
    game.IsLoverRevenge = false;
}

// The order is a rule of the game: each step sees the deaths and conversions of those before it.
Task<> ResolveNight(MafiaContext& ctx) {
    MafiaGame& game = ctx.Game;
    game.ClosePrompts(Code::OstrakarActionResponse);
    // Blocked and redirected actions are settled first, so the wake-ups and shots below work with
    // what is left of them.
    ApplyNightTargetInTargetHolder(ctx);
    if (!game.IsFirstNight) co_await WakeChosenPlayers(ctx);

    ApplyNegotiatirAction(ctx);
    ApplyHannibalNightTarget(game);
    ApplyMafiaShot(ctx);
    ApplySodagary(ctx);
    // Has to run before ApplyAdvanceSniperShot, which empties the list of shots that the
    // commanders are asked about.
    co_await WakeAdvancedCommanders(ctx);

    ApplySniperShot(game);
    ApplyAdvanceSniperShot(game);
    ApplyProfessionalLeonShot(game);
    ApplyConstantineShot(game);
    ApplyGorgineShot(game);
    ApplyFreemasonryModeratorAbility(game);
    // Announces what the commando, the snipers and Leon have achieved. A shooter placed after this
    // line would have his success announced a night late.
    ApplyMessageOnStartDay(ctx);
    ApplyReporterAction(ctx);
    // Runs before Kane's own step on purpose. The death that step adds now is found here only in
    // the next resolution.
    ApplyKillInNight(game);
    ApplyrKanesShot(game);
    ApplyAdvancedNatoAction(game);
    ApplyAdvancedPsychologistReback(game);
    ApplyArchitectCardPlacement(game);
    ResetHannibalScenarioNightFlags(game);
    EndSpecialNight(game);
}

}  // namespace

Task<> ChangeNobatAtNight(MafiaContext& ctx) {
    MafiaGame& game = ctx.Game;
    game.BeginNight();
    CloseDay(game);
    // A wake-up has already started a phase of its own, so this one must end before it opens the
    // night.
    if (!game.IsFirstNight && StartWakeUpBeforeNight(ctx)) co_return;
    OpenNight(ctx);

    // Taken before the first wait, so the whole night follows one value.
    const bool isInSomnia = game.InSomnia;
    if (isInSomnia) {
        game.GameTime = Times::None;
        ctx.Out.Announce(Code::PlaySound_InSomnia, NoPlayer);
        co_await ctx.Phases.DelaySeconds(game.RoomWaitTime.InSomnia);
    }
    ctx.Out.Announce(Code::PlayAudio_StartNight, NoPlayer);
    // Sets the time again because the insomnia branch has changed it to None.
    game.GameTime = Times::Night;
    SendDataToClinet(ctx, AutoNextPlayer, game.NightTime);

    // After insomnia nobody gets time to act, and the day starts directly.
    if (!isInSomnia) {
        co_await ctx.Phases.DelaySeconds(game.NightTime);
        co_await ResolveNight(ctx);
        co_await PlayDawn(ctx);
    }
    co_await StartDay(ctx, isInSomnia);
}

void StartNight(MafiaContext& ctx) {
    ctx.Phases.StartNewGamePhase(ChangeNobatAtNight(ctx));
}

void ProceedToNextPhase(MafiaContext& ctx, bool forceNight) {
    if (forceNight || ctx.Game.VotingHasBeenDone) return StartNight(ctx);
    ctx.Phases.StartNewGamePhase(ChangeNobat(ctx));
}

}  // namespace pelmix::mafia
