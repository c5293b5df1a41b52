// Hannibal's scenario: the purchase of a Godfather before the first night, and the marks of the later nights.
#include "games/mafia/server/abilities/availability.h"
#include "games/mafia/server/night/night_order.h"
#include "games/mafia/server/scenarios/scenarios.h"
#include "games/mafia/server/views.h"

namespace pelmix::mafia {
namespace {

using Code = AdditionalAction;

constexpr float OpeningSeconds = 3;
constexpr float OfferSeconds = 15;
constexpr float ClosingSeconds = 3;

Roll* FindSupporter(MafiaGame& game) {
    const auto supporter =
        std::ranges::find_if(game.RollList, [](const Roll& seat) { return seat.IsSupporter && seat.IsAlive(); });
    return supporter == game.RollList.end() ? nullptr : &*supporter;
}

void GiveNewRole(MafiaContext& ctx, Roll& player, Rolls role) {
    // The old role is saved before TakeRole replaces it. Clearing the flag also means that
    // FindSupporter no longer returns this player.
    if (std::exchange(player.IsSupporter, false)) player.SupporterOriginalRole = player.Name;
    player.TakeRole(role);
    player.ConversionNight = ctx.Game.CurrentNight;
    MiniMafiaAction notice = ctx.Out.Make(Code::Supporter_RoleSwapNotify, player.UserID);
    // The new role travels in SenderRoll, and the notice goes to the player himself alone.
    notice.SenderRoll = role;
    ctx.Out.SendAdditionalActionToOneClient(notice, {player.UserID});
}

// The supporter goes first, because he copies the candidate's role and shots, which the
// candidate's own change would overwrite. If the candidate is an OrdinaryCitizen, the supporter
// becomes one and the candidate becomes Godfather. Without a supporter only the candidate changes.
void SwapCandidateAndSupporter(MafiaContext& ctx, Roll& candidate, Roll* supporter) {
    if (supporter) {
        GiveNewRole(ctx, *supporter, candidate.Name);
        supporter->group = Group::Citizen;
        supporter->SupporterTookCitizenRole = true;
        // The only starting value that depends on the other roles in the game.
        supporter->sniperShot = candidate.sniperShot;
    }
    GiveNewRole(ctx, candidate, Rolls::Godfather);
}

void ConvertSupporterToGodfather(MafiaContext& ctx, Roll& supporter) {
    GiveNewRole(ctx, supporter, Rolls::Godfather);
    supporter.SupporterBecameGodfather = true;
}

// The Supporter fills the gap that the purchase leaves: the candidate's place in the city, or the Godfather's.
void ApplyHannibalPurchaseResult(MafiaContext& ctx, Roll& candidate) {
    // Three outcomes follow: an accepted offer makes the candidate Godfather; otherwise a living
    // supporter takes that role; with neither, no role changes. A candidate who is the supporter
    // himself was not asked, so he takes the second way.
    Roll* supporter = FindSupporter(ctx.Game);
    if (candidate.HannibalOfferAccepted) return SwapCandidateAndSupporter(ctx, candidate, supporter);
    if (supporter) ConvertSupporterToGodfather(ctx, *supporter);
}

Task<> FinishPurchase(MafiaContext& ctx) {
    // From here on ProcessHannibalPurchaseTarget ignores further choices.
    ctx.Game.IsHannibalPurchaseDone = true;
    ctx.Out.Announce(Code::Hannibal_PurchaseFinished);
    co_await ctx.Phases.DelaySeconds(ClosingSeconds);
    StartNight(ctx);
}

// Takes its time also when no offer is made, so that the city cannot tell.
Task<> HannibalOfferResponsePhase(MafiaContext& ctx, Roll& candidate) {
    MafiaGame& game = ctx.Game;
    game.GameTime = Times::Hannibal_OfferResponse;
    SendDataToClinet(ctx, AutoNextPlayer, OfferSeconds);
    // Nobody is asked when the candidate was picked in Hannibal's absence, or when he is the
    // supporter, who is converted without an offer.
    const bool isAsked = !game.HannibalWasAFKInPurchase && !candidate.IsSupporter;
    if (isAsked) {
        game.OpenPrompt(Code::Hannibal_OfferAccept, candidate.UserID);
        game.OpenPrompt(Code::Hannibal_OfferReject, candidate.UserID);
        ctx.Out.Announce(Code::Hannibal_OfferPhaseStarted, candidate.UserID);
        ctx.Out.SendAdditionalActionToOneClient(ctx.Out.Make(Code::Hannibal_WakeUpCandidateForOffer, candidate.UserID),
                                                {candidate.UserID});
    }
    // An answer does not shorten this wait; it only sets the candidate's flag, which is read
    // afterwards.
    co_await ctx.Phases.WaitStep(OfferSeconds);

    game.Prompts.clear();
    // A citizen drawn for an absent Hannibal passes neither test, so the phase ends without any
    // change of role. A supporter passes the second and becomes Godfather.
    if (isAsked || candidate.IsSupporter) {
        // Silence counts as a refusal, since only an explicit acceptance sets the other flag.
        candidate.HannibalOfferRejected = !candidate.HannibalOfferAccepted;
        ApplyHannibalPurchaseResult(ctx, candidate);
    }
    co_await FinishPurchase(ctx);
}

// Prefers a living supporter, then draws a living citizen at random; null when there is neither.
// The drawn citizen merely lets the offer phase run its usual length.
Roll* PickForAbsentHannibal(MafiaContext& ctx) {
    if (Roll* supporter = FindSupporter(ctx.Game)) return supporter;
    const UserIds citizens = ctx.Game.UserIdsWhere([](const Roll& seat) { return seat.IsCitizen() && seat.IsAlive(); });
    return citizens.empty() ? nullptr : ctx.Game.GetRoll(ctx.random.Pick(citizens));
}

// Closes both prompts whichever answer came, so the first one stands.
void AnswerOffer(MafiaContext& ctx, bool& answer) {
    answer = true;
    ctx.Game.ClosePrompts(Code::Hannibal_OfferAccept);
    ctx.Game.ClosePrompts(Code::Hannibal_OfferReject);
}

// Naming oneself withdraws the choice, and a member of the Mafia cannot be chosen. True when it now names the target.
bool Choose(const Move& move, Rolls role, std::string& choice) {
    // A refused move leaves the earlier choice alone. After choosing B, naming a member of the
    // Mafia keeps B, while naming oneself empties the choice.
    if (move.Sender.Name != role || IsBlockedRollToTakeAction(move.Sender)) return false;
    if (move.Target == &move.Sender) choice.clear();
    if (move.Target == &move.Sender || move.Target->IsMafia()) return false;
    choice = move.Target->UserID;
    return true;
}

}  // namespace

// Opens the night, gives Hannibal the full night time to name a candidate, then hands over to the
// offer or straight to the closing. The choice arrives meanwhile through
// ProcessHannibalPurchaseTarget.
Task<> HannibalPurchasePhase(MafiaContext& ctx) {
    MafiaGame& game = ctx.Game;
    game.BeginNight();
    game.GameTime = Times::Hannibal_PurchaseNight;
    game.Nobat = NoSinglePlayer;
    ctx.Out.Announce(Code::PlayAudio_StartNight, NoPlayer);
    co_await ctx.Phases.WaitStep(OpeningSeconds);

    Roll* hannibal = game.GetAliveRoll(Rolls::Hannibal);
    // With no living Hannibal there is nothing to buy, and the ordinary night begins at once.
    if (!hannibal) co_return StartNight(ctx);
    SendDataToClinet(ctx, AutoNextPlayer, game.NightTime);
    ctx.Out.SendAdditionalActionToOneClient(ctx.Out.Make(Code::Hannibal_WakeUpForPurchase, hannibal->UserID),
                                            {hannibal->UserID});
    co_await ctx.Phases.WaitStep(game.NightTime);

    Roll* candidate = game.GetRoll(hannibal->HannibalGodfatherCandidate);
    // No recorded candidate means that Hannibal did not choose. This is noted before a substitute
    // is picked, because the offer phase must tell the two cases apart.
    game.HannibalWasAFKInPurchase = !candidate;
    if (!candidate) candidate = PickForAbsentHannibal(ctx);
    ctx.Phases.StartNewGamePhase(candidate ? HannibalOfferResponsePhase(ctx, *candidate) : FinishPurchase(ctx));
}

// Naming another player replaces the earlier candidate, until the purchase is finished.
void ProcessHannibalPurchaseTarget(MafiaContext& ctx, Move& move) {
    if (!ctx.Game.IsHannibalPurchaseDone && !move.Target->IsMafia())
        move.Sender.HannibalGodfatherCandidate = move.Target->UserID;
}

void ProcessHannibalOfferAccept(MafiaContext& ctx, Move& move) {
    AnswerOffer(ctx, move.Sender.HannibalOfferAccepted);
}

void ProcessHannibalOfferReject(MafiaContext& ctx, Move& move) {
    AnswerOffer(ctx, move.Sender.HannibalOfferRejected);
}

void ProcessHannibalNightTarget(MafiaContext& ctx, Move& move) {
    Roll& hannibal = move.Sender;
    if (!Choose(move, Rolls::Hannibal, hannibal.HannibalTonightTarget)) return;
    // Choose has already stored the target, so one with any other role is taken out again. An
    // earlier valid choice is lost with it, and the night of the last target stays as it was.
    if (move.Target->Name != Rolls::OrdinaryCitizen) return hannibal.HannibalTonightTarget.clear();
    hannibal.HannibalLastTargetNight = ctx.Game.CurrentNight;
}

void ProcessHannibalHeroTarget(MafiaContext&, Move& move) {
    Choose(move, Rolls::HannibalHero, move.Sender.HannibalHeroTonightTarget);
}

void ProcessShadowTarget(MafiaContext&, Move& move) {
    Choose(move, Rolls::Shadow, move.Sender.ShadowTonightTarget);
}

// Turns tonight's choice into a lasting mark. The role is tested again because it may have changed
// since the choice was made. Marks from several nights gather in the list, and the check for an
// existing entry keeps a player marked twice from being listed twice.
void ApplyHannibalNightTarget(MafiaGame& game) {
    const Roll* hannibal = game.GetAliveRoll(Rolls::Hannibal);
    Roll* marked = hannibal ? game.GetRoll(hannibal->HannibalTonightTarget) : nullptr;
    if (!marked || marked->Name != Rolls::OrdinaryCitizen) return;
    marked->IsAccumulatedByHannibal = true;
    marked->HannibalOwnerOfMe = hannibal->UserID;
    if (!IsExist(game.HannibalAccumulatedKillList, marked->UserID))
        game.HannibalAccumulatedKillList.push_back(marked->UserID);
}

void ApplyHannibalKillAccumulated(MafiaGame& game, const std::string& hannibalUserId) {
    // The list is emptied before the walk, so marks that are skipped are dropped as well and will
    // not come up on a later call.
    for (const std::string& id : std::exchange(game.HannibalAccumulatedKillList, {})) {
        Roll& marked = *game.GetRoll(id);
        // A mark counts only if its player is still alive, is still an OrdinaryCitizen and belongs
        // to the given Hannibal.
        if (!marked.IsAlive() || marked.Name != Rolls::OrdinaryCitizen || marked.HannibalOwnerOfMe != hannibalUserId)
            continue;
        marked.Kill();
        // The player may already be listed among the night's dead for another reason, and is not
        // to appear twice.
        if (!IsExist(game.UseridForKillInNight, id)) game.UseridForKillInNight.push_back(id);
    }
}

// Clears what holds for a single night. The accumulated marks, their owner and the kill list are
// left alone, because they have to last until ApplyHannibalKillAccumulated uses them.
void ResetHannibalScenarioNightFlags(MafiaGame& game) {
    for (Roll& player : game.RollList) {
        player.IamTargetOfShadow = false;
        player.IamProtectedByHannibalHero = false;
        player.ShadowTonightTarget.clear();
        player.HannibalTonightTarget.clear();
        player.HannibalHeroTonightTarget.clear();
        player.AvengerSelectedTarget.clear();
    }
}

}  // namespace pelmix::mafia
