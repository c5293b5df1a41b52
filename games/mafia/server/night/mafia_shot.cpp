/*
 * Turns the Mafia's choice for the night into one shot, or into a batch of revenge shots, and
 * tests each against what protects its target. ApplyMafiaShot builds the list and Resolve settles
 * it in order, so a later shot meets the deaths and spent shields left by an earlier one. Each
 * shot holds references to the seats themselves, so the roster must not be resized while the list
 * is in use. IsOutOfReach is shared with the advanced sniper's step, which runs later in the same
 * night.
 */
#include "games/mafia/server/night/mafia_shot.h"

#include "platform/log/log.h"

namespace pelmix::mafia {
namespace {

using enum Rolls;

// Whose shot counts when several members chose one.
// clang-format off
constexpr Rolls ShooterRanks[] = {
    Godfather, Gravenor, Lover, Negotiatir, Nato, AdvancedNato, Natli, Yakuza, MardeGhavi, Kharabkar, Bomber, Magician,
    Hacker, Varkel, DoctorLector, HostageTaker, Matador, Impostor, Natasha, Lawyer, Terrorist, Shaughter, Yaghi,
    Infiltrator, Wizard, MafiaSpecial, OrdinaryMafia, Dozd,
};
// clang-format on

struct Shot {
    Roll& Shooter;
    Roll& Target;
};

bool CanShootAs(const Roll& member, Rolls rank) {
    return member.Name == rank && member.IsAlive() && !member.IsGetHostage;
}

// Gravenor's list is used only when the Godfather adds no shot, be it because he is dead, held
// hostage or has nobody on his list.
std::vector<Shot> RevengeShots(MafiaGame& game) {
    std::vector<Shot> shots;
    for (const Rolls rank : {Godfather, Gravenor}) {
        for (Roll& leader : game.RollList) {
            if (!CanShootAs(leader, rank)) continue;
            for (const std::string& id : leader.ListLoverRevenge) shots.push_back({leader, *game.GetRoll(id)});
        }
        if (!shots.empty()) break;
    }
    return shots;
}

std::vector<Shot> TeamShot(MafiaGame& game) {
    // Rank decides first and the order of the entries second: a Godfather's entry beats a
    // Matador's that was sent before it. If one member has two entries, the first one stands. Dead
    // members and hostages are passed over, so the next rank shoots instead.
    for (const Rolls rank : ShooterRanks) {
        for (const ShotSystem2Data& entry : game.ShotSystem2Datas) {
            Roll& member = *game.GetRoll(entry.SenderId);
            if (CanShootAs(member, rank)) return {{member, *game.GetRoll(entry.TargetId)}};
        }
    }
    Log::Debug("Mafia Shot Failed: No valid shooter found");
    return {};
}

// Only reads the armour. An Armored target keeps it here, while StopsAdvancedSniper uses it up.
bool ShrugsOffMafia(const MafiaGame& game, const Roll& target) {
    return IsOutOfReach(game, target) || target.IsOneOf({Quellmoor, Jigsaw}) ||
           (target.Name == Armored && target.IHaveArmor);
}

void KillUnlessSaved(Roll& target) {
    if (!target.IsSavedToNight) target.Kill();
}

void HitAvenger(MafiaGame& game, Roll& avenger) {
    if (avenger.IsSavedToNight) return;
    avenger.Kill();
    // The avenger takes his marked player along once. The flag is set even if he marked nobody,
    // and a marked citizen or Godfather is spared.
    if (std::exchange(avenger.AvengerIsUsedAbility, true)) return;
    Roll* marked = game.GetRoll(avenger.AvengerSelectedTarget);
    if (marked && !marked->IsCitizen() && marked->Name != Godfather) KillUnlessSaved(*marked);
}

void HitCaroline(Roll& shooter, Roll& caroline) {
    if (caroline.IsSavedToNight) return;
    caroline.Kill();
    if (caroline.CarolineTonightTarget == shooter.UserID && shooter.Name == Godfather) KillUnlessSaved(shooter);
}

// A commando who is shot at fires back at the player he chose.
void HitCommando(MafiaGame& game, Roll& soldier) {
    const auto counter = std::ranges::find(game.CommandoShots, soldier.UserID, &ShotSystem2Data::SenderId);
    // Without a shot of his own, or with his ability already used, the commando is an ordinary
    // target.
    if (soldier.CommandoIsUsedAbility || counter == game.CommandoShots.end()) return KillUnlessSaved(soldier);
    Roll& enemy = *game.GetRoll(counter->TargetId);
    // A wrong guess kills him even if he was saved tonight, because this path does not look at
    // IsSavedToNight.
    if (!enemy.IsMafia()) return soldier.Kill();

    // Spent before the enemy's protection is checked, so a saved enemy or the Godfather costs the
    // ability too. From here on the commando survives the shot.
    soldier.CommandoIsUsedAbility = true;
    if (enemy.IsSavedToNight) return;
    if (enemy.Name == Godfather)
        return game.SuccessShot.push_back({soldier.UserID, SuccessfulShot::Kind::CommandoMetGodfather});
    enemy.Kill();
    soldier.CommandoIsImmuneToNatoii = true;
    game.SuccessShot.push_back({soldier.UserID, SuccessfulShot::Kind::CommandoKilledMafia});
}

// True when the mine went off, which stops the shot.
bool TripMine(MafiaGame& game, const Shot& shot) {
    Roll* owner = shot.Target.HaveMaine ? game.GetRoll(shot.Target.MineOwnerUserId) : nullptr;
    if (!owner) return false;
    --owner->MineCount;
    // A defuse lets the shot go on. With RemainingMineDefuses at 1, the first mined target brings
    // it to 0 and is shot as usual, and a second one sets off his mine. The owner's MineCount
    // drops in both cases.
    if (game.RemainingMineDefuses >= 1) {
        --game.RemainingMineDefuses;
        return false;
    }
    Roll* volunteer = game.GetRoll(game.SelectedForKill);
    (volunteer ? *volunteer : shot.Shooter).Kill();
    return true;
}

void TakeBullet(MafiaGame& game, Roll& player) {
    // The shield takes one bullet and is gone, but the webs are pulled whether or not the player
    // dies.
    if (!std::exchange(player.LeonShield, false)) player.Kill();
    game.PullSpiderWebs(player.UserID);
}

void HitOrdinaryTarget(MafiaContext& ctx, const Shot& shot) {
    MafiaGame& game = ctx.Game;
    Roll& target = shot.Target;
    // The mine is tested first, so it goes off even under a target who was saved.
    if (TripMine(game, shot) || target.IsSavedToNight) return;
    if (target.IsTargetOfBodyguard) {
        if (Roll* bodyguard = game.GetRoll(target.bodyguardUserIdHaveTargeted)) TakeBullet(game, *bodyguard);
        shot.Shooter.Kill();
    } else if (target.Name != Zudiak) {
        TakeBullet(game, target);
    }
    TakeResearchPartner(ctx, target, false, TextIn::Target);
}

void Resolve(MafiaContext& ctx, const Shot& shot) {
    Roll& target = shot.Target;
    if (ShrugsOffMafia(ctx.Game, target)) return;
    switch (target.Name) {
        case HannibalHero:
            // The first hit only sets the flag. From the second on, nothing but a save keeps him
            // alive.
            if (std::exchange(target.HannibalHeroShieldUsed, true)) KillUnlessSaved(target);
            return;
        case Avenger: return HitAvenger(ctx.Game, target);
        case Caroline: return HitCaroline(shot.Shooter, target);
        case commando: return HitCommando(ctx.Game, target);
        case Bulletproof:
            // The shield is used up by the first shot that reaches it, even on a night when he is
            // saved. Without it he is treated like any other target.
            if (std::exchange(target.BulletproofShield, false)) return;
            [[fallthrough]];
        default: return HitOrdinaryTarget(ctx, shot);
    }
}

}  // namespace

bool IsOutOfReach(const MafiaGame& game, const Roll& target) {
    if (target.IsOnThePrison || target.IamTargetOfHero || target.SurrogateShield) return true;
    switch (target.Name) {
        case JackSparrow:
        case Immortal: return true;
        // CurrentDay is advanced in StartDay, after the night, so this compares the day that has
        // just ended.
        case Sherlock: return game.CurrentDay < SherlocksFirstMortalDay;
        case Malaria: return !target.MalariaKilledTarget(game);
        case Invulnerable: return !target.IsTargetOfSaqi;
        default: return false;
    }
}

void TakeResearchPartner(MafiaContext& ctx, const Roll& fellow, bool marksSpider, TextIn field) {
    if (fellow.Name != ResearchFellow || fellow.ResearchFellowTarget.empty()) return;
    // Only the first chosen partner counts. The choice lasts one night, since ResetForNight
    // empties it.
    Roll& partner = *ctx.Game.GetRoll(fellow.ResearchFellowTarget.front());
    if (partner.Name == Godfather) {
        ctx.Out.Notice(fellow, "هدف پدر خوانده بود", field);
    } else {
        partner.Kill();
        ctx.Out.NoticeToAll("تبریک به این شهر که عجب محققی داره", field);
    }
    ctx.Game.PullSpiderWebs(partner.UserID, marksSpider);
}

void ApplyMafiaShot(MafiaContext& ctx) {
    MafiaGame& game = ctx.Game;
    if (!game.IsNightWithoutShot()) {
        Log::Debug("ApplyMafiaShot() {} IsLoverRevenge : {}", game.ShotSystem2Datas.size(), game.IsLoverRevenge);
        const std::vector<Shot> shots = game.IsLoverRevenge ? RevengeShots(game) : TeamShot(game);
        Log::Debug("ApplyMafiaShot TargetList{}", shots.size());
        for (const Shot& shot : shots) Resolve(ctx, shot);
    }
    // Emptied on a night without a shot as well, so that no old entry is left for a later one.
    game.ShotSystem2Datas.clear();
}

}  // namespace pelmix::mafia
