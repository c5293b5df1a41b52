/*
 * Settles the other shooters, the inquiries and the delayed deaths that follow the Mafia's shot.
 * Steps that work from a list of their own empty it as they start, so an entry added later waits
 * for the next resolved night. Deaths take effect at once and are seen by the steps after them.
 * Successes gather in SuccessShot, also from the commando in the Mafia's step, until
 * ApplyMessageOnStartDay sends them out.
 */
#include "games/mafia/server/night/special_shots.h"

#include "games/mafia/server/abilities/mafia_roles.h"
#include "games/mafia/server/night/mafia_shot.h"

namespace pelmix::mafia {
namespace {

using enum Rolls;
using Outcome = SuccessfulShot::Kind;

// Empties the list and resolves its shots in order.
void ResolveEach(MafiaGame& game, std::vector<SniperShoot>& shots, auto resolve) {
    // Both ids must belong to seats in the game, because the results of the lookups are used
    // directly.
    for (const SniperShoot& shot : std::exchange(shots, {})) {
        resolve(*game.GetRoll(shot.SenderSniperShotUserId), *game.GetRoll(shot.SniperTargetUserId));
    }
}

void ShootDead(Roll& target) {
    target.Kill();
    target.IsKilledWithSniper = true;
}

// A citizen's rifle kills a member of the Mafia, and its own shooter when it is aimed at anybody else.
void FireAtSuspect(MafiaGame& game, Roll& shooter, Roll& target) {
    // Tested before any protection, so a wrong target costs the shooter his life even if that
    // target was saved.
    if (!target.IsMafia()) return shooter.KillSniperBecauseWrongShot();
    if (target.IsSavedToNight || target.IsOnThePrison || target.IsOneOf({Zudiak, Quellmoor, JackSparrow})) return;
    ShootDead(target);
    if (shooter.Name != AdvancedSniper) game.SuccessShot.push_back({shooter.UserID, Outcome::SniperKilledMafia});
}

// May use up one of the target's shields.
bool StopsAdvancedSniper(const MafiaGame& game, Roll& target) {
    // These tests spend nothing, and they come first so that a target who cannot be hit keeps his
    // shields.
    if (IsOutOfReach(game, target) || target.HaveBlacksmithArmor) return true;
    // Armour and the bulletproof shield are used up even when the target was also saved, since the
    // save is looked at later.
    if (target.Name == Armored && std::exchange(target.IHaveArmor, false)) return true;
    if (target.Name == Bulletproof && std::exchange(target.BulletproofShield, false)) return true;
    // For a commando only a save counts, not a bodyguard or a Leon shield.
    if (target.Name == commando) return target.IsSavedToNight;
    // The Leon shield stands last, so it is spent only if neither a save nor a bodyguard stops the
    // bullet.
    return target.IsSavedToNight || target.IsTargetOfBodyguard || std::exchange(target.LeonShield, false);
}

const Roll* FindFreemasonsPick(const MafiaGame& game) {
    for (const MiniMafiaAction& held : game.TargetHolders) {
        if (held.AdditionalAction != AdditionalAction::FreemasonryModeratorTarget) continue;
        const Roll& sender = *game.GetRoll(held.UserId);
        // A plain freemason's pick counts only while he lives and the lookup finds no moderator.
        // Picks by hostages are skipped, and the first valid one in the list decides.
        const bool standsIn =
            sender.Name == Freemasonry && sender.IsAlive() && !game.IsExistRoll(FreemasonryModerator, true);
        if ((sender.Name == FreemasonryModerator || standsIn) && !sender.IsGetHostage)
            return game.GetRoll(held.Target.front());
    }
    return nullptr;
}

bool SurvivesExecutor(const Roll& victim) {
    if (victim.IsOneOf({Invulnerable, Immortal})) return true;
    return (victim.IsSavedToNight || victim.HaveBlacksmithArmor) && (victim.Name != Armored || victim.IHaveArmor);
}

}  // namespace

void ApplySniperShot(MafiaGame& game) {
    ResolveEach(game, game.SniperShootList, [&](Roll& sniper, Roll& target) {
        // A shot at the Godfather costs a bullet and does nothing else. For anybody else the
        // sniper needs at least one bullet, and it is spent even if the target was saved or the
        // sniper himself died.
        if (target.Name != Godfather) {
            if (sniper.sniperShot < 1) return;
            FireAtSuspect(game, sniper, target);
        }
        --sniper.sniperShot;
    });
}

void ApplyAdvanceSniperShot(MafiaGame& game) {
    ResolveEach(game, game.AdvanceSniperShootList, [&](Roll&, Roll& target) {
        // Earlier steps may have killed the target already. The check keeps him from being marked
        // as a sniper's victim. The shooter is ignored, so a wrong target has no price for him
        // here.
        if (target.IsAlive() && !StopsAdvancedSniper(game, target)) ShootDead(target);
    });
}

void ApplyProfessionalLeonShot(MafiaGame& game) {
    ResolveEach(game, game.ProfessionalLeonShot, [&](Roll& leon, Roll& target) {
        if (leon.IsGetHostage || leon.LeonShotsCount < 1) return;
        // Paid before the target is looked at, so a bullet that meets the Godfather's shield is
        // lost. A hostage keeps his bullets.
        --leon.LeonShotsCount;
        if (target.Name != Godfather) return FireAtSuspect(game, leon, target);
        // With a count of 1, the first bullet lowers it to 0 and the next one gets through.
        if (target.GodFatherShieldForLeonShot >= 1) {
            --target.GodFatherShieldForLeonShot;
            return;
        }
        target.TakeShot();
        target.IsKilledWithSniper = true;
        game.SuccessShot.push_back({leon.UserID, Outcome::SniperKilledMafia});
    });
}

void ApplyConstantineShot(MafiaGame& game) {
    ResolveEach(game, game.ConstantineShot, [](Roll& constantine, Roll& target) {
        if (constantine.IsGetHostage || target.IsKilledWithNato) return;
        // Health is set whether or not the target is still alive, so the step can undo deaths from
        // the shots before it, but not those of steps that follow. The count drops only when the
        // shot takes effect.
        target.Health = 1;
        --constantine.ConstantineShotsCount;
    });
}

// A lodge that lets in anybody but a citizen or the infiltrator is wiped out.
void ApplyFreemasonryModeratorAbility(MafiaGame& game) {
    const Roll* pick = FindFreemasonsPick(game);
    if (!pick || !IsExist(game.FreemasonryList, pick->UserID) || pick->Name == Infiltrator) return;
    // A citizen converted this very night counts as an outsider, even if he still passes as a
    // citizen.
    if (pick->IsCitizen() && pick->ConversionNight != game.CurrentNight) return;
    for (Roll& player : game.RollList) {
        // Only citizens of the lodge die, so an outsider from the Mafia outlives those who let him
        // in.
        if (player.IsCitizen() && IsExist(game.FreemasonryList, player.UserID)) player.Kill();
    }
}

void ApplyMessageOnStartDay(MafiaContext& ctx) {
    for (const SuccessfulShot& shot : std::exchange(ctx.Game.SuccessShot, {})) {
        switch (shot.Result) {
            case Outcome::SniperKilledMafia: ctx.Out.NoticeToAll("تبریک به این شهر که عجب اسنایپری داره"); break;
            case Outcome::CommandoKilledMafia: ctx.Out.NoticeToAll("تبریک به این شهر که عجب تکاوری داره"); break;
            case Outcome::CommandoMetGodfather: ctx.Out.Notice(UserIds{shot.UserId}, "هدف پدرخوانده بود"); break;
        }
    }
}

void ApplyReporterAction(MafiaContext& ctx) {
    for (const ShotSystem2Data& inquiry : std::exchange(ctx.Game.ReporterTargetHolder, {})) {
        ctx.Out.AnswerInquiry(inquiry.SenderId, ctx.Game.GetRoll(inquiry.TargetId)->ThisRollIsNegotiatir);
    }
}

void ApplyKillInNight(MafiaGame& game) {
    for (const std::string& id : std::exchange(game.UseridForKillInNight, {})) game.GetRoll(id)->Kill();
}

// A right guess exposes the member of the Mafia at once, and costs Kane his life a night later.
void ApplyrKanesShot(MafiaGame& game) {
    // A dead target costs Kane nothing, while a living citizen costs him a use without any effect.
    ResolveEach(game, game.KanesFellowCitizen, [&](Roll& kane, Roll& target) {
        if (!target.IsAlive()) return;
        --kane.KanesFellowCitizenShotCount;
        if (!target.IsMafia()) return;
        target.IsTargetOfKanes = true;
        // Set now, although he dies a night later, and it makes ApplyConstantineShot pass him
        // over. A right guess in night 3 puts him on the list, and ApplyKillInNight kills him in
        // night 4 if that night is resolved.
        kane.IsKilledWithNato = true;
        game.UseridForKillInNight.push_back(kane.UserID);
    });
}

void ApplyAdvancedNatoAction(MafiaGame& game) {
    constexpr int FirstDayOfDuty = 3;
    for (Roll& nato : game.RollList) {
        if (nato.Name != AdvancedNato) continue;
        if (nato.IsAlive()) {
            // TodyUseTaget is cleared when the night opens, so an error is a night on which he
            // made no use of it. Nights before day 3 are not counted.
            if (!nato.TodyUseTaget && game.CurrentDay >= FirstDayOfDuty) ++nato.AdvancedNatoErorrCount;
            if (nato.AdvancedNatoErorrCount < AdvancedNatoFatalErrors) continue;
            nato.Kill();
        }
        // Reached when he dies here and on each later night while he is dead, so nobody stays
        // disabled by a dead player.
        for (Roll& player : game.RollList) {
            if (player.DisableAbbilityWhithAdvanceNato == nato.UserID) player.DisableAbbilityWhithAdvanceNato.clear();
        }
    }
}

void ApplyAdvancedPsychologistReback(MafiaGame& game) {
    for (const std::string& id : std::exchange(game.AdvancedPsychologistRebackList, {})) {
        Roll& victim = *game.GetRoll(id);
        if (!SurvivesExecutor(victim)) victim.Kill();
    }
}

}  // namespace pelmix::mafia
