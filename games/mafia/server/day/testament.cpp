// How a player leaves by day: what can still save him, his last words, and whom he takes along.
#include "games/mafia/server/abilities/citizen_day.h"
#include "games/mafia/server/day/day.h"
#include "games/mafia/server/end_of_game.h"
#include "games/mafia/server/night/mafia_shot.h"
#include "games/mafia/server/night/night_order.h"
#include "games/mafia/server/scenarios/scenarios.h"
#include "games/mafia/server/views.h"

namespace pelmix::mafia {
namespace {

using Code = AdditionalAction;

constexpr float BeforeShieldFallsSeconds = 1;
constexpr float SacrificeSeconds = 20;

// Why this role cannot be thrown out, whatever the force; null when it can.
const char* FindExemption(const MafiaGame& game, const Roll& player) {
    // Sherlock and Malaria are exempt only for a time: the first until SherlocksFirstMortalDay,
    // the second until MalariaKilledTarget holds. PlayVasiat asks this before it looks at
    // ForceKill.
    switch (player.Name) {
        case Rolls::JackSparrow: return "جک اسپارو زنده ماند، اما توانایی طلسم خود را از دست داد.";
        case Rolls::Sherlock: return game.CurrentDay < SherlocksFirstMortalDay ? SherlockIsSafeNotice : nullptr;
        case Rolls::Immortal: return "نامیرا هرگز کشته نمیشود.";
        case Rolls::Malaria: return player.MalariaKilledTarget(game) ? nullptr : "مالاریا همچنان در بازی است.";
        default: return nullptr;
    }
}

// Spends the first protection that the player has; true when there was one.
Task<bool> SpendProtection(MafiaContext& ctx, Roll& player) {
    // At most one protection goes for each departure. An Armored player who also wears the
    // blacksmith's armour loses his own first and keeps the other for the next time.
    const WaitTime& waits = ctx.Game.RoomWaitTime;
    if (player.Name == Rolls::Guard && player.GuardShield) {
        co_await ctx.Phases.DelaySeconds(BeforeShieldFallsSeconds);
        player.GuardShield = false;
        // With his shield gone the guard goes on as an ordinary citizen, so this branch cannot
        // save him again.
        player.Name = Rolls::OrdinaryCitizen;
        ctx.Out.Announce(Code::PlayAudio_GuardShieldDroped, player.UserID);
        co_await ctx.Phases.WaitTurn(waits.PlaySound_IsDropedShieldOfGuard);
    } else if (player.Name == Rolls::Armored && player.IHaveArmor) {
        co_await ctx.Phases.DelaySeconds(BeforeShieldFallsSeconds);
        player.IHaveArmor = false;
        ctx.Out.Announce(Code::PlayAudio_ArmoredShieldDroped, player.UserID);
        co_await ctx.Phases.WaitTurn(waits.PlaySound_IsDropedArmorOfArmored);
    } else if (std::exchange(player.HaveBlacksmithArmor, false)) {
        ctx.Out.NoticeToAll("این شخص دارای زره آهنگر است");
        ctx.Out.Announce(Code::PlayAudio_BlacksmithShieldDroped, player.UserID);
        co_await ctx.Phases.WaitTurn(waits.PlaySound_IsDropedArmorOfArmored);
    } else if (std::exchange(player.IamTargetOfHero, false)) {
        ctx.Out.NoticeToAll("قهرمان از هدف محافظت کرد.", TextIn::UserId);
    } else {
        co_return false;
    }
    co_return true;
}

// Ties a role to the announcement that calls on it and to the action that its player may answer
// with. HearLastWords looks a leaving player up here, so a role without a row simply speaks.
struct LastAct {
    Rolls Name;
    Code Call;
    Code Answer;
};

constexpr LastAct LastActs[] = {
    {Rolls::Terrorist, Code::WakeUpTerrist, Code::TerroristTarget},
    {Rolls::Rosvaghar, Code::WakeupRosvaghar, Code::RosvagharTarget},
    {Rolls::Sheriff, Code::WakeUpSheriff, Code::SheriffTarget},
};

Task<> HearLastWords(MafiaContext& ctx, const Roll& leaving, bool wasShot) {
    MafiaGame& game = ctx.Game;
    game.GameTime = Times::Vasiat;
    if (wasShot) {
        // After a shot there is first a step in which nobody has the floor; his own speech
        // follows.
        game.Nobat = NoPlayer;
        SendDataToClinet(ctx, NoNextPlayer);
        co_await ctx.Phases.WaitTurn(game.RoomWaitTime.OnePlayerKilledByRealGunListenPlayersVasiat);
    }
    game.Nobat = leaving.UserID;
    SendDataToClinet(ctx, NoNextPlayer, game.VasiatTime);
    if (const auto act = std::ranges::find(LastActs, leaving.Name, &LastAct::Name); act != std::end(LastActs)) {
        // The prompt is opened before the announcement, so an answer to the call finds it open.
        game.OpenPrompt(act->Answer, leaving.UserID);
        ctx.Out.Announce(act->Call, leaving.UserID);
    }
    co_await ctx.Phases.WaitTurn(game.VasiatTime);
    // The time for an answer ends with the speech, and whatever was named by then is used by
    // PlayVasiat.
    game.Prompts.clear();
}

// True when the Sacrifice has died in the leaving player's place.
Task<bool> AskSacrifice(MafiaContext& ctx, const Roll& leaving, bool wasShot) {
    MafiaGame& game = ctx.Game;
    const UserIds volunteers = game.UserIdsOf(Rolls::Sacrifice);
    // The ability works once in a game, whoever uses it, and it cannot save a terrorist or another
    // Sacrifice.
    if (game.SacrificeUseAbility || volunteers.empty() || leaving.IsOneOf({Rolls::Terrorist, Rolls::Sacrifice}))
        co_return false;
    game.SacrificeTarget.clear();
    // All volunteers are asked at once, but there is only one field for the answer.
    for (const std::string& id : volunteers) game.OpenPrompt(Code::SacrificeTarget, id);
    ctx.Out.Announce(Code::WakeUpSacrifice, leaving.UserID);
    co_await ctx.Phases.WaitStep(SacrificeSeconds);
    game.ClosePrompts(Code::SacrificeTarget);

    // Despite its name, the field holds the id of the player who offers himself, not of the one he
    // saves.
    Roll* volunteer = game.GetRoll(std::exchange(game.SacrificeTarget, {}));
    if (volunteer && volunteer->IsTargetOfSaqi) ctx.Out.Notice(*volunteer, DrunkNotice);
    // A drunk volunteer saves nobody, but the ability is not marked as used, so it can be offered
    // again at a later departure.
    if (!volunteer || volunteer->IsTargetOfSaqi) co_return false;
    game.SacrificeUseAbility = true;
    volunteer->Kill();
    volunteer->IsKilledWithVotting = !wasShot;
    game.PullSpiderWebs(volunteer->UserID);
    co_return true;
}

// A sheriff takes along the member of the Mafia whom he named, and stays if he named the Godfather.
bool SheriffStays(const MafiaGame& game, const Roll& leaving, Removal& removal) {
    if (leaving.Name != Rolls::Sheriff || leaving.MyTarget.empty()) return false;
    const Roll& named = *game.GetRoll(leaving.MyTarget.front());
    // The companion is written into the caller's removal, and Finish carries out his death. This
    // is also done when the sheriff himself stays.
    if (named.ShowsAsMafia()) removal.accompanyingPlayerId = named.UserID;
    return named.Name == Rolls::Godfather;
}

void Die(MafiaGame& game, Roll& leaving, bool wasShot) {
    leaving.Kill();
    leaving.IsKilledWithVotting = !wasShot;
    // This is a further effect of Hannibal's own death, and it does not run when he is spared.
    if (leaving.Name == Rolls::Hannibal) ApplyHannibalKillAccumulated(game, leaving.UserID);
    game.PullSpiderWebs(leaving.UserID);
}

Task<> AnnounceDeparture(MafiaContext& ctx, const Roll& leaving, bool wasShot) {
    if (leaving.Name == Rolls::Joker) {
        ctx.Out.Announce(Code::ShowJokerWinPanel);
        RateJokerWin(ctx, leaving.UserID);
    }
    // The side is made public only after a shot or a duel. It is also withheld for a target of the
    // hero and in games with colour inquiry.
    if (!wasShot || leaving.IamTargetOfHero || ctx.Game.IsColorInquiryEnabled) co_return;
    // Three outcomes are possible: citizen, Mafia, and the third group for everyone who is
    // neither.
    const Code outsideCity = leaving.IsMafia() ? Code::KilledPlayerIsMafia : Code::KilledPlayerIsGroup3;
    ctx.Out.Announce(leaving.IsCitizen() ? Code::KilledPlayerIsCitizian : outsideCity);
    co_await ctx.Phases.WaitStep(ctx.Game.RoomWaitTime.KilledPlayerIsMafiaCitizian);
}

// A companion dies at once, with no testament, shield or sacrifice of his own. An empty id or a
// player who is already dead is passed over.
void KillAccompanyingPlayer(MafiaGame& game, const Removal& removal) {
    Roll* companion = game.GetRoll(removal.accompanyingPlayerId);
    if (!companion || !companion->IsAlive()) return;
    companion->Kill();
    game.PullSpiderWebs(companion->UserID);
}

void Finish(MafiaContext& ctx, const Removal& removal) {
    KillAccompanyingPlayer(ctx.Game, removal);
    ProceedToNextPhase(ctx, removal.isSendedFromMaylor);
}

}  // namespace

// The steps run from what spares him outright to what costs something: exemption, protection, last
// words, sacrifice, final card, death. Each one that saves him ends the coroutine. ForceKill skips
// only the protection and the sacrifice, so an exempt role or a final card can still keep him in
// the game.
Task<> PlayVasiat(MafiaContext& ctx, Removal removal) {
    MafiaGame& game = ctx.Game;
    Roll& leaving = *game.GetRoll(removal.playerUserId);
    const bool wasShot = removal.killedWithRiflemanShot;
    // This runs before the exemption is checked, so it also applies to a player who then stays.
    ApplyArchitectCardCleanupOnDeath(game, leaving);
    if (const char* exemption = FindExemption(game, leaving)) {
        if (leaving.Name == Rolls::JackSparrow) leaving.JackSparrowLostAbility = true;
        ctx.Out.NoticeToAll(exemption, TextIn::UserId);
        co_return Finish(ctx, removal);
    }
    if (!removal.ForceKill && co_await SpendProtection(ctx, leaving)) co_return Finish(ctx, removal);

    co_await HearLastWords(ctx, leaving, wasShot);
    // The sacrifice path goes straight to the next phase, not through Finish, so nobody leaves
    // along with the player.
    if (!removal.ForceKill && co_await AskSacrifice(ctx, leaving, wasShot))
        co_return ProceedToNextPhase(ctx, removal.isSendedFromMaylor);
    // A departure without force would have spent this armour in SpendProtection and ended there,
    // so the check matters when ForceKill has skipped that step.
    const bool hasFinalCart = game.GameSenario == Senario::Godfather && !leaving.HaveBlacksmithArmor;
    // The leaving player lives, but Finish still takes the companion named in the removal.
    if (hasFinalCart && co_await OfferFinalCart(ctx, leaving)) co_return Finish(ctx, removal);

    if (!SheriffStays(game, leaving, removal)) {
        Die(game, leaving, wasShot);
        // Forgotten once used, or two terrorists who name each other would do so for ever.
        if (const std::string victim = std::exchange(leaving.TerroristTarget, {}); !victim.empty()) {
            // Finish is not reached on this path, so the companion must be dealt with before the
            // victim's own testament begins. The victim leaves by force: his shield and the
            // Sacrifice cannot help him.
            KillAccompanyingPlayer(game, removal);
            co_return ctx.Phases.StartNewGamePhase(PlayVasiat(ctx, {.playerUserId = victim, .ForceKill = true}));
        }
        TakeResearchPartner(ctx, leaving, true, TextIn::UserId);
    }
    // The last steps also run when the sheriff has stayed, so the companion he named still leaves
    // through Finish.
    co_await AnnounceDeparture(ctx, leaving, wasShot);
    Finish(ctx, removal);
}

}  // namespace pelmix::mafia
