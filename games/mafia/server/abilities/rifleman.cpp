/*
 * Hands guns to players and works out what happens when they are fired. Each gift leaves an entry
 * in riflemanGivedGuns, which TakeGun uses up, and the holder has a line in RiflemanTargetsDatas,
 * where LogShot enters the target. Giving only checks the rifleman's counts; ChargeGiver lowers
 * them when a gun goes off. A shot therefore goes through TakeGun first, and only if that finds a
 * gun does FireBlank or FireBullet charge the giver, log the shot and broadcast it.
 */
#include "games/mafia/server/abilities/rifleman.h"

#include "games/mafia/server/day/day.h"
#include "games/mafia/server/scores.h"

namespace pelmix::mafia {
namespace {

using Code = AdditionalAction;
using Gun = RiflemanTargetsData;

void GiveFakeGun(MafiaGame& game, const Roll& giver, Roll& holder) {
    // The order counts: std::exchange runs only when the giver has fake guns left, so a refused
    // gift leaves the flag alone. If the flag was already set, the second fake gun is dropped.
    if (giver.Rifleman_FakeGunsCount < 1 || std::exchange(holder.IHaveFakeWeaponFromRifleman, true)) return;
    holder.RiflemanUserIdGivedMeGunFake = giver.UserID;
    if (std::ranges::count(game.RiflemanTargetsDatas, holder.UserID, &Gun::UserID) == 0) {
        game.RiflemanTargetsDatas.push_back({holder.UserID, NoPlayer, true, game.CurrentDay});
    }
    game.riflemanGivedGuns.push_back({giver.UserID, holder.UserID, true, game.CurrentDay});
}

void GiveRealGun(MafiaGame& game, Roll& giver, Roll& holder) {
    if (giver.Rifleman_RealGunsCount < 1) return;
    game.RiflemanTargetsDatas.push_back({holder.UserID, NoPlayer, false, game.CurrentDay});
    game.riflemanGivedGuns.push_back({giver.UserID, holder.UserID, false, game.CurrentDay});
    holder.RiflemanUserIdGivedMeGunReal = giver.UserID;
    // A gun for the magician's target arrives spoilt: this flag stays false, the fake one is set
    // below, and his entries in riflemanGivedGuns turn fake.
    holder.IHaveRealWeaponFromRifleman = !holder.IamTargetOfMagician;
    giver.PScore += CorrectShot_RealGun;
    if (!holder.IamTargetOfMagician) return;

    holder.IHaveFakeWeaponFromRifleman = true;
    for (Gun& gun : game.riflemanGivedGuns) {
        if (gun.Target == holder.UserID) gun.IsFakeWeapon = true;
    }
}

// Uses up one of the holder's guns of this kind; false when he has none.
bool TakeGun(MafiaContext& ctx, const Roll& holder, bool isFake) {
    std::vector<Gun>& guns = ctx.Game.riflemanGivedGuns;
    const auto fired = std::ranges::find_if(
        guns, [&](const Gun& gun) { return gun.Target == holder.UserID && gun.IsFakeWeapon == isFake; });
    if (fired == guns.end()) return false;
    guns.erase(fired);

    // Searched afresh because erase has invalidated the old iterator. If holder 7 has a fake gun
    // left, the message is 7|False|True.
    if (const auto left = std::ranges::find(guns, holder.UserID, &Gun::Target); left != guns.end()) {
        ctx.Out.Announce(Code::NewGunData, holder.UserID + (left->IsFakeWeapon ? "|False|True" : "|True|False"));
    }
    return true;
}

void ChargeGiver(MafiaGame& game, Roll& holder, bool wasRealGun) {
    (wasRealGun ? holder.IHaveRealWeaponFromRifleman : holder.IHaveFakeWeaponFromRifleman) = false;
    // The holder remembers one giver for each kind. The kind is that of the gun as it was given,
    // so a spoilt real gun still lowers the real count.
    Roll* giver = game.GetRoll(wasRealGun ? holder.RiflemanUserIdGivedMeGunReal : holder.RiflemanUserIdGivedMeGunFake);
    if (giver) --(wasRealGun ? giver->Rifleman_RealGunsCount : giver->Rifleman_FakeGunsCount);
}

// Enters the shot in the log that the views show; false when the holder has no line there.
bool LogShot(MafiaGame& game, const Roll& holder, const Roll& target) {
    const auto line = std::ranges::find(game.RiflemanTargetsDatas, holder.UserID, &Gun::UserID);
    if (line == game.RiflemanTargetsDatas.end()) return false;
    line->Target = target.UserID;
    return true;
}

void FireBlank(MafiaContext& ctx, Move& move, bool wasRealGun) {
    Roll& holder = move.Sender;
    ChargeGiver(ctx.Game, holder, wasRealGun);
    holder.PScore += move.Target->group == holder.group ? InCorrectShot_FakeGun : CorrectShot_FakeGun;
    LogShot(ctx.Game, holder, *move.Target);
    // A spoilt gun comes in under the real gun's code, so the code is changed before the clients
    // get the action.
    move.Action.AdditionalAction = Code::KillPlayerWithFakeRiflemanShot;
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

void FireBullet(MafiaContext& ctx, Move& move) {
    MafiaGame& game = ctx.Game;
    Roll& victim = *move.Target;
    ChargeGiver(game, move.Sender, true);
    victim.IsKilledWithRiflemanRealGun = true;
    if (!victim.IsOnThePrison) {
        move.Sender.PScore += CorrectShot_RealGun;
        ctx.Phases.StartNewGamePhase(PlayVasiat(ctx, {.playerUserId = victim.UserID, .killedWithRiflemanShot = true}));
    }
    if (!LogShot(game, move.Sender, victim))
        game.RiflemanTargetsDatas.push_back({"", victim.UserID, false, game.CurrentDay});
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

}  // namespace

void ProcessRiflemanGuns(MafiaContext& ctx, Move& move) {
    if (move.Action.AdditionalAction == Code::Rifleman2_Fake) return GiveFakeGun(ctx.Game, move.Sender, *move.Target);
    GiveRealGun(ctx.Game, move.Sender, *move.Target);
}

void ProcessRiflemanShots(MafiaContext& ctx, Move& move) {
    Roll& holder = move.Sender;
    if (holder.TargetOfKharabkar) {
        // The shot turns on the shooter in both places, since the functions here read move.Target
        // while the clients are sent move.Action.
        move.Target = &holder;
        move.Action.Target = {holder.UserID};
    }

    const Code code = move.Action.AdditionalAction;
    if (code == Code::SelectGun) {
        ctx.Out.SendAdditionalActionToAllClinet(move.Action);
    } else if (code == Code::KillPlayerWithFakeRiflemanShot) {
        if (TakeGun(ctx, holder, true)) FireBlank(ctx, move, false);
    } else if (!holder.IamTargetOfMagician) {
        if (TakeGun(ctx, holder, false)) FireBullet(ctx, move);
    } else {
        // The magician has spoilt his real gun; whether it is on record as a fake depends on who acted first.
        const bool gotRealGun = !holder.RiflemanUserIdGivedMeGunReal.empty();
        // Without gotRealGun, a holder of nothing but a fake gun could spend it under the real
        // gun's code. Passing true charges the real count although a blank is fired.
        if (TakeGun(ctx, holder, false) || (gotRealGun && TakeGun(ctx, holder, true))) FireBlank(ctx, move, true);
    }
}

}  // namespace pelmix::mafia
