// The final card that a leaving player plays in the Godfather's scenario. Each card is played once in a game.
#include "games/mafia/server/day/day.h"
#include "platform/text/numbers.h"

namespace pelmix::mafia {
namespace {

using Code = AdditionalAction;

constexpr float OfferSeconds = 15;
constexpr float RevealSeconds = 5;

// Whether it is shown to the room.
bool GuessIndependent(MafiaContext& ctx, Roll& target) {
    // A guess that comes too early has no effect on Sherlock, but the card stays spent, because
    // ProcessUsedFinalCart has already recorded it.
    if (target.Name == Rolls::Sherlock && ctx.Game.CurrentDay < SherlocksFirstMortalDay) {
        ctx.Out.NoticeToAll(SherlockIsSafeNotice, TextIn::UserId);
        return false;
    }
    // A right guess swaps the deaths: the target dies, and the flag makes OfferFinalCart return
    // true, so that PlayVasiat does not kill the leaving player. A wrong guess is shown to the
    // room and changes nothing.
    if (target.IsOneOf({Rolls::Quellmoor, Rolls::JackSparrow, Rolls::Sherlock})) {
        target.Kill();
        ctx.Game.KeepPlayerAliveInVasiat = true;
    }
    return true;
}

// Whether the choice is shown to the room.
bool PlayOnTarget(MafiaContext& ctx, FinalCart card, Move& move) {
    MafiaGame& game = ctx.Game;
    Roll& target = *move.Target;
    switch (card) {
        case FinalCart::BeautifulMind: return GuessIndependent(ctx, target);
        case FinalCart::RevealIdentity: break;
        case FinalCart::Silence:
            game.IsSilentedByFinalCart = target.UserID;
            target.IsSilented = true;
            break;
        case FinalCart::Handcuffs:
            game.IsHostangeByFinalCart = target.UserID;
            target.IsGetHostage = true;
            break;
        case FinalCart::FaceOff:
            game.ChangePlayerRole(move.Sender, target, true);
            target.IsKilledWithNato = true;
            return false;
        // HearDefenders clears this mark again when the target stands in defence.
        case FinalCart::RedCarpet: target.MoveToDefenceByGodAbility = true; break;
        case FinalCart::GreenWay:
            game.IsShieldedByFinalCart = target.UserID;
            // ChangeNobatForRemovePlayer strikes players with this flag from the removal vote.
            target.IamTargetOfLawyer = true;
            break;
        // The handler lets only a dead target through for this card, and his role travels to the
        // room in the action itself.
        case FinalCart::RevealTheDead: move.Action.MafiaRollShot = target.Name; break;
        case FinalCart::Insomnia: game.InSomnia = true; break;
    }
    return true;
}

}  // namespace

Task<bool> OfferFinalCart(MafiaContext& ctx, const Roll& leaving) {
    MafiaGame& game = ctx.Game;
    // Both fields are the handlers' answers to this coroutine, so values from an earlier offer
    // must be cleared before the prompt opens.
    game.FinalCartSelected_Godfather = NoFinalCart;
    game.KeepPlayerAliveInVasiat = false;
    game.OpenPrompt(Code::UsedFinalCart, leaving.UserID);
    MiniMafiaAction offer = ctx.Out.Make(Code::SelectFinalCart, leaving.UserID);
    offer.UsedCard = game.UsedFinalCarts;
    ctx.Out.SendAdditionalActionToAllClinet(offer);
    // This single wait covers both steps, the choice of a card and the choice of its target.
    // Clearing the prompts afterwards shuts out late answers.
    co_await ctx.Phases.WaitStep(OfferSeconds);
    game.Prompts.clear();

    if (game.FinalCartSelected_Godfather == NoFinalCart) {
        ctx.Out.NoticeToAll("کاربر از کارت حرکت آخر استفاده نکرد", TextIn::UserId);
    } else if (FinalCart{game.FinalCartSelected_Godfather} == FinalCart::RevealIdentity) {
        // This card needs no target, so it takes effect here, once the wait is over.
        ctx.Out.Announce(Code::ShowThisRollForAll, GetRollName(leaving.Name));
        co_await ctx.Phases.WaitStep(RevealSeconds);
    }
    co_return std::exchange(game.KeepPlayerAliveInVasiat, false);
}

void ProcessUsedFinalCart(MafiaContext& ctx, Move& move) {
    MafiaGame& game = ctx.Game;
    // The card arrives as text: "3" gives 3, while a missing or unreadable value gives
    // NoFinalCart.
    const int card =
        move.Action.Target.empty() ? NoFinalCart : ParseInt(move.Action.Target.front()).value_or(NoFinalCart);
    // An empty CartList sets no limit on the cards.
    const bool isAllowed = game.CartList.empty() || std::ranges::count(game.CartList, card) > 0;
    if (card < 0 || !isAllowed || std::ranges::count(game.UsedFinalCarts, card) > 0) return;

    game.FinalCartSelected_Godfather = card;
    // The card counts as used from this moment, even if no target follows. Closing its prompt
    // before opening the next one means that the choice cannot be changed.
    game.UsedFinalCarts.push_back(card);
    game.ClosePrompts(Code::UsedFinalCart);
    game.OpenPrompt(Code::SendTargetOfFinalCart, move.Sender.UserID);
    move.Action.Number = card;
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

void ProcessSendTargetOfFinalCart(MafiaContext& ctx, Move& move) {
    const FinalCart card{ctx.Game.FinalCartSelected_Godfather};
    // RevealTheDead needs a dead target and every other card a living one. A wrong target returns
    // before the prompt is closed, so the player can name another.
    if (move.Target->IsAlive() == (card == FinalCart::RevealTheDead)) return;
    ctx.Game.ClosePrompts(Code::SendTargetOfFinalCart);
    if (PlayOnTarget(ctx, card, move)) ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

}  // namespace pelmix::mafia
