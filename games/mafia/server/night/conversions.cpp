/*
 * Applies the night's changes of side. The negotiation and the trade test their target with
 * IsConvertible and recruit him into the Mafia with the night noted on his seat, while the wolves'
 * bite gives its target a wolf role without that test. Offers and bites are collected in the
 * game's fields beforehand, and these functions use them up.
 */
#include "games/mafia/server/night/conversions.h"

#include "platform/log/log.h"

namespace pelmix::mafia {
namespace {

using Code = AdditionalAction;

void Recruit(const MafiaGame& game, Roll& player) {
    ConvertToMafia(player);
    player.ConversionNight = game.CurrentNight;
}

}  // namespace

bool IsConvertible(const Roll& player) {
    // An armoured player can be won over only while he still has his armour.
    return player.IsOneOf({Rolls::OrdinaryCitizen, Rolls::Invulnerable, Rolls::Suspect}) ||
           (player.Name == Rolls::Armored && player.IHaveArmor);
}

void ConvertToMafia(Roll& player) {
    player.TakeRole(Rolls::OrdinaryMafia);
    player.ThisRollIsNegotiatir = true;
}

void ApplyNegotiatirAction(MafiaContext& ctx) {
    MafiaGame& game = ctx.Game;
    // The offers are taken out even when this is no negotiation night, so old ones cannot wait for
    // a later night.
    const std::vector<ShotSystem2Data> offers = std::exchange(game.NegotiatirShotData, {});
    if (!game.IsNegotiatirNight) return;

    // The Mafia may win over as many as it has members, its doctor not counted.
    const auto limit =
        std::ranges::count_if(game.RollList, [](const Roll& seat) { return seat.IsMafia() && seat.Heal < 1; });
    MiniMafiaAction result = ctx.Out.Make(Code::NegotiatirResult);
    // Listed before the loop, so the recruits are told who was in the team before them. The limit
    // is also fixed by now, so a recruit does not make room for another: 4 Mafia seats, one of
    // them with Heal at 1, allow 3.
    result.UserIDs = game.UserIdsWhere(&Roll::IsMafia);
    UserIds converted;
    for (const ShotSystem2Data& offer : offers) {
        Roll& negotiator = *game.GetRoll(offer.SenderId);
        Roll& target = *game.GetRoll(offer.TargetId);
        if (game.NumberOfNegotiatirDone >= limit || negotiator.NegotiatirCount < 1) continue;
        // The attempt is spent before the target is tested, so an offer to someone who cannot be
        // converted still costs one but does not count towards the limit.
        --negotiator.NegotiatirCount;
        if (!IsConvertible(target)) continue;
        Recruit(game, target);
        ++game.NumberOfNegotiatirDone;
        converted.push_back(target.UserID);
    }
    ctx.Out.SendAdditionalActionToOneClient(result, converted);
}

void ApplySodagary(MafiaContext& ctx) {
    MafiaGame& game = ctx.Game;
    // Both ids are cleared on every call, whether or not the trade goes through.
    Roll* trader = game.GetRoll(std::exchange(game.MafiaUserIdForSodagary, {}));
    Roll* citizen = game.GetRoll(std::exchange(game.CitizianUserIdForSodagary, {}));
    if (!game.IsSodagaryNight || !trader || !citizen || trader->IsOnThePrison) return;

    // The trader pays with his life before the target is tested, so a trade that fails still costs
    // the Mafia a member.
    trader->Kill();
    if (citizen->IsOnThePrison || !IsConvertible(*citizen)) return;
    Recruit(game, *citizen);
    // The armour goes only after the test, which needs it for an armoured player.
    citizen->IHaveArmor = false;
    // Collected after the recruiting, so the new member is told as well.
    const UserIds team = game.UserIdsWhere(&Roll::IsMafia);
    ctx.Out.SendAdditionalActionToOneClient(ctx.Out.Make(Code::SuccessSodagary, citizen->UserID, team), team);
}

void ApplyGorgineShot(MafiaGame& game) {
    if (game.GorgineTargets.empty()) return;
    for (const ShotSystem2Data& bite : game.GorgineTargets) {
        const Roll& wolf = *game.GetRoll(bite.SenderId);
        // The first bite by a wolf who holds this role, is alive and is not a hostage takes
        // effect, and the other bites are then discarded.
        if (wolf.Name != Rolls::Gorgnama || !wolf.IsAlive() || wolf.IsGetHostage) continue;
        game.GetRoll(bite.TargetId)->TakeRole(Rolls::ToleGorge);
        return game.GorgineTargets.clear();
    }
    const ShotSystem2Data& first = game.GorgineTargets.front();
    Log::Debug("ApplyGorgineShot Failed: Sender={0}, Target={1}", GetRollName(game.GetRoll(first.SenderId)->Name),
               GetRollName(game.GetRoll(first.TargetId)->Name));
}

}  // namespace pelmix::mafia
